// Numbers of the program's resources (pomeral.rc), shared by the resource script and the code.
#pragma once

#define kProgramIconId 1
// The message form's 75 x 75 logo, the Linux build's picture saved as a 16-colour bitmap.
#define kZarnLogoId 2

namespace zarn {

}  // namespace zarn
