// Starts a program file of the program folder, as the shell's "open" would.
#pragma once

#include <string>

// What Open returns, in the shell's numbering: StartSucceeded and above is success,
// 0 to 32 a failure. These are the values with a meaning of their own.
enum StartResult : int {
  StartOutOfResources = 0,
  StartOtherFailure = 1,  // any failure not listed below (e.g. a name too long, a link loop)
  StartNoFile = 2,        // no file of that name (any case) in the folder
  StartNoFolder = 3,      // the folder is gone or is no folder
  StartAccessDenied = 5,  // no permission to run the file, or to enter the folder
  StartOutOfMemory = 8,   // out of memory or at the process limit
  StartBadFormat = 11,    // not a format the system can run
  StartFileBusy = 26,     // the file is open for writing
  StartNoRunner = 31,     // no program to run the file with
  StartSucceeded = 33,    // the lowest value of success
  Started = 42,
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the file named (matched case-blind) in the folder; a StartResult.
  virtual int Open(const std::string& folder, const std::string& file) = 0;
  // The system's own words for the last failure of Open when it can name the cause and the
  // cure (a runner that is not installed, say) better than the shell's number; empty else.
  virtual std::string FailureText() const { return {}; }
};

ProgramStarter& TheProgramStarter();
void InstallProgramStarter(ProgramStarter* starter);
