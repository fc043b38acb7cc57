// The zarn-state command from its arguments to its exit status, for every system: the entry of
// each system installs its file system first.
#pragma once

int RunStateMain(int argc, char** argv);
