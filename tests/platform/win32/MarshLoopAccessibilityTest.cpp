// A simulation's cell screen on the real main window as a Windows screen reader sees it, with
// Marsh Loop's named buttons and board: the rows as text, a button's default action landing
// a press on its control, the focus told, and a status message read out as it appears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AccessibleReader.h"
#include "FakeApplication.h"
#include "LoopAccess.h"
#include "LoopLine.h"
#include "LoopScreen.h"
#include "framework/AccessibleScreen.h"
#include "framework/System.h"
#include "platform/win32/ui/Win32AccessibleScreen.h"
#include "platform/win32/ui/Win32MainWindow.h"

namespace {

using namespace zarn;

class MarshLoopAccessibility : public ::testing::Test, public FormEvents {
 protected:
  void SetUp() override {
    InstallWin32Accessibility();
    InstallApplication(&app);
    system = std::make_unique<TSystem>(window, 0, 0, marsh::kTicksPerMinute, 110, 30, false, false, false);
    TheSystem = system.get();
    system->ResetSystem();
    system->SetCellFont(12);
    game = std::make_unique<marsh::LoopLine>(*system);
    game->NewGame();
    window.SetEvents(this);
    window.SetVisible(true);
    window.SetFocus();
    marsh::DrawScreen(*game, state);
    marsh::NameScreen(*game, state);
    reader = std::make_unique<AccessibleReader>(window.Handle());
    // A wait for the player's acknowledgement handles the window's messages, as the program's does.
    app.OnProcess = [this] { reader->Pump(); };
    reader->Pump();
    reader->Events.clear();
  }
  void TearDown() override {
    app.OnProcess = nullptr;
    reader.reset();
    window.SetEvents(nullptr);
    game.reset();
    TheSystem = nullptr;
    system.reset();
    InstallApplication(nullptr);
    InstallAccessibilityBridge(nullptr);
  }

  void FormPaint() override {}
  void FormMouseDown(int, int x, int y) override { presses.push_back(system->PixelToCell({x, y})); }

  const AccessibleArea& AreaOf(LONG child) const { return system->Accessible().Areas().at(child - 3); }

  FakeApplication app;
  Win32MainWindow window;
  std::unique_ptr<TSystem> system;
  std::unique_ptr<marsh::LoopLine> game;
  marsh::ScreenState state;
  std::unique_ptr<AccessibleReader> reader;
  std::vector<TCell> presses;
};

TEST_F(MarshLoopAccessibility, TheRowsReadAsTextAndTheButtonsAndBoardAreNamed) {
  ASSERT_EQ(reader->Found(), S_OK);
  const auto children = reader->Children();
  ASSERT_GT(children.size(), 3u);
  EXPECT_EQ(children[0].Role, ROLE_SYSTEM_TEXT);
  EXPECT_NE(children[0].Value.find("Train  Kind       From       To         Leaves  Arrives  Now\n"), std::string::npos);
  int buttons = 0;
  for (std::size_t i = 2; i < children.size(); ++i) {
    SCOPED_TRACE(children[i].Name);
    EXPECT_FALSE(children[i].Name.empty());
    if (children[i].Role == ROLE_SYSTEM_PUSHBUTTON) {
      ++buttons;
      EXPECT_EQ(children[i].Action, "Press");
    }
  }
  EXPECT_EQ(buttons, 8 + 2 + 2 + marsh::kButtonCount);  // signals, points, platforms, buttons
  const AccessibleReader::Child& board = children.back();
  EXPECT_EQ(board.Role, ROLE_SYSTEM_GROUPING);
  EXPECT_EQ(board.Value.rfind("Train  Kind       From       To         Leaves  Arrives  Now\n", 0), 0u);
  EXPECT_EQ(reader->Read(reader->Find("Westby starting signal")).Description, "at danger");
}

// The press lands where the mouse would: on the area's own control.
TEST_F(MarshLoopAccessibility, AButtonsDefaultActionPressesItsControl) {
  for (const char* name : {"Westby starting signal", "Westby platform", "PAUSE"}) {
    SCOPED_TRACE(name);
    presses.clear();
    const LONG id = reader->Find(name);
    ASSERT_GT(id, 2);
    ASSERT_EQ(reader->Press(id), S_OK);
    reader->Pump();
    ASSERT_EQ(presses.size(), 1u);
    const std::optional<marsh::Control> pressed = marsh::ControlAt(presses[0]);
    const std::optional<marsh::Control> named = marsh::ControlAt(AreaOf(id).Last);
    ASSERT_TRUE(pressed && named);
    EXPECT_EQ(pressed->kind, named->kind);
    EXPECT_EQ(pressed->index, named->index);
  }
}

TEST_F(MarshLoopAccessibility, AFocusRequestMovesTheFocusAndIsTold) {
  const LONG id = reader->Find("PAUSE");
  ASSERT_EQ(reader->TakeFocus(id), S_OK);
  reader->Pump();
  EXPECT_EQ(reader->Focused(), id);
  EXPECT_TRUE(reader->Read(id).State & STATE_SYSTEM_FOCUSED);
  ASSERT_FALSE(reader->Events.empty());
  EXPECT_EQ(reader->Events.back().Kind, static_cast<DWORD>(EVENT_OBJECT_FOCUS));
  EXPECT_EQ(reader->Events.back().Child, id);
}

// Told as a name change and a live region's change of the announcement, while it stands.
TEST_F(MarshLoopAccessibility, AStatusMessageIsReadOutAsItAppears) {
  const std::function<void(const std::string&)> shows[] = {
      [this](const std::string& text) { system->ShowStatusMessage(text); },
      [this](const std::string& text) {
        system->ShowTimedStatusMessage(text, 3000);
        reader->Pump();
      },
  };
  for (const auto& show : shows) {
    reader->Pump();  // the blanked row is flushed, as the program's loop does after a message
    reader->Events.clear();
    show(" The game is paused: press GO ON first.");
    std::vector<DWORD> told;
    for (const auto& e : reader->Events)
      if (e.Child == 2 && e.Name.find("The game is paused: press GO ON first.") != std::string::npos)
        told.push_back(e.Kind);
    EXPECT_EQ(told, (std::vector<DWORD>{EVENT_OBJECT_NAMECHANGE, kEventLiveRegionChanged}));
    EXPECT_EQ(reader->Read(2).Role, ROLE_SYSTEM_STATUSBAR);
  }
}

}  // namespace
