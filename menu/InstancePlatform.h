// What the single-instance control needs from the system: a marker that says a copy runs,
// a way for copies to send each other messages, and the main window's state.
#pragma once

#include <cstdint>
#include <string>

class Form;

// The kinds of message copies exchange. A peer may send any number; only these mean something.
enum InstanceMessageKind : std::uint32_t {
  InstanceRequest = 1,  // a new copy asks the running one to come back to the user
  InstanceReply = 2,    // the running copy answers with its main window
};

struct InstanceMessage {
  std::uint32_t Kind = 0;
  // In a reply, the running copy's main window as the window system names it; 0 when none.
  std::uint64_t Window = 0;
  // In a request, the activation token the new copy was started with, if any: where only the
  // running copy can raise its own window, it needs the token to be let through.
  std::string Token;
};

// Who answers to "which copy sent this": the peer a message came from, valid until it is answered.
using InstancePeer = std::uint64_t;

// Receives what arrives for this copy, on the user-interface thread.
class InstanceReceiver {
 public:
  virtual ~InstanceReceiver() = default;
  virtual void InstanceWndProc(const InstanceMessage& message, InstancePeer from) = 0;
  // No running copy will answer: none replied in time, or the one that ran has ended.
  virtual void NoAnswer() = 0;
  // After TakeOver: this copy now holds the marker.
  virtual void MarkerTaken() = 0;
};

enum class MarkerResult { Created, HeldByAnother, Failed };

class InstancePlatform {
 public:
  virtual ~InstancePlatform() = default;

  // Makes this copy ready to receive messages, delivered to receiver; false when it cannot.
  virtual bool Hook(InstanceReceiver& receiver) = 0;
  // After a failed step: what went wrong and what the user can do, for the error's report;
  // empty when there is nothing to add to the error level.
  virtual std::string FailureDetail() { return {}; }
  virtual void Unhook() = 0;

  // Takes the marker in one step: created for this copy, held by a running copy, or failed.
  // Held for the copy's whole life; it vanishes with the process, however that ends.
  virtual MarkerResult CreateMarker() = 0;
  virtual void ReleaseMarker() = 0;
  // In the copy that holds the marker: lets later copies reach it; false when it cannot.
  virtual bool Listen() = 0;

  // Sends a request to the copy that holds the marker; its reply, or NoAnswer, comes later.
  virtual void Broadcast(const InstanceMessage& message) = 0;
  // In a copy that got no answer: answers later copies in place of the one that did not as
  // soon as it may, and takes the marker once it frees (MarkerTaken then), so that the copy
  // the user sees is the one later copies find.
  virtual void TakeOver() = 0;
  virtual void Post(InstancePeer to, const InstanceMessage& message) = 0;

  virtual std::uint64_t WindowHandle(Form& window) = 0;
  virtual bool IsMinimised(Form& window) = 0;
  virtual void Restore(Form& window) = 0;
  // Where the window system lets only a window's owner raise it, raises this copy's own
  // window, with the token an asking copy passed on if any; nothing where the asking copy can.
  virtual void ActivateWithToken(Form& window, const std::string& token) = 0;
  // Asks the window system to make another copy's window the active one.
  virtual void SetForegroundWindow(std::uint64_t window) = 0;
  // The token this copy was started with, to pass on in its request; empty when none.
  virtual std::string ActivationToken() = 0;
};

InstancePlatform& TheInstancePlatform();
void InstallInstancePlatform(InstancePlatform* platform);
