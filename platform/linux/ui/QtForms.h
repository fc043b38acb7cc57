// Installs the makers of the framework's dialogs on Qt: each dialog is a child window of
// its owner (kept above it), which must outlive it. The query dialog and the berth input,
// made at every start-up, make their widgets at their first use.
#pragma once

namespace zarn {

void InstallQtFormFactories();
void RemoveQtFormFactories();

}  // namespace zarn
