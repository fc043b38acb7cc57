// The launcher's real main window as a Windows screen reader sees it: every entry a button
// named by title and code with its state and place, its default action doing what a press
// does, and the focus shared with the keyboard and told as it moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AccessibleReader.h"
#include "FakeApplication.h"
#include "FakeProgramStarter.h"
#include "FakeSpeaker.h"
#include "TempFolder.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"
#include "menu/Catalogue.h"
#include "menu/MainForm.h"
#include "menu/MenuData.h"
#include "platform/win32/file/Win32FileSystem.h"
#include "platform/win32/ui/Win32AccessibleScreen.h"
#include "platform/win32/ui/Win32MainWindow.h"

namespace {

using namespace zarn;

const std::string Tarnby = "Tarnby (North Fells), 1957, TB57";
const std::string Carrowby = "Carrowby, 1951, CY51";

class LauncherAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWin32Accessibility();
    InstallApplication(&app);
    InstallBeeper(&beeper);
    InstallProgramStarter(&starter);
    InstallFileSystem(&files);
    ProgramName = "POMERAL";
    ProgramDir = folder.Dir();
    MenuUnitStart();
    folder.Write("TB57.EXE", "");
    LoadProgramFolder(ProgramDir);
    BuildCatalogue();
    MainForm = std::make_unique<TMainForm>(window);
    window.SetEvents(MainForm.get());
    MainForm->FormCreate([](const std::string&) { return true; });
    window.SetVisible(true);
    window.SetFocus();
    reader = std::make_unique<AccessibleReader>(window.Handle());
    reader->Pump();
  }
  void TearDown() override {
    reader.reset();
    window.SetEvents(nullptr);
    MainForm.reset();
    MenuUnitEnd();
    InstallFileSystem(nullptr);
    InstallProgramStarter(nullptr);
    InstallBeeper(nullptr);
    InstallApplication(nullptr);
    InstallAccessibilityBridge(nullptr);
  }

  void Key(WPARAM key) {
    SendMessageA(window.Handle(), WM_KEYDOWN, key, 1);
    reader->Pump();
  }

  TempFolder folder;
  FakeApplication app;
  FakeBeeper beeper;
  FakeProgramStarter starter;
  Win32FileSystem files;
  Win32MainWindow window;
  std::unique_ptr<AccessibleReader> reader;
};

TEST_F(LauncherAccessibility, EveryEntryIsAButtonNamedByTitleAndCodeWithItsStateAndPlace) {
  ASSERT_EQ(reader->Found(), S_OK);
  const AccessibleReader::Child client = reader->Read(CHILDID_SELF);
  EXPECT_EQ(client.Name, " ZARN: Windows menu \xC2\xA9 2026 ZARN");  // the caption, in UTF-8 here
  EXPECT_TRUE(client.State & STATE_SYSTEM_FOCUSED);

  const auto children = reader->Children();
  ASSERT_EQ(children.size(), 2u + 48u);  // the screen's text, the announcement, the menu's entries
  EXPECT_EQ(children[0].Role, ROLE_SYSTEM_TEXT);
  EXPECT_NE(children[0].Value.find("Tarnby (North Fells), 1957"), std::string::npos);
  int buttons = 0;
  for (const auto& c : children) {
    if (c.Role != ROLE_SYSTEM_PUSHBUTTON) continue;
    SCOPED_TRACE(c.Name);
    ++buttons;
    EXPECT_TRUE(c.Description == "installed" || c.Description == "not installed");
    EXPECT_EQ(c.Action, "Press");
    EXPECT_TRUE(c.State & STATE_SYSTEM_FOCUSABLE);
    EXPECT_FALSE(c.State & STATE_SYSTEM_FOCUSED);  // nothing has the focus before the first key
    EXPECT_GT(c.Location.right, c.Location.left);
  }
  EXPECT_EQ(buttons, 38);
  const struct {
    const std::string& Name;
    const char* Description;
  } cases[] = {{Tarnby, "installed"}, {Carrowby, "not installed"}};
  for (const auto& c : cases) {
    const LONG id = reader->Find(c.Name);
    ASSERT_GT(id, 2) << c.Name;
    EXPECT_EQ(reader->Read(id).Description, c.Description);
    EXPECT_EQ(reader->Read(id).Role, ROLE_SYSTEM_PUSHBUTTON);
  }
  EXPECT_EQ(reader->Find("Regional Control Operations"), 3);  // a heading, not a button
  EXPECT_EQ(reader->Read(3).Role, ROLE_SYSTEM_STATICTEXT);

  // The entry's place is where a mouse press on it lands: the middle of it is found there,
  // and a click there starts its program.
  const RECT at = reader->Read(reader->Find(Tarnby)).Location;
  POINT middle{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
  VARIANT hit;
  VariantInit(&hit);
  ASSERT_EQ(reader->Client()->accHitTest(middle.x, middle.y, &hit), S_OK);
  EXPECT_EQ(hit.lVal, reader->Find(Tarnby));
  ScreenToClient(window.Handle(), &middle);
  SendMessageA(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
  ASSERT_EQ(starter.Calls.size(), 1u);
  EXPECT_EQ(starter.Calls[0].File, "TB57.exe");
}

TEST_F(LauncherAccessibility, TheDefaultActionStartsTheProgramAsAPressDoes) {
  starter.Result = 42;
  ASSERT_EQ(reader->Press(reader->Find(Tarnby)), S_OK);
  EXPECT_TRUE(starter.Calls.empty());  // answered at once; the press runs from the messages
  reader->Pump();
  ASSERT_EQ(starter.Calls.size(), 1u);
  EXPECT_EQ(starter.Calls[0].File, "TB57.exe");
  EXPECT_TRUE(app.TerminateRequested);
  // A heading has no action.
  EXPECT_EQ(reader->Press(3), DISP_E_MEMBERNOTFOUND);
}

TEST_F(LauncherAccessibility, AMissingProgramsScreenIsReadOutAndItsOneButtonReturns) {
  starter.Result = 2;  // not found
  ASSERT_EQ(reader->Press(reader->Find(Carrowby)), S_OK);
  reader->Pump();
  ASSERT_EQ(MenuMode, MenuModeMissingProgram);
  const auto children = reader->Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_NE(children[1].Name.find("CY51.EXE could not be found."), std::string::npos) << children[1].Name;
  EXPECT_EQ(children[2].Name, "Continue");
  bool read = false;
  for (const auto& e : reader->Events)
    read |= e.Kind == EVENT_OBJECT_NAMECHANGE && e.Child == 2 && e.Name.find("CY51.EXE could not be found.") != std::string::npos;
  EXPECT_TRUE(read) << "no name change told for the announcement";

  ASSERT_EQ(reader->Press(3), S_OK);
  reader->Pump();
  EXPECT_EQ(MenuMode, 0);
  EXPECT_EQ(reader->Children().size(), 50u);
}

TEST_F(LauncherAccessibility, TheFocusFollowsTheKeyboardAndIsTold) {
  EXPECT_EQ(reader->Focused(), CHILDID_SELF);
  Key(VK_HOME);
  const LONG first = reader->Focused();
  ASSERT_GT(first, 2);
  EXPECT_TRUE(reader->Read(first).State & STATE_SYSTEM_FOCUSED);
  Key(VK_DOWN);
  const LONG second = reader->Focused();
  EXPECT_NE(second, first);
  EXPECT_FALSE(reader->Read(first).State & STATE_SYSTEM_FOCUSED);
  std::vector<LONG> told;
  for (const auto& e : reader->Events)
    if (e.Kind == EVENT_OBJECT_FOCUS) told.push_back(e.Child);
  EXPECT_EQ(told, (std::vector<LONG>{first, second}));

  // The reader moves the focus; the keyboard acts on it.
  const LONG tarnby = reader->Find(Tarnby);
  ASSERT_EQ(reader->TakeFocus(tarnby), S_OK);
  reader->Pump();
  EXPECT_EQ(reader->Focused(), tarnby);
  EXPECT_EQ(reader->Events.back().Kind, static_cast<DWORD>(EVENT_OBJECT_FOCUS));
  EXPECT_EQ(reader->Events.back().Name, Tarnby);
  Key(VK_RETURN);
  ASSERT_EQ(starter.Calls.size(), 1u);
  EXPECT_EQ(starter.Calls[0].File, "TB57.exe");
}

}  // namespace
