#include "platform/linux/instance/X11Activation.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace zarn;

namespace {

constexpr std::uint8_t SendEventOpcode = 25;
constexpr std::uint8_t InternAtomOpcode = 16;
constexpr std::uint8_t GetInputFocusOpcode = 43;

bool ReadAll(int fd, void* buffer, std::size_t size) {
  auto* at = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(fd, at, size);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

template <typename T>
void Put(std::vector<char>& out, std::size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

// The smallest X server a client accepts: one screen, and a reply to every request that
// wants one. It is slow to read, as a busy server is; it keeps the text of the format-8
// client messages sent to the root, in order.
class SlowXServer {
 public:
  SlowXServer() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    client_ = fds[0];
    server_ = fds[1];
    thread_ = std::thread([this] { Serve(); });
  }
  ~SlowXServer() {
    if (thread_.joinable()) thread_.join();
    close(server_);
  }
  int ClientFd() const { return client_; }
  // Read by the test only when the client returned: the server thread appends as it reads.
  std::string Messages() {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  void Serve() {
    char setup[12];
    if (!ReadAll(server_, setup, sizeof setup)) return;
    std::vector<char> reply(8 + 72, 0);
    reply[0] = 1;  // success
    Put<std::uint16_t>(reply, 2, 11);
    Put<std::uint16_t>(reply, 6, 72 / 4);
    Put<std::uint32_t>(reply, 12, 0x00200000);  // resource id base
    Put<std::uint32_t>(reply, 16, 0x001FFFFF);  // resource id mask
    Put<std::uint16_t>(reply, 26, 0xFFFF);      // maximum request length
    reply[28] = 1;                              // one screen
    Put<std::uint32_t>(reply, 40, 0x100);       // its root window
    if (write(server_, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) return;
    for (std::uint16_t sequence = 1;; ++sequence) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      unsigned char header[4];
      if (!ReadAll(server_, header, sizeof header)) return;
      std::vector<unsigned char> body(std::size_t(header[2] | header[3] << 8) * 4 - 4);
      if (!ReadAll(server_, body.data(), body.size())) return;
      if (header[0] == SendEventOpcode && body[8] == XCB_CLIENT_MESSAGE && body[9] == 8) {
        std::lock_guard lock(mutex_);
        messages_.append(reinterpret_cast<const char*>(body.data()) + 20, 20);
      }
      if ((header[0] == InternAtomOpcode || header[0] == GetInputFocusOpcode) && !Answer(sequence)) return;
    }
  }
  bool Answer(std::uint16_t sequence) {
    std::vector<char> reply(32, 0);
    reply[0] = 1;
    Put<std::uint16_t>(reply, 2, sequence);
    Put<std::uint32_t>(reply, 8, 300u + sequence);  // an atom, for an InternAtom
    return write(server_, reply.data(), reply.size()) == 32;
  }

  int client_ = -1;
  int server_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::string messages_;
};

// A copy that hands over ends right after this call; a server that sees the connection close
// before it read the messages drops them, and the desktop's busy feedback stays.
TEST(X11Activation, TheServerHasTheStartupMessagesWhenTheCallReturns) {
  SlowXServer server;
  xcb_connection_t* connection = xcb_connect_to_fd(server.ClientFd(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  RequestActiveWindow(connection, 0x400001, 1000);
  EndStartupNotification(connection, "pomeral e2e\\1_TIME1000");
  const std::string seen = server.Messages();
  xcb_disconnect(connection);
  EXPECT_EQ(std::string(seen.c_str()), "remove: ID=\"pomeral\\ e2e\\\\1_TIME1000\"");
}

}  // namespace
