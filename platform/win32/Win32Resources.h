// Numbers of the program's resources (pomeral.rc), shared by the resource script and the code.
#pragma once

#define kProgramIconId 1
