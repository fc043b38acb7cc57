// The user's private runtime folder, where the single-instance files live.
#pragma once

#include <optional>
#include <string>

// True when path is a real folder (not a link) of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& path);

// $XDG_RUNTIME_DIR when it is private; else a folder of the user's own in the temporary
// folder, made with mode 0700. Nothing when neither can be had safely.
std::optional<std::string> PrivateRuntimeFolder();
