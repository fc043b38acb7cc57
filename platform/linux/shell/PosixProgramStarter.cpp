#include "platform/linux/shell/PosixProgramStarter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/ControlCharacters.h"
#include "framework/ProgramFolder.h"
#include "framework/Windows1252.h"
#include "platform/linux/shell/Spawn.h"

namespace zarn {

namespace {

// The folder as an absolute path with a trailing separator, so that the file's path
// stays right after the child has changed into it.
std::string AbsoluteFolder(const std::string& folder) {
  std::error_code ec;
  std::string dir = std::filesystem::absolute(folder, ec).string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

int CheckFolder(const std::string& dir) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return errno == EACCES ? StartAccessDenied : StartNoFolder;
  if (!S_ISDIR(st.st_mode)) return StartNoFolder;
  if (access(dir.c_str(), X_OK) != 0) return StartAccessDenied;
  return 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The exact name first: it is found even in a folder that cannot be listed.
std::optional<std::string> ResolveFile(const std::string& dir, const std::string& file) {
  if (IsRegularFile(dir + file)) return dir + file;
  return FindFileCaseBlind(dir, file);
}

// A PE image starts with the DOS header's "MZ".
bool IsWindowsProgram(const std::string& path) {
  char magic[2] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

bool IsExecutableFile(const std::string& path) { return IsRegularFile(path) && access(path.c_str(), X_OK) == 0; }

int ResultOfError(int error) {
  switch (error) {
    case 0: return Started;
    case ENOENT: return StartNoFile;
    case ENOTDIR: return StartNoFolder;
    case EACCES:
    case EPERM: return StartAccessDenied;
    case ENOMEM:
    case EAGAIN: return StartOutOfMemory;
    case ENOEXEC: return StartBadFormat;
    case ETXTBSY: return StartFileBusy;
    default: return StartOtherFailure;
  }
}

// The interpreter a script names on its "#!" line, if it has one. The system reads no more
// of that line than this either.
std::optional<std::string> ScriptInterpreter(const std::string& path) {
  char head[256] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  const std::string start(head, static_cast<std::size_t>(in.gcount()));
  if (!start.starts_with("#!")) return std::nullopt;
  std::istringstream words(start.substr(2, start.find('\n') - 2));
  std::string interpreter;
  if (!(words >> interpreter)) return std::nullopt;
  return interpreter;
}

// A name from the system as the screen's message row can show it: escaped, in its 8-bit set.
std::string Shown(const std::string& name) { return Windows1252FromUtf8(EscapeControlCharacters(name)); }

std::string FileName(const std::string& path) { return Shown(std::filesystem::path(path).filename().string()); }

std::string LoaderMissingText(const std::string& path) {
  const auto interpreter = ScriptInterpreter(path);
  if (interpreter) return FileName(path) + " needs " + Shown(*interpreter) + ", which is not installed";
  return FileName(path) + " needs a loader or library that is not installed";
}

std::string RunnerMissingText(const std::string& runner) {
  if (runner.empty()) return "Windows programs are not started: WindowsProgramRunner in ZARN.INI is empty";
  if (runner.find('/') != std::string::npos)
    return "Windows programs need " + Shown(runner) + ", which is missing or cannot be run";
  return "Windows programs need " + Shown(runner) + ", which is not installed";
}

}  // namespace

PosixProgramStarter::PosixProgramStarter(std::function<std::string()> runner, Environment environment)
    : runner_(std::move(runner)), environment_(std::move(environment)) {}

int PosixProgramStarter::Open(const std::string& folder, const std::string& file) {
  failureText_.clear();
  if (folder.empty()) return StartNoFolder;  // never the current folder
  const std::string dir = AbsoluteFolder(folder);
  if (const int failure = CheckFolder(dir)) return failure;
  const auto path = ResolveFile(dir, file);
  if (!path) return StartNoFile;
  return IsWindowsProgram(*path) ? StartWithRunner(dir, *path) : StartDirect(dir, *path);
}

int PosixProgramStarter::StartDirect(const std::string& dir, const std::string& path) {
  pid_t child = 0;
  const int error = SpawnDetached({path}, dir, environment_, child);
  if (error == 0) lastChild_ = child;
  // The file is there, so what is missing is its interpreter or loader.
  if (error == ENOENT && IsRegularFile(path)) {
    failureText_ = LoaderMissingText(path);
    return StartNoRunner;
  }
  // "Access denied" alone does not say which file, nor that the file's own permission is why.
  if (error == EACCES && IsRegularFile(path) && access(path.c_str(), X_OK) != 0)
    failureText_ = FileName(path) + " is not executable: it lacks permission to run (chmod +x)";
  return ResultOfError(error);
}

int PosixProgramStarter::StartWithRunner(const std::string& dir, const std::string& path) {
  const std::string runner = runner_ ? runner_() : std::string();
  const auto runnerPath = FindRunner(dir, runner);
  pid_t child = 0;
  const int error = runnerPath ? SpawnDetached({*runnerPath, path}, dir, environment_, child) : ENOENT;
  if (error == 0) lastChild_ = child;
  if (error != ENOENT) return ResultOfError(error);
  failureText_ = RunnerMissingText(runner);
  return StartNoRunner;
}

// The runner as an absolute path, since the child starts in the program folder: a path
// is taken from that folder, a name from the absolute entries of the search path (a
// relative entry, like an empty one, would depend on the folder the launcher runs in).
std::optional<std::string> PosixProgramStarter::FindRunner(const std::string& dir,
                                                           const std::string& runner) const {
  if (runner.empty()) return std::nullopt;
  if (runner.find('/') != std::string::npos) {
    const std::string path = runner.front() == '/' ? runner : dir + runner;
    return IsExecutableFile(path) ? std::optional(path) : std::nullopt;
  }
  std::istringstream dirs(FindVariable(environment_, "PATH").value_or("/usr/local/bin:/usr/bin:/bin"));
  for (std::string entry; std::getline(dirs, entry, ':');)
    if (entry.starts_with('/') && IsExecutableFile(entry + "/" + runner)) return entry + "/" + runner;
  return std::nullopt;
}

}  // namespace zarn
