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

 private:
  int fd_ = -1;
};
