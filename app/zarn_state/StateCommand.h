// The zarn-state command's options and help.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/zarn_state/StateLayout.h"

// A command line that cannot be used.
class StateUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StateCommand {
  enum class Action { Help, Dump, Make } action = Action::Help;
  std::vector<LayoutEntry> layout;
  std::string file;  // dump: the state file; make: the file written
};

// Throws StateUsageError.
StateCommand ParseStateOptions(const std::vector<std::string>& args);

std::string StateHelpText();
