// Placing windows: the owner form from the settings file, the message form over the owner.
#include "dialogs/UserMsg.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/IniFile.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"
#include "framework/UserMessages.h"

void TSystem::CentreOverOwner(TZARNUserMsg& form) const {
  form.SetTop(FOwnerForm.Top() + FOwnerForm.Height() / 2 - form.Height() / 2);
  form.SetLeft(FOwnerForm.Left() + FOwnerForm.Width() / 2 - form.Width() / 2);
}

bool TSystem::RestoreWindowPosition() {
  const std::string letter = FWttVariant ? "W" : "G";
  try {
    const auto path = TheProgramFolder().Find("ZARN.INI");
    if (!path) return false;
    const IniFile ini(*path);
    if (ini.ReadInteger(ProgramName, "OrgW", 0) != TheApplication().Screen().FirstMonitorWidth) return false;
    const int h = ini.ReadInteger(ProgramName, letter + "_H", 0);
    const int l = ini.ReadInteger(ProgramName, letter + "_L", 0);
    const int t = ini.ReadInteger(ProgramName, letter + "_T", 0);
    if (static_cast<long long>(l) + t == 0) return false;  // the stored position counts as absent
    FOwnerForm.SetLeft(l);
    FOwnerForm.SetTop(t);
    if (FWttVariant) SetRows(h);
    return true;
  } catch (const std::exception&) {
    ShowUserMessage("Unable to read position from .INI file");
    return false;
  }
}
