#include "platform/linux/instance/SocketHandOver.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/linux/instance/InstanceWire.h"

namespace zarn {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Between looks at the names while waiting for an answer.
constexpr milliseconds Round{50};
// A copy binds its name a moment before it listens: a name bound but refusing is looked at
// again this many times before it is taken for a socket that is no launcher's.
constexpr int ListenChecks = 10;
constexpr milliseconds ListenPause{20};

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);  // after the zero byte
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool Send(int fd, const std::string& text) {
  ssize_t sent;
  do {
    sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(text.size());
}

}  // namespace

SocketHandOver::SocketHandOver(unsigned userId, DisplayIdentity display) : userId_(userId) {
  for (int i = 0; i < InstanceNameCount; ++i) names_[i] = InstanceSocketName(userId, display, i);
  asked_.fill(-1);
}

SocketHandOver::~SocketHandOver() {
  CloseAsked();
  if (listener_ >= 0) close(listener_);
}

int SocketHandOver::TakeListener() {
  const int fd = listener_;
  listener_ = -1;
  return fd;
}

// Connects without waiting: a local connection is made or refused at once. The listening
// socket's credentials are those of whoever made it listen.
SocketHandOver::Look SocketHandOver::LookAt(int index, int& fd) {
  fd = -1;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(names_[index], address);
  const int s = NewSocket();
  if (s < 0) return Look::Busy;  // out of descriptors: not a reason to take the name
  if (connect(s, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    const int error = errno;
    close(s);
    return error == EAGAIN ? Look::Busy : Look::Free;  // EAGAIN: its queue is full
  }
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const bool known = getsockopt(s, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
  if (!known || credentials.uid != userId_) {
    if (known) foreignUser_ = credentials.uid;
    close(s);
    return Look::Foreign;
  }
  fd = s;
  return Look::Ours;
}

bool SocketHandOver::Ask(int index, int fd) {
  if (!Send(fd, request_)) {
    close(fd);
    return false;
  }
  asked_[index] = fd;
  answers_[index].clear();
  return true;
}

// Binding is the test and the taking in one step; a name in use is looked at to learn whose.
SocketHandOver::Claim SocketHandOver::ClaimName(int index) {
  sockaddr_un address;
  const socklen_t length = AbstractAddress(names_[index], address);
  for (int check = 0; check < ListenChecks; ++check) {
    const int s = NewSocket();
    if (s < 0) break;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(s, SOMAXCONN) == 0) {
      listener_ = s;
      held_ = index;
      return Claim::Took;
    }
    const int error = errno;
    close(s);
    if (error != EADDRINUSE) {
      failure_ = "the launcher cannot make its socket @" + names_[index] + ": " + std::strerror(error);
      return Claim::Error;
    }
    int fd;
    switch (LookAt(index, fd)) {
      case Look::Ours:
        Ask(index, fd);
        return Claim::Ours;
      case Look::Busy:
        return Claim::Ours;
      case Look::Foreign:
        passedOver_[index] = true;
        return Claim::NoneLeft;
      case Look::Free:
        std::this_thread::sleep_for(ListenPause);  // taken a moment ago, or freed: look again
        break;
    }
  }
  passedOver_[index] = true;  // bound, and never listening: not a launcher's
  return Claim::NoneLeft;
}

SocketHandOver::Claim SocketHandOver::ClaimFrom(int first) {
  for (int i = first; i < InstanceNameCount; ++i) {
    if (passedOver_[i]) continue;
    if (asked_[i] >= 0) return Claim::Ours;  // taken a moment ago, and already asked
    const Claim claim = ClaimName(i);
    if (claim != Claim::NoneLeft) return claim;
  }
  failure_ = "other programs hold every name the launcher can run under on this display (@" + names_[0] +
             " to -" + std::to_string(InstanceNameCount - 1) +
             (foreignUser_ >= 0 ? ", another user's among them: uid " + std::to_string(foreignUser_) : std::string()) +
             "). End them (ss -xlp lists them), then start the launcher again.";
  return Claim::NoneLeft;
}

// Reads what the asked copies answered; a copy that closes without a reply is looked at anew.
bool SocketHandOver::WaitForAnswer(int timeoutMs) {
  std::array<pollfd, InstanceNameCount> waiting{};
  std::array<int, InstanceNameCount> index{};
  nfds_t count = 0;
  for (int i = 0; i < InstanceNameCount; ++i)
    if (asked_[i] >= 0) {
      waiting[count] = {asked_[i], POLLIN, 0};
      index[count++] = i;
    }
  if (poll(waiting.data(), count, std::max(timeoutMs, 0)) <= 0) return false;
  for (nfds_t n = 0; n < count; ++n) {
    if (waiting[n].revents == 0) continue;
    const int i = index[n];
    char chunk[MaxInstanceLine];
    const ssize_t got = recv(asked_[i], chunk, sizeof chunk, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got > 0) answers_[i].append(chunk, static_cast<std::size_t>(got));
    const auto end = answers_[i].find('\n');
    if (end != std::string::npos) {
      const auto reply = DecodeInstanceMessage(std::string_view(answers_[i]).substr(0, end));
      if (reply && reply->Kind == InstanceReply) return true;
    }
    if (got <= 0 || end != std::string::npos || answers_[i].size() >= MaxInstanceLine) {
      close(asked_[i]);
      asked_[i] = -1;
    }
  }
  return false;
}

void SocketHandOver::CloseAsked() {
  for (int& fd : asked_)
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
}

HandOverResult SocketHandOver::HandOver(const std::string& token, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  // A name taken this recently, as the wait ends, is a copy giving up at the same moment, or
  // one that has just begun to stand in: it has had no time to answer, and is not hung.
  const auto recently = deadline - wait / 4;
  std::array<Clock::time_point, InstanceNameCount> heldSince;
  heldSince.fill(Clock::time_point::max());
  request_ = EncodeInstanceMessage({InstanceRequest, token});
  for (;;) {
    int highest = -1, hung = -1;  // the highest names of this user's copies: any, and unanswered long
    for (int i = 0; i < InstanceNameCount; ++i) {
      if (passedOver_[i]) continue;
      int fd = asked_[i];
      const Look look = fd >= 0 ? Look::Ours : LookAt(i, fd);
      if (look == Look::Foreign) passedOver_[i] = true;
      if (look == Look::Ours && asked_[i] < 0) Ask(i, fd);
      const bool held = look == Look::Ours || look == Look::Busy;
      if (!held) heldSince[i] = Clock::time_point::max();
      if (held && heldSince[i] == Clock::time_point::max()) heldSince[i] = Clock::now();
      if (held) highest = i;
      if (held && heldSince[i] <= recently) hung = i;
    }
    Claim claim = Claim::Ours;
    if (highest < 0) {
      claim = ClaimFrom(0);
      if (claim == Claim::Took) return HandOverResult::NoneRunning;
    } else if (Clock::now() >= deadline) {
      claim = ClaimFrom(hung + 1);
      if (claim == Claim::Took) {
        CloseAsked();
        return HandOverResult::NoAnswer;
      }
      // Another copy giving up at the same moment took it, and has this one's request.
      if (claim == Claim::Ours) {
        CloseAsked();
        return HandOverResult::HandedOver;
      }
    } else {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
      if (WaitForAnswer(static_cast<int>(std::min(left, Round).count()) + 1)) {
        CloseAsked();
        return HandOverResult::HandedOver;
      }
    }
    if (claim == Claim::NoneLeft || claim == Claim::Error) {
      CloseAsked();
      return HandOverResult::Failed;
    }
  }
}

}  // namespace zarn
