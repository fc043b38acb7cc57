// What a screen reader is told about the cell screen: the text mirrored from the system
// object's output, the announcements of the status lines, the named areas and the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SystemFixture.h"
#include "framework/AccessibleScreen.h"

using namespace zarn;

namespace {

struct RecordingListener : zarn::AccessibleScreenListener {
  int FlushesWanted = 0;
  std::vector<std::pair<int, int>> Changed;
  int AreaChanges = 0;
  std::vector<int> Focus;
  std::vector<std::string> Announced;
  bool Gone = false;
  void FlushWanted() override { ++FlushesWanted; }
  void RowsChanged(int first, int last) override { Changed.emplace_back(first, last); }
  void AreasChanged() override { ++AreaChanges; }
  void FocusChanged(int area) override { Focus.push_back(area); }
  void Announce(const std::string& text) override { Announced.push_back(text); }
  void ScreenGone() override { Gone = true; }
};

class AccessibleScreenTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    screen().Flush();  // what the set-up wrote is no news
    screen().SetListener(&listener);
  }
  void TearDown() override {
    screen().SetListener(nullptr);
    SystemFixture::TearDown();
  }
  zarn::AccessibleScreen& screen() { return system->Accessible(); }
  RecordingListener listener;
};

TEST_F(AccessibleScreenTest, TheTextWrittenOnTheScreenIsMirroredCellForCell) {
  system->WriteAt(3, 2, "Down main");
  system->WriteAt(8, 2, "line");  // over the end of what was there
  system->WriteAt(105, 4, "wrapped text");  // runs on at the start of the next row
  system->WriteAt(1, 27, "Status");
  system->WriteAt(1, 28, "Message");
  EXPECT_EQ(screen().Row(2), "  Down line");
  EXPECT_EQ(screen().Row(4), std::string(104, ' ') + "wrappe");
  EXPECT_EQ(screen().Row(5), "d text");
  EXPECT_EQ(screen().Row(27), "Status");
  EXPECT_EQ(screen().Text(27, 30), "Status\nMessage");
  EXPECT_EQ(screen().Text(1, 3), "  Down line");  // the empty first row is left out

  system->ClearRow(2);
  system->ClearStatusLine(0);
  EXPECT_EQ(screen().Row(2), "");
  EXPECT_EQ(screen().Row(27), "");
  system->ClearScreen();
  EXPECT_EQ(screen().Text(), "");
}

TEST_F(AccessibleScreenTest, AStatusMessageIsAnnouncedOnceWhenFlushed) {
  system->WriteAt(1, 5, "Board");
  system->WriteAt(1, 28, "Train ");
  system->WriteText("late");
  EXPECT_EQ(listener.FlushesWanted, 1);  // one flush for the whole burst
  EXPECT_TRUE(listener.Announced.empty());
  screen().Flush();
  EXPECT_EQ(listener.Changed, (std::vector<std::pair<int, int>>{{5, 28}}));
  EXPECT_EQ(listener.Announced, std::vector<std::string>{"Train late"});

  // Redrawn, cleared, or flushed again without a change: nothing more is read.
  system->RedrawStatusLines();
  screen().Flush();
  system->ClearRow(28);
  screen().Flush();
  EXPECT_EQ(listener.Announced.size(), 1u);
  // The same message again is news again.
  system->WriteAt(1, 28, "  Train late");
  screen().Flush();
  EXPECT_EQ(listener.Announced, (std::vector<std::string>{"Train late", "Train late"}));
}

TEST_F(AccessibleScreenTest, ShowStatusMessageIsReadDuringItsWait) {
  app.OnProcess = [&] { screen().Flush(); };  // the platform flushes from the event loop
  system->ShowStatusMessage("Points failed");
  app.OnProcess = nullptr;
  EXPECT_EQ(listener.Announced, std::vector<std::string>{"Points failed"});
  EXPECT_EQ(screen().Row(28), "");
}

TEST_F(AccessibleScreenTest, AreasTheirFocusAndWhereTheyArePressed) {
  std::vector<zarn::AccessibleArea> areas(2);
  areas[0].Name = "Start";
  areas[0].First = {3, 4};
  areas[0].Last = {9, 4};
  areas[1].Role = zarn::AreaRole::Region;
  areas[1].Name = "Board";
  areas[1].First = {2, 6};
  areas[1].Last = {5, 7};
  screen().SetAreas(areas);
  screen().SetAreas(areas);  // the same again: nobody is told
  EXPECT_EQ(listener.AreaChanges, 1);
  EXPECT_EQ(screen().AreaAt({9, 4}), 0);
  EXPECT_EQ(screen().AreaAt({10, 4}), -1);
  EXPECT_EQ(screen().AreaAt({5, 7}), 1);

  // The press lands in the area's first cell, as the system object reads the pixels.
  EXPECT_EQ(system->PixelToCell(screen().PressPoint(areas[0])), (TCell{3, 4}));
  const auto r = screen().Pixels(areas[1]);
  EXPECT_EQ(system->PixelToCell({r.Left + 1, r.Top}), (TCell{2, 6}));
  EXPECT_EQ(system->PixelToCell({r.Left + r.Width, r.Top + r.Height - 1}), (TCell{5, 7}));

  system->WriteAt(2, 6, "ABCDEFG");
  system->WriteAt(2, 7, "HI");
  EXPECT_EQ(screen().AreaText(areas[1]), "ABCD\nHI");

  for (int focus : {1, 1, 7, -1, 0}) screen().SetFocus(focus);
  EXPECT_EQ(listener.Focus, (std::vector<int>{1, -1, 0}));  // out of range is none
  listener.Focus.clear();
  int pressed = 0;
  areas[0].Press = [&] { ++pressed; };
  screen().SetAreas({areas[0]});  // the focus stays on the area that is left, told again
  EXPECT_EQ(listener.Focus.back(), 0);
  EXPECT_TRUE(screen().RunPress(0));
  EXPECT_FALSE(screen().RunPress(1));
  EXPECT_EQ(pressed, 1);
  screen().SetFocus(0);
  std::vector<int> requests;
  screen().RequestFocus(5);  // no such area: nobody is asked
  screen().SetFocusRequestHandler([&](int area) { requests.push_back(area); });
  screen().RequestFocus(0);
  screen().SetFocusRequestHandler(nullptr);
  EXPECT_EQ(requests, std::vector<int>{0});
  screen().SetAreas({});
  EXPECT_EQ(screen().Focus(), -1);
  EXPECT_EQ(listener.Focus.back(), -1);
}

zarn::AccessibleScreen* Offered = nullptr;
void RecordOffer(Form&, zarn::AccessibleScreen& screen) { Offered = &screen; }

TEST_F(AccessibleScreenTest, TheBridgeIsOfferedEachNewScreenAndToldWhenItGoes) {
  zarn::InstallAccessibilityBridge(RecordOffer);
  auto other = std::make_unique<TSystem>(form, 0, 0, 4, 80, 25, false, false, false);
  zarn::InstallAccessibilityBridge(nullptr);
  EXPECT_EQ(Offered, &other->Accessible());
  EXPECT_EQ(other->Accessible().Rows(), 25);
  RecordingListener otherListener;
  other->Accessible().SetListener(&otherListener);
  other.reset();
  EXPECT_TRUE(otherListener.Gone);
}

}  // namespace
