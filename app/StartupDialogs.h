// The dialogs that every program on the framework creates after its main form: the query
// dialog and the berth input. The launcher itself never shows them.
#pragma once

#include <memory>

#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"

namespace zarn {
class Form;
}

class StartupDialogs {
 public:
  StartupDialogs() = default;
  StartupDialogs(const StartupDialogs&) = delete;
  StartupDialogs& operator=(const StartupDialogs&) = delete;
  // Clears QueryDialog and BerthInput, then frees the dialogs.
  ~StartupDialogs();

  // Creates both, owned by owner (which must outlive them), and sets QueryDialog and BerthInput.
  void Create(zarn::Form& owner);

 private:
  std::unique_ptr<zarn::TQueryDialog> query_;
  std::unique_ptr<zarn::TBerthInput> berth_;
};
