// The launcher's start-up sequence, from the program's own path to the end of its event loop.
#pragma once

class StartupPlatform;

// Runs the launcher (the framework's unit start included; its end is the caller's, once the
// program's values are no longer needed); returns the process exit status (0 normal end, 1 fatal start-up error).
int RunPomeral(StartupPlatform& platform);
