// An advisory lock on a file, held while this object lives. The kernel drops it when the
// process ends, however it ends, so it never goes stale.
#pragma once

#include <string>

#include "menu/InstancePlatform.h"

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() { Release(); }

  // Opens or creates the file and takes its lock without waiting, in one step.
  MarkerResult Acquire(const std::string& path);
  // Gives the lock up; the file stays, as removing it would race with a copy opening it.
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Whether the held lock is on the file now at path: a cleaner may have removed it.
  bool IsAt(const std::string& path) const;

  // Takes over a descriptor that already holds the lock (one a copy kept across its own
  // restart): true when it does hold it; the descriptor is closed either way if not kept.
  bool Adopt(int fd);
  // The held descriptor, kept open in a program this copy becomes (see QuickHandOver.h).
  int KeepAcrossExec();

 private:
  int fd_ = -1;
};
