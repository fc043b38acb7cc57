// The query dialog on the Windows API: its layout at 96 dpi, its anchors when its caller
// resizes it, and the answers it gives to keys, clicks and the close box.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormLayout.h"
#include "ModalScript.h"
#include "dialogs/ModalResult.h"
#include "platform/win32/ui/Win32DialogFont.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32QueryDialog.h"

using namespace zarn;

namespace {

HWND Item(const Win32QueryDialog& dialog, int id) { return GetDlgItem(dialog.Handle(), id); }

// The box around what a control draws other than its ground, drawn into a bitmap of its size.
ControlRect InkOf(HWND control, COLORREF ground) {
  RECT client{};
  GetClientRect(control, &client);
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so row 0 is the top of the control. At 32 bits
  // a pixel the rows need no padding, which is why y * client.right + x finds a pixel below.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // The control paints itself into the bitmap on request, so the dialog need not be on screen.
  // PRF_ERASEBKGND asks for the ground as well: a new DIB section is all zeros, and pixels left
  // that way would count as ink on any ground but black.
  SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
  // directly.
  GdiFlush();
  // A COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there. RGB(240, 200, 16)
  // is 0x10C8F0 as a COLORREF and 0xF0C810 as a pixel, so the channels are put together anew.
  const DWORD groundBits = (GetRValue(ground) << 16) | (GetGValue(ground) << 8) | GetBValue(ground);
  // The box starts inside out, so the first ink pixel sets all four sides. If nothing is drawn it
  // stays so and the width comes out negative, which the caller's ASSERT_GT catches.
  RECT ink{client.right, client.bottom, 0, 0};
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      if ((pixels[y * client.right + x] & 0xFFFFFF) == groundBits) continue;
      // Right and bottom are exclusive: a single pixel at (5, 3) gives 5, 3, 6, 4 and so a box of
      // 1 by 1.
      ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
             std::max<LONG>(ink.bottom, y + 1)};
    }
  }
  // A bitmap must be out of its device context before it is deleted. The pixels belong to the
  // bitmap, so they may not be read after this point.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return {ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top};
}

TEST(Win32QueryDialog, ControlsFollowTheirAnchorsWhenTheCallerResizesTheDialog) {
  Win32QueryDialog dialog(nullptr);
  const struct {
    int width, height;
    ControlRect prompt, left, right, cancel;
  } cases[] = {
      // As designed.
      {179, 116, {8, 8, 161, 33}, {8, 54, 75, 25}, {96, 54, 75, 25}, {8, 86, 163, 25}},
      // The upper buttons keep to their edges (and their centres to the height); the prompt
      // and Cancel stretch in width, Cancel keeps its distance to the bottom.
      {279, 156, {8, 8, 261, 33}, {8, 77, 75, 25}, {196, 77, 75, 25}, {8, 126, 263, 25}},
      {179, 116, {8, 8, 161, 33}, {8, 54, 75, 25}, {96, 54, 75, 25}, {8, 86, 163, 25}},
  };
  // One dialog goes through all the sizes in order, and the last case returns to the first, so
  // rounding that piled up from one resize to the next would show. In the second case the upper
  // buttons' centre moves from 66.5 of 116 to 89.5 of 156, about 57 % of the height both times,
  // while Cancel stays 5 pixels above the bottom.
  for (const auto& c : cases) {
    dialog.SetClientSize(c.width, c.height);
    EXPECT_EQ(dialog.ClientWidth(), c.width);
    EXPECT_EQ(dialog.ClientHeight(), c.height);
    EXPECT_EQ(RectInClient(Item(dialog, Win32QueryDialog::kPromptId)), c.prompt) << c.width;
    EXPECT_EQ(RectInClient(Item(dialog, Win32QueryDialog::kLeftId)), c.left) << c.width;
    EXPECT_EQ(RectInClient(Item(dialog, Win32QueryDialog::kRightId)), c.right) << c.width;
    EXPECT_EQ(RectInClient(Item(dialog, IDCANCEL)), c.cancel) << c.width;
  }
}

TEST(Win32QueryDialog, PromptIsWrappedAtWordsAndCentredBothWays) {
  Win32QueryDialog dialog(nullptr);
  const HWND prompt = Item(dialog, Win32QueryDialog::kPromptId);
  const struct {
    const char* text;
    bool twoLines;
  } cases[] = {{"Quit?", false}, {"Leave the simulation and keep its state?", true}};
  for (const auto& c : cases) {
    dialog.SetPrompt(c.text);
    const ControlRect ink = InkOf(prompt, GetSysColor(COLOR_BTNFACE));
    ASSERT_GT(ink.Width, 0) << c.text;
    // The ink's sides stand as far from the label's as the letters' own bearings allow.
    EXPECT_NEAR(ink.Left, 161 - (ink.Left + ink.Width), 2) << c.text;
    // The gap above the ink is compared with the gap below it in the 33-pixel label: ink from 9 to
    // 24 leaves 9 on both sides. The tolerance is wider than for the sides because letters fill
    // their line unevenly in height.
    EXPECT_NEAR(ink.Top, 33 - (ink.Top + ink.Height), 4) << c.text;
    EXPECT_EQ(ink.Height > 16, c.twoLines) << c.text;  // a line of the 13-pixel font is 15 or 16
  }
}

TEST(Win32QueryDialog, IsAFixedDialogWithItsCaptionPlaceAndFonts) {
  Win32MainWindow owner;
  Win32QueryDialog dialog(owner.Handle());
  const LONG style = GetWindowLongA(dialog.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), owner.Handle());
  EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
  char caption[32] = {};
  GetWindowTextA(dialog.Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "ZARN Query");
  EXPECT_EQ(dialog.Left(), 1101);
  EXPECT_EQ(dialog.Top(), 409);

  // With an empty face name the comparison in the loop could pass for a control that has no named
  // font either.
  ASSERT_FALSE(DialogFontFace().empty());
  // The first pair fixes the element type as a pair of ints; the bare braces after it are
  // converted to that type.
  for (const auto& [id, height] : {std::pair{int{Win32QueryDialog::kPromptId}, -13},
                                   {int{Win32QueryDialog::kLeftId}, -11}, {IDCANCEL, -11}}) {
    const LOGFONTA font = FontOf(Item(dialog, id));
    // A negative lfHeight asks for a character height in pixels without the internal leading, so
    // -13 is the 13-pixel font.
    EXPECT_EQ(font.lfHeight, height) << id;
    EXPECT_EQ(DialogFontFace(), font.lfFaceName) << id;
  }
}

TEST(Win32QueryDialog, AnswersForTheButtonThatClosedIt) {
  struct Case {
    const char* what;
    std::vector<ModalScript::Step> steps;
    int result;
  };
  Win32MainWindow owner;
  Win32QueryDialog dialog(owner.Handle());
  dialog.SetPrompt("Leave the simulation?");
  dialog.SetLeftCaption("Yes");
  dialog.SetRightCaption("No");
  const HWND left = Item(dialog, Win32QueryDialog::kLeftId);
  const HWND right = Item(dialog, Win32QueryDialog::kRightId);
  // The result goes with the button's place: left gives mrOk and right mrYes, here captioned Yes
  // and No. Tab runs from left to right to Cancel and round again. The click steps capture by
  // reference and look up their points only when they run, inside ShowModal.
  const Case cases[] = {
      {"Enter on the left button", {Key(VK_RETURN)}, mrOk},
      {"Tab, Enter", {Key(VK_TAB), Key(VK_RETURN)}, mrYes},
      {"Tab, Space", {Key(VK_TAB), Key(VK_SPACE)}, mrYes},
      {"Tab, Tab, Enter on Cancel", {Key(VK_TAB), Key(VK_TAB), Key(VK_RETURN)}, mrCancel},
      {"Tab three times comes back to the left", {Key(VK_TAB), Key(VK_TAB), Key(VK_TAB), Key(VK_RETURN)}, mrOk},
      {"Shift+Tab goes back from the left to Cancel", {Key(VK_TAB, VK_SHIFT), Key(VK_SPACE)}, mrCancel},
      {"Escape", {Key(VK_ESCAPE)}, mrCancel},
      {"Escape on the right button", {Key(VK_TAB), Key(VK_ESCAPE)}, mrCancel},
      {"Alt with a character changes nothing", {Key('N', VK_MENU), Key(VK_RETURN)}, mrOk},
      {"a click on the right button", {[&] { Click(right); }}, mrYes},
      {"a click on the close box", {[&] { ClickAt(FramePoint(dialog.Handle(), HTCLOSE)); }}, mrCancel},
  };
  for (const Case& c : cases) {
    HWND focusAtOpening = nullptr;
    // This step goes in front of the case's own, so the focus is noted before any key can move it.
    std::vector<ModalScript::Step> steps{[&] { focusAtOpening = GetFocus(); }};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    // The script has to exist before ShowModal, which does not return until the dialog is closed.
    ModalScript script(dialog.Handle(), steps);
    EXPECT_EQ(dialog.ShowModal(), c.result) << c.what;
    // A dialog that closed too early would leave steps over: "Tab, Tab, Enter on Cancel" makes
    // four with the focus step, and fewer would have run if a Tab had closed it.
    EXPECT_EQ(script.StepsRun(), script.Steps()) << c.what;
    EXPECT_FALSE(script.ClosedByForce()) << c.what;
    EXPECT_FALSE(IsWindowVisible(dialog.Handle())) << c.what;
    EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << c.what;
    // The same dialog is opened again for each case, so the focus must return to the left button
    // even after a case that ended on Cancel.
    EXPECT_EQ(focusAtOpening, left) << c.what;
  }
}

}  // namespace
