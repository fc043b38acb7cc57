/*
 * Sets up the main window in FormCreate and passes its paint, mouse and key events on to the menu
 * code. The other handlers draw through TheSystem, so FormCreate has to run before them. Focus
 * travels both ways: the observer tells the screen reader of each move, and the request handler
 * moves the keyboard focus when the screen reader asks.
 */
#include "menu/MainForm.h"

#include <cstdint>

#include "framework/Application.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "framework/System.h"
#include "framework/WindowPlacement.h"
#include "menu/MenuAccess.h"
#include "menu/MenuFocus.h"
#include "menu/MenuSelect.h"
#include "menu/MenuPaint.h"

using namespace zarn;

std::unique_ptr<TMainForm> MainForm;

namespace {

const std::string CopyrightNotice = "\xA9 2026 ZARN";

}  // namespace

// The title is cut first so that the notice survives: at most 25 of its characters stay after the
// leading blank, giving 26 + 1 + 1 + 10 = 38.
std::string MainFormCaption(const std::string& title) {
  std::string caption = CutTo(" " + title, 26);
  caption = CutTo(caption + " ", 27);
  caption = CutTo(caption + CopyrightNotice.substr(0, 1), 28);
  return CutTo(caption + CopyrightNotice.substr(1), 39);
}

TMainForm::TMainForm(Form& window) : FWindow(window) {}

TMainForm::~TMainForm() {
  TheMenuFocus().SetObserver(nullptr);
  SetMenuFocusRequestHandler(nullptr);
  // Cleared only while it still points at this form's object, which is freed after this body.
  if (TheSystem == FSystem.get()) TheSystem = nullptr;
}

bool TMainForm::FormCreate(const FontRegistrar& addFontResource) {
  FWindow.SetVisible(false);
  const auto fontFile = TheProgramFolder().Find("ZARN.TTF");
  // A failed registration does not stop the set-up; it is only reported at the end.
  const bool fontRegistered = addFontResource(fontFile.value_or(ProgramDir + "ZARN.TTF"));
  FWindow.SetCaption(MainFormCaption(GameTitle));
  FSystem = std::make_unique<TSystem>(FWindow, 0, 0, 4, 110, 30, false, false, false);
  TheSystem = FSystem.get();
  TheSystem->ResetSystem();
  FollowKeyboardFocus();
  ApplyCellFont(12);
  PlaceWindow();
  return fontRegistered;
}

// The screen reader's focus and the keyboard's are one: each follows the other.
void TMainForm::FollowKeyboardFocus() {
  TheMenuFocus().SetObserver(SetAccessibleFocus);
  SetMenuFocusRequestHandler([](int entry) {
    // Read before Focus moves it, so that PaintFocus can wipe the markers of the entry just left.
    const int before = TheMenuFocus().Focused();
    if (TheMenuFocus().Focus(entry)) PaintFocus(before);
  });
}

void TMainForm::ApplyCellFont(int size) {
  TheSystem->SetCellFont(size);
  const int screenHeight = TheApplication().Screen().ScreenHeight;
  // Summed in 64 bits so that a large Top cannot overflow. With a screen of 1080 and a height of
  // 1000, a Top of 200 becomes 40; with under 5 to spare, or a window taller than the screen, it
  // becomes 1.
  if (std::int64_t{FWindow.Top()} + FWindow.Height() > screenHeight) {
    const int spare = screenHeight - FWindow.Height();
    FWindow.SetTop(spare < 5 ? 1 : spare / 2);
  }
  if (FWindow.Visible()) FWindow.SetFocus();
}

void TMainForm::PlaceWindow() {
  if (!TheSystem->RestoreWindowPosition()) CentreMainWindow(FWindow);
}

void TMainForm::FormPaint() {
  PaintMenu();
  TheSystem->RedrawStatusLines();
  // Comes last because a missing-program screen is read out from the text just painted.
  DescribeMenu(TheSystem->Accessible());
}

void TMainForm::FormMouseDown(int button, int x, int y) { MenuMouseDown(FWindow, button, x, y); }

void TMainForm::FormKeyDown(const zarn::KeyEvent& key) { MenuKeyDown(FWindow, key); }
