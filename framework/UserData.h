// Where a program keeps what belongs to its user rather than to the installation: high scores,
// preferences. Each system implements it once in its platform layer.
#pragma once

#include <string>

namespace zarn {

// The user's own folder for the application, made if it is missing, ending in the folder
// separator: on Linux $XDG_DATA_HOME/application (~/.local/share/application when the variable
// is unset, empty or not an absolute path), on Windows the user's roaming application data
// (%APPDATA%\application). A HOME that is not an absolute path is ignored for the home folder
// the user database names; when that is not absolute either there is no folder. Empty when
// there is no such folder and none could be made. The
// name is in the encoding the file operations take (FileSystem.h): UTF-8 on Windows.
std::string UserDataFolder(const std::string& application);

}  // namespace zarn
