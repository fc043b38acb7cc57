#include "menu/MenuSelect.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/KeyEvent.h"
#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "framework/Shortcuts.h"
#include "framework/Sound.h"
#include "framework/System.h"
#include "menu/MenuData.h"
#include "menu/MenuFocus.h"
#include "menu/MenuPaint.h"
#include "menu/MenuSys.h"
#include "menu/ProgramStarter.h"

using namespace zarn;

namespace {

constexpr std::uint8_t EffectMissingProgram = 1;
constexpr std::uint8_t EffectNoEntry = 3;
constexpr std::size_t FileNameCapacity = 12;

bool ProgramNotFound(int result) { return result == StartNoFile || result == StartNoFolder; }

std::string ShellFailureText(int result) {
  switch (result) {
    case StartOutOfResources:
    case StartOutOfMemory: return "Insufficient memory";
    case StartAccessDenied: return "Access denied";
    case StartBadFormat: return "File is corrupt";
    case StartFileBusy: return "Sharing violation: file in use";
    default: return "Unspecified file error (" + std::to_string(result) + ")";
  }
}

// A message longer than the row loses its middle, where the long part (a path) stands, so that
// both what failed and the end of the sentence ("which is not installed") stay on the screen.
std::string ShortenInMiddle(const std::string& text, std::size_t width) {
  static constexpr std::string_view kGap = "...";
  if (text.size() <= width) return text;
  if (width <= kGap.size()) return CutTo(text, width);
  const std::size_t tail = (width - kGap.size()) / 2;
  const std::size_t head = width - kGap.size() - tail;
  return text.substr(0, head) + std::string(kGap) + text.substr(text.size() - tail);
}

// The starter's own words where it has them, kept to the one message row.
std::string StartFailureText(int result) {
  const std::string text = TheProgramStarter().FailureText();
  if (text.empty()) return ShellFailureText(result);
  return ShortenInMiddle(text, static_cast<std::size_t>(TheSystem->ScreenSize().Column));
}

void LeaveMissingProgram(Form& form) {
  MenuMode = PreviousMenuMode;
  TheSystem->ClearScreen();
  form.Repaint();
}

// The window goes black while the tone sounds; the screen follows it.
void ShowMissingProgram(Form& form, TMenuRodent& entry) {
  TheSystem->ClearScreen();
  // The tone holds up the event loop: the black window must be on the screen before it.
  form.Update();
  PreviousMenuMode = MenuMode;
  SelectedEntry = &entry;
  MenuMode = MenuModeMissingProgram;
  PlaySoundEffect(EffectMissingProgram);
  form.Repaint();
}

void StartProgram(Form& form, TMenuRodent& entry) {
  const int result = TheProgramStarter().Open(ProgramDir, CutTo(entry.FCode + ".exe", FileNameCapacity));
  if (result >= StartSucceeded) {
    TheApplication().Terminate();
  } else if (ProgramNotFound(result)) {
    ShowMissingProgram(form, entry);
  } else {
    const std::string failure = StartFailureText(result);
    TheSystem->Accessible().Announce(failure);  // the message row is no live row here
    ShowStatusMessage(failure);
    // The message row holds a menu entry, which the message has just cleared.
    form.Repaint();
  }
}

}  // namespace

void MenuMouseDown(Form& form, int button, int x, int y) {
  // A program has been started: the launcher is ending and starts nothing more.
  if (TheApplication().Terminated()) return;
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  if (MenuMode == MenuModeMissingProgram) {
    LeaveMissingProgram(form);
    return;
  }
  if (TMenuRodent* entry = FindClickedEntry())
    StartProgram(form, *entry);
  else
    PlaySoundEffect(EffectNoEntry);
}

void MenuKeyDown(Form& form, const zarn::KeyEvent& key) {
  if (TheApplication().Terminated()) return;
  if (MenuMode == MenuModeMissingProgram) {
    // A held Enter that chose the program must not also leave its screen.
    if (!zarn::IsModifierKey(key.Code) && !key.AutoRepeat) LeaveMissingProgram(form);
    return;
  }
  MenuFocus& focus = TheMenuFocus();
  const int before = focus.Focused();
  switch (focus.Key(key, TheApplication().MonotonicMs())) {
    case MenuFocus::Outcome::Choose: StartProgram(form, *focus.FocusedEntry()); break;
    case MenuFocus::Outcome::Moved: PaintFocus(before); break;
    case MenuFocus::Outcome::Ignored: break;
  }
}
