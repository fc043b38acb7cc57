// The launcher's start-up sequence, from the program's own path to the end of its event loop.
#pragma once

class StartupPlatform;

// Runs the launcher; returns the process exit status (0 normal end, 1 fatal start-up error).
int RunPomeral(StartupPlatform& platform);
