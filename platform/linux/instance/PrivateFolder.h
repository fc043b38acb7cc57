// The user's private runtime folder, where the single-instance files live.
#pragma once

#include <optional>
#include <string>

// True when path is a real folder (not a link) of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& path);
// Why a path is no private folder, fit to follow its name ("is a symbolic link"); empty when it is one.
std::string PrivateFolderProblem(const std::string& path);

// $XDG_RUNTIME_DIR when it is an absolute path to a private folder; else a folder of this
// user and host in the user's own cache folder ($XDG_CACHE_HOME or ~/.cache), made with mode
// 0700, which no other user can create first. Nothing when neither can be had safely; then
// problem, when given, receives what is wrong and what the user can do, for a message.
std::optional<std::string> PrivateRuntimeFolder(std::string* problem = nullptr);
