// A command's own modules: shared objects beside the command that it loads only for the work
// that needs them, so that the libraries they bring (Qt's GUI, ALSA) are not loaded and bound
// at every start. A module, once loaded, stays for the life of the process: what it started
// (threads, exit handlers) may outlive the call.
#pragma once

#include <string>

namespace zarn {

// The address of entry in the module file in the running program's folder; nullptr, with why
// set, when it cannot be loaded or has no such entry. Its symbols are bound as they are first
// used when lazy, else all at once (for a module that needs Qt's libraries, thousands).
void* CommandModuleEntry(const char* file, const char* entry, std::string& why, bool lazy = false);

}  // namespace zarn
