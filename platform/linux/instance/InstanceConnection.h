// One connection between copies: a non-blocking local socket that carries one short line
// each way, and tells its owner when something arrived. Plain descriptors, so that the
// launcher needs no network library to start.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>

class QSocketNotifier;

namespace zarn {

class InstanceConnection final : public QObject {
 public:
  // Takes the connected descriptor over; readable is called when data or the end arrives.
  InstanceConnection(int fd, std::function<void()> readable);
  ~InstanceConnection() override;

  enum class Read { Line, Pending, Closed, Malformed };
  // Reads what has arrived: a whole line (without its line feed), not yet, the other end
  // closed before one, or more than a line may hold.
  Read ReadLine(std::string& line);
  // Sends a short message whole, or nothing (false).
  bool Write(const std::string& text);
  // Whether the other end runs as this user.
  bool PeerIsThisUser() const;
  // Closes the descriptor at once; the object may be deleted later.
  void Close();

 private:
  int fd_;
  std::string buffer_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zarn
