// Placing windows: the owner form from the settings file, the message form over the owner.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "dialogs/DialogFrame.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/StartupMessages.h"
#include "framework/System.h"
#include "framework/UserMessages.h"

namespace zarn {

namespace {

// Positions are summed in 64 bits and the result kept to what a window can take.
int ClampedPosition(std::int64_t position) {
  return static_cast<int>(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX));
}

// The whole window lies on the virtual desktop, where the user can see and reach it.
bool OnDesktop(std::int64_t left, std::int64_t top, const Form& window, const ScreenGeometry& screen) {
  return left >= 0 && top >= 0 && left + window.Width() <= screen.DesktopWidth &&
         top + window.Height() <= screen.DesktopHeight;
}

}  // namespace

void TSystem::CentreOverOwner(DialogFrame& form) const {
  form.SetTop(ClampedPosition(std::int64_t{FOwnerForm.Top()} + FOwnerForm.Height() / 2 - form.Height() / 2));
  form.SetLeft(ClampedPosition(std::int64_t{FOwnerForm.Left()} + FOwnerForm.Width() / 2 - form.Width() / 2));
}

bool TSystem::RestoreWindowPosition() {
  const std::string letter = FWttVariant ? "W" : "G";
  try {
    const IniFile& ini = TheSettingsFile();
    const ScreenGeometry screen = TheApplication().Screen();
    if (ini.ReadInteger(ProgramName, "OrgW", 0) != screen.FirstMonitorWidth) return false;
    const int h = ini.ReadInteger(ProgramName, letter + "_H", 0);
    const int l = ini.ReadInteger(ProgramName, letter + "_L", 0);
    const int t = ini.ReadInteger(ProgramName, letter + "_T", 0);
    if (std::int64_t{l} + t == 0) return false;  // the stored position counts as absent
    // A position off the desktop would hide the window and every message over it.
    if (!OnDesktop(l, t, FOwnerForm, screen)) return false;
    FOwnerForm.SetLeft(l);
    FOwnerForm.SetTop(t);
    if (FWttVariant) SetRows(h);
    return true;
  } catch (const std::exception&) {
    ShowStartupMessage("Unable to read position from .INI file");
    return false;
  }
}

}  // namespace zarn
