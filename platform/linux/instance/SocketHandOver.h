// The hand-over on Linux, before any toolkit is loaded. The marker is a listening local
// socket under an abstract name: the kernel keeps such a name, not a file system, so no
// cleaner can remove it, and it goes with its process however that ends. One user on one
// display shares InstanceNameCount names, numbered from 0; a copy looks at all of them:
//
// - a name held by another user's socket (its credentials say so), or by a socket that does
//   not listen, is passed over for good: nobody else can keep a launcher from starting, or
//   answer in its place;
// - a name held by this user's copy is asked, over that socket, to bring its window back;
// - a copy that finds none of this user's takes the lowest name it can (NoneRunning);
// - a copy whose asked copies do not answer within the wait takes the lowest free name above
//   theirs (NoAnswer) and shows its window: it stands in for them, and later copies, which
//   ask every copy they find, reach it. Of copies giving up together, the one that gets the
//   name stands in; the others hand their request to it and end.
//
// So no process holding any of these names can make a start wait longer than the wait.
#pragma once

#include <array>
#include <string>

#include "menu/InstancePlatform.h"
#include "platform/linux/instance/InstanceNames.h"

namespace zarn {

class SocketHandOver final : public InstanceHandOver {
 public:
  SocketHandOver(unsigned userId, DisplayIdentity display);
  ~SocketHandOver() override;
  SocketHandOver(const SocketHandOver&) = delete;
  SocketHandOver& operator=(const SocketHandOver&) = delete;

  HandOverResult HandOver(const std::string& token, std::chrono::milliseconds wait) override;
  std::string FailureDetail() const override { return failure_; }

  // The listening socket of the name this copy holds, given up to the caller (close-on-exec,
  // non-blocking); -1 when it holds none.
  int TakeListener();
  // Which name this copy holds; -1 when none.
  int Held() const { return held_; }

 private:
  enum class Look { Ours, Busy, Foreign, Free };
  enum class Claim { Took, Ours, NoneLeft, Error };
  Look LookAt(int index, int& fd);
  Claim ClaimFrom(int first);
  Claim ClaimName(int index);
  bool Ask(int index, int fd);
  bool WaitForAnswer(int timeoutMs);
  void CloseAsked();

  unsigned userId_;
  std::array<std::string, InstanceNameCount> names_;
  std::string request_;
  std::array<int, InstanceNameCount> asked_;  // the connection a name was asked on, or -1
  std::array<std::string, InstanceNameCount> answers_;  // what each has answered so far
  std::array<bool, InstanceNameCount> passedOver_{};
  int listener_ = -1;
  int held_ = -1;
  long foreignUser_ = -1;  // the last other user found holding a name
  std::string failure_;
};

}  // namespace zarn
