// zarn-forms on either system, around the form itself: the command line, the help, the
// listing file, the line printed when the form has closed, and the exit status.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/zarn_forms/FormsOptions.h"

// How the form closed: its modal result, and the berth input's text (Windows-1252).
struct FormClosed {
  int modalResult = 0;
  std::string text;
};

// The form cannot be shown here; the message says why.
class FormsShowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows the form the command names, with the bytes of its listing file when one was given.
using ShowForm = std::function<FormClosed(const FormsCommand& command, const std::optional<std::string>& listing)>;

// The name the system's file calls take for a file named on the command line.
using SystemFileName = std::function<std::string(const std::string& argument)>;

// args: the arguments after the program's name, in UTF-8. Returns the exit status.
int RunFormsMain(const std::vector<std::string>& args, const ShowForm& show, const SystemFileName& fileName = {});

// A listing file's text as the forms hold it: UTF-8 when the bytes are UTF-8 (characters
// Windows-1252 lacks become '?'), otherwise already Windows-1252.
std::string ListingText(const std::string& bytes);
