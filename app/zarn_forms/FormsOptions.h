// The zarn-forms command line: which form to show, and what to put into it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be used; the message says why.
class FormsOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FormKind { Berth, Query, List };

// The texts are the forms' own, Windows-1252; the file's name is as given.
struct FormsCommand {
  bool help = false;
  FormKind kind = FormKind::Berth;
  std::vector<std::string> berths;   // berth: the list
  std::optional<std::string> preset; // berth: the text to start with
  std::string prompt;                // query
  std::string left, right;           // query: button captions
  std::optional<std::string> file;   // list: the file to show
  std::optional<std::string> heading;// list: the strip's text
};

// The arguments are UTF-8. Throws FormsOptionError, also for a text that is not UTF-8 or
// holds a character Windows-1252 lacks.
FormsCommand ParseFormsOptions(const std::vector<std::string>& args);

// What the command prints when the form has closed: the modal result, and for the berth
// input a blank and the text.
std::string FormsResultLine(FormKind kind, int modalResult, const std::string& text);

std::string FormsHelpText();
