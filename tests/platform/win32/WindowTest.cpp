// The main window's size and placement, and the message form over it.
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32UserMsgDialog.h"

using namespace zarn;

namespace {

// Set while hidden, as at start-up; the window takes them when it is shown.
TEST(Win32MainWindow, ClientAreaAndPlaceAreExactlyWhatWasAskedFor) {
  Win32MainWindow window;
  window.SetClientWidth(1100);
  window.SetClientHeight(570);
  EXPECT_EQ(window.Canvas().BitmapWidth(), 1100);
  const SIZE frame = FrameSizeFor(1100, 570, GetWindowLongA(window.Handle(), GWL_STYLE), 0);
  EXPECT_EQ(window.Width(), frame.cx);
  EXPECT_EQ(window.Height(), frame.cy);
  window.SetLeft(100);
  window.SetTop(50);
  EXPECT_EQ(window.Left(), 100);
  EXPECT_EQ(window.Top(), 50);
  EXPECT_FALSE(window.Visible());

  window.SetVisible(true);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, 1100);
  EXPECT_EQ(client.bottom, 570);
  RECT outer{};
  GetWindowRect(window.Handle(), &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, frame.cx);

  // Once shown, changes reach the window at once.
  window.SetClientHeight(400);
  window.SetLeft(120);
  GetClientRect(window.Handle(), &client);
  GetWindowRect(window.Handle(), &outer);
  EXPECT_EQ(client.bottom, 400);
  EXPECT_EQ(outer.left, 120);
  EXPECT_EQ(outer.top, 50);
}

TEST(Win32MainWindow, HasNoMaximiseBoxAndNoSizingFrame) {
  Win32MainWindow window;
  const LONG style = GetWindowLongA(window.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

class TypedKeys final : public FormEvents {
 public:
  std::string keys;
  void FormPaint() override {}
  void FormMouseDown(int, int, int) override {}
  void FormKeyPress(char key) override { keys += key; }
};

// Wine's code page in the tests is Windows-1252 itself, so the characters pass unchanged.
TEST(Win32MainWindow, PassesTypedCharactersToItsOwner) {
  Win32MainWindow window;
  TypedKeys typed;
  window.SetEvents(&typed);
  for (const WPARAM code : {WPARAM{'u'}, WPARAM{'1'}, WPARAM{13}, WPARAM{27}, WPARAM{8}, WPARAM{0xE9}})
    SendMessageA(window.Handle(), WM_CHAR, code, 0);
  EXPECT_EQ(typed.keys, "u1\r\x1b\b\xe9");
  window.SetEvents(nullptr);
  SendMessageA(window.Handle(), WM_CHAR, 'x', 0);
  EXPECT_EQ(typed.keys.size(), 6u);
}

TEST(Win32MainWindow, AsksBeforeItClosesAtTheUsersRequest) {
  Win32MainWindow window;
  window.SetVisible(true);
  int closed = 0;
  bool answer = false;
  window.SetOnClose([&] { ++closed; });
  window.SetCloseQuery([&] { return answer; });
  SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(window.Visible());
  answer = true;
  SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window.Visible());
}

// The caption is Windows-1252 whatever the code page; the suffix holds what that lacks. The
// window text is read as the frame draws it: the window is an ANSI one, whose WM_GETTEXT
// answers in the code page.
TEST(Win32MainWindow, CaptionIsWindows1252AndItsSuffixIsUnicode) {
  Win32MainWindow window;
  window.SetCaption(" ZARN: Windows menu \xA9 2026 ZARN");
  window.SetCaptionSuffix(L" \u2014 C:\\\u4e2d\u6587\\");
  wchar_t caption[64] = {};
  InternalGetWindowText(window.Handle(), caption, 64);
  EXPECT_STREQ(caption, L" ZARN: Windows menu \u00A9 2026 ZARN \u2014 C:\\\u4e2d\u6587\\");
  window.SetCaption("\x80");
  InternalGetWindowText(window.Handle(), caption, 64);
  EXPECT_STREQ(caption, L"\u20AC \u2014 C:\\\u4e2d\u6587\\");
}

TEST(Win32UserMsgDialog, TakesItsTextsAndPlaceBeforeItShows) {
  Win32MainWindow owner;
  Win32UserMsgDialog form(owner.Handle());
  form.SetCaption("Caption");
  form.SetTitle("Title");
  form.SetMessageText("one\ntwo\r\nthree\rfour");
  form.SetLeft(30);
  form.SetTop(40);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 285);
  EXPECT_EQ(client.bottom, 213);
  char caption[32] = {};
  GetWindowTextA(form.Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Caption");
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), owner.Handle());
}

TEST(Win32UserMsgDialog, ShowsModallyUntilClosedAndGivesTheOwnerBack) {
  Win32MainWindow owner;
  Win32UserMsgDialog form(owner.Handle());
  // Escape's IDCANCEL is ignored (there is no cancel button); the close button ends the form.
  PostMessageA(form.Handle(), WM_COMMAND, IDCANCEL, 0);
  PostMessageA(form.Handle(), WM_COMMAND, 100, 0);
  form.ShowModal();
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST(MemoText, EveryKindOfLineEndBecomesCarriageReturnLineFeed) {
  EXPECT_EQ(MemoText("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(MemoText("\r\n\r\n"), "\r\n\r\n");
  EXPECT_EQ(MemoText("\n\r"), "\r\n\r\n");
}

}  // namespace
