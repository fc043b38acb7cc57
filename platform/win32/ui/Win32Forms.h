// The forms the framework creates through its factories, made with the Windows API.
#pragma once

namespace zarn {

// The message form, the query dialog, the berth input and the list form, each kept above its
// owner form.
void InstallWin32FormFactories();
void RemoveWin32FormFactories();

}  // namespace zarn
