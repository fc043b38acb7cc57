/*
 * Turns the arguments into a FormsCommand or throws FormsOptionError with the reason. A request
 * for help is looked for first; otherwise the form's name decides which options Split accepts and
 * how many other arguments ExpectPositional lets through. Texts for the forms then pass through
 * FormText, so lengths are counted in Windows-1252 characters, one byte each.
 */
#include "app/zarn_forms/FormsOptions.h"

#include <algorithm>
#include <map>

#include "framework/Windows1252.h"

using namespace zarn;

namespace {

using Args = std::vector<std::string>;

// Holds for the codes and for the preset; the messages and the help text spell the number out.
constexpr std::size_t kMaxBerthLength = 3;

// The UTF-8 character that starts at byte at, whole or not; empty at the end.
std::string Utf8CharAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: E2 & F0 is E0, so three bytes. ASCII and stray
  // bytes count as one, and substr stops at the end of a character cut short.
  const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
  return text.substr(at, length);
}

// A text of the command line (UTF-8) as the forms hold it, in Windows-1252; what names
// it in a message.
std::string FormText(const std::string& arg, const std::string& what) {
  std::size_t bad = 0;
  if (std::optional<std::string> text = Utf8ToWindows1252(arg, &bad)) return *text;
  // Checked before the walk below, which finds character starts correctly only in valid UTF-8.
  if (!IsUtf8(arg)) throw FormsOptionError(what + " \"" + arg + "\" is not UTF-8 text");
  std::size_t at = 0;
  // bad counts characters, not bytes: with bad = 1 after a two-byte first character, at becomes 2,
  // where the refused character starts.
  for (std::size_t i = 0; i < bad; ++i) at += Utf8CharAt(arg, at).size();
  throw FormsOptionError(what + " \"" + arg + "\" has \"" + Utf8CharAt(arg, at) +
                         "\", which is not a Windows-1252 character");
}

// Keeps the order and any duplicates. An empty text, "A12,,B01" and "A12," are all refused, since
// each yields an empty code.
std::vector<std::string> BerthList(const std::string& text) {
  std::vector<std::string> berths;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For the last code comma is npos; npos - start is still at least the length left, so substr
    // takes the rest.
    const std::string code = text.substr(start, comma - start);
    if (code.empty()) throw FormsOptionError("berth list \"" + text + "\" has an empty code");
    // Counted in the forms' characters, not in the bytes of the command line.
    const std::string berth = FormText(code, "berth code");
    if (berth.size() > kMaxBerthLength)
      throw FormsOptionError("berth code \"" + code + "\" is longer than three characters");
    berths.push_back(berth);
    if (comma == std::string::npos) return berths;
    start = comma + 1;
  }
}

// Splits the arguments after the form's name into its positional ones and its options;
// options must be among allowed, each followed by its value.
struct Parsed {
  Args positional;
  std::map<std::string, std::string> options;
};

// args[0] must be the form's name. {"query", "--left", "Go", "Sure?"} gives the positional "Sure?"
// and the option --left with "Go". Texts stay in UTF-8 here; Option and the caller convert them.
Parsed Split(const Args& args, const std::vector<std::string>& allowed) {
  Parsed parsed;
  bool optionsEnded = false;  // after "--" every argument is a text, even "--left"
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    // Only two dashes mark an option, so "-" and "-x" are texts.
    if (optionsEnded || arg.size() < 2 || !arg.starts_with("--")) {
      parsed.positional.push_back(arg);
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end())
      throw FormsOptionError("unknown option " + arg + " for the " + args[0] + " form");
    if (i + 1 >= args.size()) throw FormsOptionError(arg + " needs a value");
    // The value is taken unexamined, even if it begins with dashes; a repeated option keeps its
    // last value.
    parsed.options[arg] = args[++i];
  }
  return parsed;
}

// An option's text, in Windows-1252.
std::optional<std::string> Option(const Parsed& parsed, const std::string& name) {
  // An absent option gives nullopt, not an empty text, so the caller can tell when a default
  // applies.
  const auto it = parsed.options.find(name);
  return it == parsed.options.end() ? std::nullopt : std::optional(FormText(it->second, name));
}

// Both bounds are inclusive, so positional[high] is the first argument too many: with high = 1 and
// two texts, the second is named. The word in what is used only when low is not reached.
void ExpectPositional(const Parsed& parsed, std::size_t low, std::size_t high, const std::string& what) {
  if (parsed.positional.size() < low) throw FormsOptionError("missing " + what);
  if (parsed.positional.size() > high) throw FormsOptionError("unexpected argument \"" + parsed.positional[high] + "\"");
}

}  // namespace

FormsCommand ParseFormsOptions(const Args& args) {
  FormsCommand command;
  // Runs before any other check, so "--help" alone or "berth --help" without codes is no error.
  // The scan stops at "--", after which "--help" is text.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      command.help = true;
      return command;
    }
  }
  if (args.empty()) throw FormsOptionError("no form given: berth, query or list");
  const std::string& form = args[0];
  if (form == "berth") {
    const Parsed parsed = Split(args, {"--preset"});
    ExpectPositional(parsed, 1, 1, "berth list, such as A12,A15,B01");
    command.kind = FormKind::Berth;
    command.berths = BerthList(parsed.positional[0]);
    command.preset = Option(parsed, "--preset");
    // The size is that of the converted text, but the message quotes the option as typed. at()
    // finds it, because preset is set only when the option was given.
    if (command.preset && command.preset->size() > kMaxBerthLength)
      throw FormsOptionError("--preset \"" + parsed.options.at("--preset") + "\" is longer than three characters");
  } else if (form == "query") {
    const Parsed parsed = Split(args, {"--left", "--right"});
    ExpectPositional(parsed, 1, 1, "prompt text");
    command.kind = FormKind::Query;
    command.prompt = FormText(parsed.positional[0], "prompt");
    // Blank buttons would leave the user guessing which is which.
    command.left = Option(parsed, "--left").value_or("Yes");
    command.right = Option(parsed, "--right").value_or("No");
  } else if (form == "list") {
    const Parsed parsed = Split(args, {"--heading"});
    ExpectPositional(parsed, 0, 1, "");
    command.kind = FormKind::List;
    // Not passed through FormText: a file name may hold characters that Windows-1252 lacks.
    if (!parsed.positional.empty()) command.file = parsed.positional[0];
    command.heading = Option(parsed, "--heading");
  } else {
    throw FormsOptionError("unknown form \"" + form + "\": berth, query or list");
  }
  return command;
}

// A berth input closed with 1 and "A12" gives "1 A12"; a query closed with 6 gives "6". The text
// is appended as it comes, so the caller converts it for output first.
std::string FormsResultLine(FormKind kind, int modalResult, const std::string& text) {
  std::string line = std::to_string(modalResult);
  if (kind == FormKind::Berth) line += " " + text;
  return line;
}

// The limits and the default captions are repeated here by hand and must follow the code when it
// changes.
std::string FormsHelpText() {
  return R"(Usage: zarn-forms berth CODES [--preset TEXT]
       zarn-forms query PROMPT [--left CAPTION] [--right CAPTION]
       zarn-forms list [FILE] [--heading TEXT]
Shows one of the simulations' dialogs to try it out. When it closes, prints one line:
the number of the button that closed it (its modal result) and, for the berth input,
a blank and the text in its field.

Forms:
  berth CODES             the berth input; CODES is its list, separated by commas
                            (A12,A15,B01), each of one to three characters. What is typed
                            is completed to the first code it begins with; OK gives 1,
                            Cancel, Escape or the close box 2
    --preset TEXT         the field's text when it opens (completed like typing)
  query PROMPT            the query dialog: the prompt above two buttons and Cancel; the
                            left button gives 1, the right one 6, Cancel, Escape or the
                            close box 2
    --left CAPTION        the left button's caption (default "Yes")
    --right CAPTION       the right button's caption (default "No")
  list [FILE]             the list form showing FILE's text, or its placeholder; "Close
                            Window", Escape or the close box give 2; FILE is a regular
                            file of at most 1 MiB
    --heading TEXT        the text of the black strip above the listing

  --help                  shows this text
  --                      ends the options: what follows is text, even when it
                            begins with --

Texts are read as UTF-8 and shown in the forms' character set, Windows-1252: a code's
length counts those characters, and a character outside it is refused.

Exit status: 0 when the form was shown and closed, 1 when FILE cannot be read (or is too large) or
the display cannot be reached, 2 for a bad command line.
)";
}
