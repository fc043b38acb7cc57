// The running copy's listening socket, never given up: a failed accept (out of descriptors,
// for instance) pauses accepting for a moment instead of closing the endpoint.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace zarn {

class InstanceListener final : public QObject {
 public:
  // accepted receives each new connection's descriptor and owns it from then on.
  explicit InstanceListener(std::function<void(int)> accepted);
  ~InstanceListener() override;

  // Takes over a listening, non-blocking socket and accepts on it in the event loop.
  void Listen(int fd);
  // Stops listening and closes the socket, which frees its name.
  void Close();
  bool Listening() const { return fd_ >= 0; }

 private:
  void AcceptAll();

  std::function<void(int)> accepted_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zarn
