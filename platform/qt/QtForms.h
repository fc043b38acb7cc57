// Installs the makers of the framework's dialogs on Qt: each dialog is a child window of
// its owner (kept above it), which must outlive it.
#pragma once

void InstallQtFormFactories();
void RemoveQtFormFactories();
