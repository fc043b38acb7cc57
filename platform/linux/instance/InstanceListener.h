// A listening local socket that is never given up: a failed accept (out of descriptors, for
// instance) pauses accepting for a moment instead of closing the endpoint, and the file is
// only removed while it is still this listener's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <sys/types.h>

#include <QObject>

class QSocketNotifier;

class InstanceListener final : public QObject {
 public:
  // accepted receives each new connection's descriptor and owns it from then on.
  explicit InstanceListener(std::function<void(int)> accepted);
  ~InstanceListener() override;

  // Listens at name in the folder open as folderFd, replacing whatever file was there;
  // address is how a socket reaches that name. False when it cannot.
  bool Listen(int folderFd, const std::string& name, const std::string& address);
  // Stops listening, and removes the file while it is still this listener's.
  void Close();
  bool Listening() const { return fd_ >= 0; }
  // Whether the name in the folder is still this listener's socket.
  bool StillOwnsName() const;

 private:
  void AcceptAll();

  std::function<void(int)> accepted_;
  int fd_ = -1;
  int folderFd_ = -1;
  std::string name_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};
