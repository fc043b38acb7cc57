// An advisory lock on a file, held while this object lives. The kernel drops it when the
// process ends, however it ends, so it never goes stale.
#pragma once

#include <string>

#include <fcntl.h>

#include "menu/InstancePlatform.h"

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() { Release(); }

  // Opens or creates the file and takes its lock without waiting, in one step.
  MarkerResult Acquire(const std::string& path) { return Acquire(AT_FDCWD, path); }
  // The same for a file named in the folder open as folderFd, whatever the length of its path.
  MarkerResult Acquire(int folderFd, const std::string& name);
  // Gives the lock up; the file stays, as removing it would race with a copy opening it.
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Whether the held lock is on the file now named so in the folder: a cleaner may have removed it.
  bool IsAt(int folderFd, const std::string& name) const;

  // Takes over a descriptor that already holds the lock (one a copy kept across its own
  // restart): true when it does hold it; the descriptor is closed either way if not kept.
  bool Adopt(int fd);
  // The held descriptor, kept open in a program this copy becomes (see QuickHandOver.h).
  int KeepAcrossExec();

 private:
  int fd_ = -1;
};
