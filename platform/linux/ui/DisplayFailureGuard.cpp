/*
 * Collects Qt's messages while a guard exists: HoldOrReport stores each non-fatal one, and the
 * destructor puts the previous handler back before printing them. A fatal message ends the process
 * from inside the handler, so the destructor never runs then. Qt's handler is a plain function
 * with no argument for state, so it reaches the guard's data through Current, and two guards must
 * not overlap.
 */
#include "platform/linux/ui/DisplayFailureGuard.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "platform/linux/ui/DisplayCheck.h"

namespace zarn {

namespace {

struct Guarded {
  int argc = 0;
  char** argv = nullptr;
  std::string program;
  std::vector<std::string> held;  // formatted as Qt's own handler formats them
  QtMessageHandler previous = nullptr;
};

Guarded* Current = nullptr;

void HoldOrReport(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    Current->held.push_back(qFormatLogMessage(type, context, message).toStdString());
    return;
  }
  // Where the display is the reason, that is the whole story; else Qt's words tell it.
  const std::string problem = DisplayProblem(Current->argc, Current->argv);
  if (problem.empty())
    for (const std::string& line : Current->held) std::cerr << line << "\n";
  std::cerr << Current->program << ": cannot open the window: "
            << (problem.empty() ? message.toStdString() : problem) << "\n";
  std::cerr.flush();
  // Returning from a fatal message would let Qt abort; _Exit gives status 1 and skips static
  // destructors and exit handlers.
  std::_Exit(1);
}

}  // namespace

DisplayFailureGuard::DisplayFailureGuard(int argc, char** argv, std::string program) {
  Current = new Guarded{argc, argv, std::move(program), {}, nullptr};
  Current->previous = qInstallMessageHandler(HoldOrReport);
}

DisplayFailureGuard::~DisplayFailureGuard() {
  qInstallMessageHandler(Current->previous);
  for (const std::string& line : Current->held) std::cerr << line << "\n";
  delete Current;
  Current = nullptr;
}

}  // namespace zarn
