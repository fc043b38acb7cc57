// The list form on the Windows API: its layout at 96 dpi and how it follows its size, its
// least width, its listing, and the ways it closes (and the key that must not close it).
#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <utility>

#include "FormLayout.h"
#include "ModalScript.h"
#include "dialogs/ModalResult.h"
#include "framework/Types.h"
#include "platform/win32/ui/Win32DialogFont.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32ZarnListForm.h"

using namespace zarn;

namespace {

HWND Item(const Win32ZarnListForm& form, int id) { return GetDlgItem(form.Handle(), id); }
int FrameWidth(const Win32ZarnListForm& form) { return form.Frame().right - form.Frame().left; }

TEST(Win32ZarnListForm, StripAndListingFollowTheFormsSize) {
  Win32ZarnListForm form(nullptr);
  const struct {
    int width, height;
    ControlRect strip, listing;
  } cases[] = {
      {657, 546, {0, 41, 656, 25}, {0, 64, 657, 482}},  // as designed
      {757, 596, {0, 41, 756, 25}, {0, 64, 757, 532}},
      {400, 300, {0, 41, 399, 25}, {0, 64, 400, 236}},
  };
  // The listing takes all the height below 64, so 546 gives 482 and 300 gives 236. The strip stays
  // one pixel narrower than the client area and reaches down to 66, two pixels into the listing's
  // top. Only the button is the same at every size.
  for (const auto& c : cases) {
    form.ResizeClient(c.width, c.height);
    EXPECT_EQ(form.ClientSize().cx, c.width);
    EXPECT_EQ(form.ClientSize().cy, c.height);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(RectInClient(Item(form, IDCANCEL)), (ControlRect{81, 8, 100, 25})) << c.width;
    EXPECT_EQ(RectInClient(Item(form, Win32ZarnListForm::kStripId)), c.strip) << c.width;
    EXPECT_EQ(RectInClient(Item(form, Win32ZarnListForm::kListingId)), c.listing) << c.width;
  }
}

TEST(Win32ZarnListForm, IsASizeableToolWindowNeverNarrowerThan370) {
  Win32MainWindow owner;
  Win32ZarnListForm form(owner.Handle());
  const LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), owner.Handle());
  char caption[32] = {};
  GetWindowTextA(form.Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "ZARN");
  char button[32] = {};
  GetWindowTextA(Item(form, IDCANCEL), button, sizeof button);
  EXPECT_STREQ(button, "Close Window");

  // A caller's resize is held at the least width too.
  SetWindowPos(form.Handle(), nullptr, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The limit applies to the outer frame, not the client area. Asking for 200 gives 370, and
  // asking for 371 below is granted, which pins the least width to the pixel.
  EXPECT_EQ(FrameWidth(form), 370);
  SetWindowPos(form.Handle(), nullptr, 0, 0, 371, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(FrameWidth(form), 371);
}

TEST(Win32ZarnListForm, ListingIsReadOnlyGreyAndNeverWrapsItsLines) {
  Win32ZarnListForm form(nullptr);
  const HWND listing = Item(form, Win32ZarnListForm::kListingId);
  EXPECT_TRUE(GetWindowLongA(listing, GWL_STYLE) & ES_READONLY);
  // Without this style Tab never lands in the listing; it takes the focus only by a click, as the
  // closing test relies on.
  EXPECT_FALSE(GetWindowLongA(listing, GWL_STYLE) & WS_TABSTOP);
  // The text uses all three kinds of line end and has one line far too long for the listing's
  // width.
  form.SetListing("first\n" + std::string(400, 'x') + "\r\nthird\rfourth");
  // The count includes lines made by wrapping, so exactly four shows that the long line stayed
  // whole and that each line end broke the text once.
  EXPECT_EQ(SendMessageA(listing, EM_GETLINECOUNT, 0, 0), 4);
  CHARFORMAT2A format{};
  // The control tells the versions of this structure apart by its size, so it must be set before
  // the message is sent.
  format.cbSize = sizeof format;
  // From 0 to -1 selects the whole text, so the format read next speaks for all of it.
  SendMessageA(listing, EM_SETSEL, 0, -1);
  SendMessageA(listing, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  // A mask bit is set only where the attribute is the same throughout the selection, so this also
  // says that no part has another colour.
  EXPECT_TRUE(format.dwMask & CFM_COLOR);
  // With CFE_AUTOCOLOR set, the control would draw in the system's text colour and ignore
  // crTextColor.
  EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);
  EXPECT_EQ(format.crTextColor, clNormalText);
  // There are 1440 twips to the inch, so 11 pixels at 96 dpi make 165.
  EXPECT_EQ(format.yHeight, 11 * 1440 / 96);  // the form's font, in twips
  EXPECT_EQ(DialogFontFace(), format.szFaceName);
}

// The heading and the listing wear the screen font for a table, whenever the caller asks,
// and the form's own font again after; the listing stays grey and its lines whole.
TEST(Win32ZarnListForm, ATableIsListedInTheFixedPitchScreenFont) {
  Win32ZarnListForm form(nullptr);
  const HWND listing = Item(form, Win32ZarnListForm::kListingId);
  // Besides returning the face and height, each call checks again that the text is grey and still
  // two lines, so every change of font is tested for both.
  auto listed = [&] {
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    SendMessageA(listing, EM_SETSEL, 0, -1);
    SendMessageA(listing, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, clNormalText);
    EXPECT_EQ(SendMessageA(listing, EM_GETLINECOUNT, 0, 0), 2);
    return std::pair{std::string(format.szFaceName), format.yHeight};
  };
  form.SetListing("U11   Westby\r\nD21   Eastholm");
  form.SetFixedPitch(true);
  // 13 pixels make 195 twips, against 165 for the form's own font.
  EXPECT_EQ(listed(), (std::pair{std::string("ZARN"), LONG{13 * 1440 / 96}}));
  form.SetFixedPitch(false);
  EXPECT_EQ(listed(), (std::pair{DialogFontFace(), LONG{11 * 1440 / 96}}));
  form.SetFixedPitch(true);
  // The order is turned round here: the fixed pitch is already on when the text arrives, and the
  // new text must take the screen font too.
  form.SetListing("U12   Westby\nD22   Eastholm");
  EXPECT_EQ(listed(), (std::pair{std::string("ZARN"), LONG{13 * 1440 / 96}}));
}

// Its outer frame, for standing it over the game.
TEST(Win32ZarnListForm, ItsFrameIsPlacedAndMeasuredForCentring) {
  Win32ZarnListForm form(nullptr);
  // A negative place must be kept as it is, since a centred form may reach past the left edge of
  // the primary screen.
  form.SetLeft(-120);
  form.SetTop(345);
  EXPECT_EQ(form.Left(), -120);
  EXPECT_EQ(form.Top(), 345);
  EXPECT_EQ(form.Width(), FrameWidth(form));
  // The designed client area is 657 by 546, so an outer frame must be larger both ways.
  EXPECT_GT(form.Width(), 657);
  EXPECT_GT(form.Height(), 546);
}

TEST(Win32ZarnListForm, ClosesWithCancelByItsButtonEscapeOrTheCloseBoxOnly) {
  struct Case {
    const char* what;
    std::vector<ModalScript::Step> steps;
  };
  Win32MainWindow owner;
  Win32ZarnListForm form(owner.Handle());
  form.SetHeading("Trains due");
  form.SetListing("10:15 Marsh Loop\n10:40 Upper Siding");
  const HWND close = Item(form, IDCANCEL);
  const HWND listing = Item(form, Win32ZarnListForm::kListingId);
  // The step runs long after this call has returned, so it captures its parameters by value.
  auto focusIs = [](HWND expected, const char* where) {
    return [=] { EXPECT_EQ(GetFocus(), expected) << where; };
  };
  // Every way out gives mrCancel, so the table has no result column; what sets the cases apart is
  // which step closes the form.
  const Case cases[] = {
      {"Enter on Close Window", {Key(VK_RETURN)}},
      {"Space on Close Window", {Key(VK_SPACE)}},
      {"Escape", {Key(VK_ESCAPE)}},
      {"Tab keeps to Close Window, the only stop", {Key(VK_TAB), focusIs(close, "after Tab"), Key(VK_RETURN)}},
      // Without a default button, Enter in the listing has nothing to press.
      {"Enter in the listing closes nothing; Escape there does",
       {[&] { Click(listing); }, focusIs(listing, "after the click"), Key(VK_RETURN), Key(VK_ESCAPE)}},
      {"Alt with a character changes nothing", {Key('C', VK_MENU), Key(VK_ESCAPE)}},
      {"a click on the close box", {[&] { ClickAt(FramePoint(form.Handle(), HTCLOSE)); }}},
      {"dragging the right edge far to the left stops at 370",
       {[&] {
          // The form is a little over 657 wide, so 600 pixels to the left asks for far less than
          // 370. The edge is looked up when the step runs, with the form on screen. This case
          // stands last, so no other depends on the width it leaves.
          const POINT edge = FramePoint(form.Handle(), HTRIGHT);
          Drag(edge, POINT{edge.x - 600, edge.y});
        },
        [&] { EXPECT_EQ(FrameWidth(form), 370); }, Key(VK_ESCAPE)}},
  };
  for (const Case& c : cases) {
    std::vector<ModalScript::Step> steps{focusIs(close, "at opening")};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ModalScript script(form.Handle(), steps);
    EXPECT_EQ(form.ShowModal(), mrCancel) << c.what;
    // This is what catches a key that closes the form too soon. The listing case has five steps
    // with the opening check; if Enter closed the form there, Escape would never run and only four
    // would count.
    EXPECT_EQ(script.StepsRun(), script.Steps()) << c.what;
    EXPECT_FALSE(script.ClosedByForce()) << c.what;
    // The owner is disabled while the form is modal and must take input again once ShowModal
    // returns.
    EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << c.what;
  }
}

}  // namespace
