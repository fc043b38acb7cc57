/*
 * Turns the arguments into a StateCommand that is ready to run, or throws StateUsageError with a
 * message for the user. ParseStateOptions settles the action first, since that decides which
 * options and bare arguments it accepts. It then collects their texts through Take and checks what
 * is missing only after the loop, so they may come in any order. The layout is parsed here too,
 * but no file is opened. StateHelpText returns the text shown for the Help action.
 */
#include "app/zarn_state/StateCommand.h"

namespace {

// An option's value; an option given twice is refused rather than one of them ignored.
void Take(std::optional<std::string>& option, const std::vector<std::string>& args, std::size_t& i) {
  if (option) throw StateUsageError(args[i] + " is given twice");
  if (i + 1 >= args.size()) throw StateUsageError(args[i] + " needs a value");
  // Moves i onto the value, so the caller's loop goes on with the argument after it. The value is
  // taken as it stands, even one that starts with a dash: in "--out --layout" the second word
  // becomes the file name.
  option = args[++i];
}

}  // namespace

StateCommand ParseStateOptions(const std::vector<std::string>& args) {
  StateCommand command;
  if (args.empty()) throw StateUsageError("no action given: say dump or make");
  // Looks for help before the action is checked, so it wins anywhere on the line, even after an
  // unknown action or as the value of an option. The command returned is still the default one,
  // whose action is Help and whose layout and file are empty.
  for (const auto& arg : args)
    if (arg == "--help" || arg == "-h") return command;
  const std::string& action = args[0];
  if (action == "dump")
    command.action = StateCommand::Action::Dump;
  else if (action == "make")
    command.action = StateCommand::Action::Make;
  else
    throw StateUsageError("unknown action \"" + action + "\": say dump or make");

  std::optional<std::string> layout, out, file;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The order of the branches matters. --out counts only for make, so with dump it falls through
    // to the unknown-option error. A lone "-" is no option and can be dump's file name; a second
    // bare argument, or one given to make, reaches the last branch.
    if (args[i] == "--layout")
      Take(layout, args, i);
    else if (args[i] == "--out" && command.action == StateCommand::Action::Make)
      Take(out, args, i);
    else if (args[i].starts_with("-") && args[i] != "-")
      throw StateUsageError("unknown option " + args[i] + " for " + action);
    else if (command.action == StateCommand::Action::Dump && !file)
      file = args[i];
    else
      throw StateUsageError("unexpected argument \"" + args[i] + "\"");
  }
  if (!layout) throw StateUsageError(action + " needs --layout");
  // A bad layout is a mistake in the command line, so its StateError is turned into the type that
  // RunStateMain answers with exit status 2.
  try {
    command.layout = ParseStateLayout(*layout);
  } catch (const StateError& e) {
    throw StateUsageError(e.what());
  }
  if (command.action == StateCommand::Action::Dump) {
    if (!file) throw StateUsageError("dump needs the state file");
    command.file = *file;
  } else {
    if (!out) throw StateUsageError("make needs --out FILE");
    command.file = *out;
  }
  return command;
}

std::string StateHelpText() {
  return R"(Usage: zarn-state dump --layout LAYOUT FILE
       zarn-state make --layout LAYOUT --out FILE   (reads JSON from standard input)
       zarn-state --help

Shows the simulation state objects saved in FILE as JSON, and makes a state file
from that JSON. A state file is the objects' records one after another, with no
header: the layout says which classes it holds, in stream order.

LAYOUT  class names separated by commas, in any case, for example
        TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime
        TTick       4 bytes     Tick
        TTSect      5 bytes     Tick, FPaused
        TLocoHold   14 bytes    Tick, FHoldValues [2], FHoldFlags [2]
        TDistance   12 bytes    FDistValue3, FDistValue1, FDistValue2
        TTrTime     5 bytes     FTimeValue, FTimeFlag
        TSystem:ROWS            38 bytes, then ROWS - 7 saved lines of 151 bytes
                                (ROWS from 7 to 999; 3511 bytes with 30 rows)
        TSystem:wtt             38 bytes: the timetable-window variant
        TSystem streams Tick, FStateFlag, FStateValueA, FStateValueAInitial,
        FStateValueC, FStateValueB, FForceLongDelay, FClock, FEndTime,
        FStartTime, FLineMark and FSavedLines.
        The records of a layout come to at most 1048576 bytes (1 MiB).

JSON    one array with an object per record: its class under "class" and every
        field under its name. Integers are signed 32-bit; FDistValue1..3,
        FTimeValue and FLineMark are unsigned 32-bit; FHoldFlags and FTimeFlag
        are bytes (0 to 255); Booleans are true or false; FSavedLines is an
        array of ROWS - 7 strings of at most 150 Windows-1252 characters.
        A field may be given only once.

dump    prints the JSON on standard output. FILE must be a regular file; it
        is read no further than the layout's size. A file that does not match
        the layout (a record cut short, bytes left over) is an error. Bytes that
        a load accepts but make writes otherwise (a Boolean other than 0 or 1, a
        line length above 150, bytes after a line's text that are not zero) are
        shown as a load sees them, with a note on standard error.
make    reads at most 33554432 bytes (32 MiB) of JSON and writes the records
        to FILE through a temporary file, flushed to the disk before it takes
        FILE's name, so a failure or a power cut leaves an existing FILE as it
        was. An existing FILE keeps its permissions, and its owner and group
        when root writes it; a FILE you may not write is refused. dump then
        make gives back the same file, byte for byte.

Exit status: 0 done, 1 the file or the JSON does not fit, or FILE cannot be
read or written; 2 a command line that cannot be used.
)";
}
