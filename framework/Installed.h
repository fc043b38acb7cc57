// A service a program installs for as long as a scope lives: installed when made, taken out
// again when the scope ends, also when an exception of any type passes. The entry points hold
// their services in these, so that each is wired once and never left pointing at an object
// that has gone.
#pragma once

#include <functional>
#include <utility>

namespace zarn {

// Install(&service) now, Install(nullptr) at the end: for every InstallX that takes a pointer
// (or anything null converts to) and puts back its stand-in on null.
template <auto Install>
class Installed {
 public:
  template <typename Service>
  explicit Installed(Service& service) {
    Install(&service);
  }
  ~Installed() { Install(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

// A pair of calls: the first now, the second at the end (for installs without a pointer).
class Installation {
 public:
  Installation(const std::function<void()>& install, std::function<void()> undo) : undo_(std::move(undo)) {
    install();
  }
  ~Installation() { undo_(); }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

 private:
  std::function<void()> undo_;
};

}  // namespace zarn
