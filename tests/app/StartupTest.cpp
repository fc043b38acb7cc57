// The start-up sequence end to end on fakes: a program folder on disk, a recording window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"
#include "FakeApplication.h"
#include "FakeDialogs.h"
#include "FakeForm.h"
#include "FakeInstancePlatform.h"
#include "app/Startup.h"
#include "app/StartupPlatform.h"
#include "dialogs/UserMsg.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"
#include "menu/MainForm.h"

using namespace zarn;

namespace {

// Leaves a copy of itself behind, so that tests can look at the window after the run.
struct SnapshotForm : FakeForm {
  FakeForm* Snapshot = nullptr;
  // Runs when the owner destroys the form. Only the FakeForm part is copied, and Snapshot must
  // have been set by then, as CreateMainForm does.
  ~SnapshotForm() override { *Snapshot = *this; }
};

// Takes the operating system's place in RunPomeral. A test sets the path, font result, cell width
// and OnRun beforehand, and reads what was recorded once the run is over.
class FakePlatform : public StartupPlatform {
 public:
  FakeForm Last;  // the main window as it was when the run ended
  std::string Path;
  bool FontLoads = true;
  int CellWidth = 9;
  // Not an owner: the form goes to the caller of CreateMainForm. After the run this address may be
  // compared but not followed; Last is there for reading.
  FakeForm* Live = nullptr;
  bool ShownWhenRun = false;
  std::string Title;
  // The two owners are noted during the run because the dialogs no longer exist when it returns.
  Form* QueryOwnerWhenRun = nullptr;
  Form* BerthOwnerWhenRun = nullptr;

  std::string ExecutablePath() override { return Path; }
  std::optional<unsigned> KernelMajorVersion() override { return 6; }
  bool AddFontResource(const std::string&) override { return FontLoads; }
  void SetApplicationTitle(const std::string& title) override { Title = title; }
  // The cell size is set before the form is handed over, as the window is sized from it: 110
  // columns x 9 and 30 rows x 18 give 990 x 540.
  std::unique_ptr<Form> CreateMainForm() override {
    auto form = std::make_unique<SnapshotForm>();
    form->Snapshot = &Last;
    form->Canvas.CellWidth = CellWidth;
    form->Canvas.CellHeight = 18;
    Live = form.get();
    return form;
  }
  std::function<void()> OnRun;  // what arrives while the loop runs
  // Takes the place of the event loop but returns at once, so a run ends by itself. The state is
  // recorded before OnRun, which therefore cannot change what the tests see of it.
  void Run() override {
    ShownWhenRun = Live->IsVisible;
    // The cast holds only while the installed factory makes a FakeQueryDialog; a test that
    // installs another type must change this too.
    if (QueryDialog) QueryOwnerWhenRun = static_cast<FakeQueryDialog*>(QueryDialog)->Owner;
    if (BerthInput) BerthOwnerWhenRun = static_cast<FakeBerthInput*>(BerthInput)->Owner;
    if (OnRun) OnRun();
  }
};

// Records each message and returns from ShowModal at once, so that a fatal error does not wait for
// a click. Texts is static because the tests never hold the objects that the factory makes; it
// must be cleared wherever a count starts afresh.
struct MessageLog : TZARNUserMsg {
  static inline std::vector<std::string> Texts;
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  int Width() const override { return 285; }
  int Height() const override { return 213; }
  void SetCaption(const std::string&) override {}
  void SetTitle(const std::string&) override {}
  void SetMessageText(const std::string& text) override { Texts.push_back(text); }
  void ShowModal() override {}
};

}  // namespace

// The fakes are members, so they are still alive when TearDown takes them out of the global hooks.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    InstallUserMsgFactory([](Form&) { return std::make_unique<MessageLog>(); });
    MessageLog::Texts.clear();
    // The run derives both ProgramDir and ProgramName from this path: the file pomeral gives the
    // name POMERAL.
    platform.Path = folder.Dir() + "pomeral";
    folder.Write("pomeral", "");
  }
  void TearDown() override {
    QueryDialogFactory.Install(nullptr);
    BerthInputFactory.Install(nullptr);
    InstallUserMsgFactory(nullptr);
    // The hook is global and app dies with the fixture, so leaving it installed would hand the
    // next test a dangling pointer.
    InstallApplication(nullptr);
  }

  TempFolder folder;
  FakeApplication app;
  FakePlatform platform;
};

TEST_F(Startup, OpensTheSizedCentredWindowAndEndsNormally) {
  // The lower-case name must be found as well; the other tests write ZARN.TTF.
  folder.Write("zarn.ttf", "font");
  EXPECT_EQ(RunPomeral(platform), 0);
  EXPECT_TRUE(platform.ShownWhenRun);
  EXPECT_EQ(ProgramDir, folder.Dir());
  EXPECT_EQ(ProgramName, "POMERAL");
  EXPECT_EQ(platform.Title, "Windows ZARNulations: Program Menu");
  EXPECT_EQ(platform.Last.Caption, " ZARN: Windows menu \xA9 2026 ZARN");
  EXPECT_EQ(platform.Last.ClientWidth(), 110 * 9);
  EXPECT_EQ(platform.Last.ClientHeight(), 30 * 18);
  // Across, half of the spare width lies to the left, 465 pixels; down, only a quarter of the
  // spare height lies above, 135.
  EXPECT_EQ(platform.Last.Left(), (1920 - 990) / 2);
  EXPECT_EQ(platform.Last.Top(), (1080 - 540) / 4);
  EXPECT_TRUE(MessageLog::Texts.empty());
  EXPECT_EQ(TheSystem, nullptr);  // freed with the main form, not left pointing at it
}

// The window is 990 x 540. Where it fits the work area it is centred on the monitor; where it
// does not, it starts at the work area's edge in that direction, so that its title bar and
// first column are on the screen.
TEST_F(Startup, AWindowLargerThanTheWorkAreaStartsAtItsEdge) {
  folder.Write("ZARN.TTF", "font");
  // The last four numbers of a geometry are the work area's left, top, width and height; the first
  // row leaves them out. In the second row 990 x 540 fits 1000 x 560, so left is (1000 - 990) / 2
  // = 5 and top (700 - 540) / 4 = 40. In the third only the width fails: left is the edge, 0,
  // while top is still (768 - 540) / 4 = 57.
  const struct {
    const char* name;
    ScreenGeometry screen;
    int left, top;
  } cases[] = {
      {"work area not known", {1920, 1080, 1080, 1920, 1080}, 465, 135},
      {"fits the work area", {1000, 700, 700, 1000, 700, 0, 0, 1000, 560}, 5, 40},
      {"too wide", {960, 768, 768, 960, 768, 0, 0, 960, 740}, 0, 57},
      {"too high for the work area", {1000, 560, 560, 1000, 560, 0, 30, 1000, 530}, 5, 30},
      {"too wide and too high", {960, 500, 500, 960, 500, 40, 24, 920, 476}, 40, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.Geometry = c.screen;
    EXPECT_EQ(RunPomeral(platform), 0);
    EXPECT_EQ(platform.Last.Left(), c.left);
    EXPECT_EQ(platform.Last.Top(), c.top);
  }
}

TEST_F(Startup, TheQueryDialogAndBerthInputBelongToTheMainWindowWhileTheLoopRuns) {
  folder.Write("ZARN.TTF", "font");
  QueryDialogFactory.Install([](Form* owner) { return std::make_unique<FakeQueryDialog>(owner); });
  BerthInputFactory.Install([](Form* owner) { return std::make_unique<FakeBerthInput>(owner); });
  EXPECT_EQ(RunPomeral(platform), 0);
  // Two null pointers would satisfy the comparison below, so null is ruled out first.
  EXPECT_NE(platform.QueryOwnerWhenRun, nullptr);
  EXPECT_EQ(platform.QueryOwnerWhenRun, platform.Live);
  EXPECT_EQ(platform.BerthOwnerWhenRun, platform.Live);
  EXPECT_EQ(QueryDialog, nullptr);
  EXPECT_EQ(BerthInput, nullptr);
  EXPECT_EQ(FakeQueryDialog::Live, 0);
  EXPECT_EQ(FakeBerthInput::Live, 0);
}

TEST_F(Startup, FatalErrorsAreShownAndEndWithStatusOne) {
  const struct {
    const char* name;
    bool fontFile, fontLoads;
    int cellWidth;
    const char* message;
  } cases[] = {
      {"no font file", false, true, 9,
       "Unable to find font file ZARN.TTF\r\nPlease ensure it is present in\r\nthe program file's directory."},
      {"no cell", true, true, 0,
       "Windows has flushed the Font data\r\nPlease read the information in\r\nthe help file (Error mesaages)."},
      {"corrupt font", true, false, 9,
       "Windows has flushed the Font data\r\nPlease read the information in\r\nthe help file (Error mesaages)."},
  };
  for (const auto& c : cases) {
    // The folder is shared by the rows, so the file is taken away and written back only where a
    // row wants it. Removing a file that is not there is no error.
    std::filesystem::remove(folder.Dir() + "ZARN.TTF");
    if (c.fontFile) folder.Write("ZARN.TTF", "font");
    platform.FontLoads = c.fontLoads;
    platform.CellWidth = c.cellWidth;
    // Run must not be reached in these rows, so nothing else would set this back.
    platform.ShownWhenRun = false;
    MessageLog::Texts.clear();
    EXPECT_EQ(RunPomeral(platform), 1) << c.name;
    EXPECT_FALSE(platform.ShownWhenRun) << c.name;
    EXPECT_FALSE(platform.Last.IsVisible) << c.name;
    // An ASSERT, because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(MessageLog::Texts.size(), 1u) << c.name;
    EXPECT_EQ(MessageLog::Texts[0], std::string(c.message) + "\r\nTerminating....") << c.name;
    EXPECT_TRUE(app.TerminateRequested);
    EXPECT_EQ(TheSystem, nullptr) << c.name;
  }
}

TEST(MainFormCaption, IsCutAsItGrows) {
  EXPECT_EQ(MainFormCaption("ZARN: Windows menu"), " ZARN: Windows menu \xA9 2026 ZARN");
  EXPECT_EQ(MainFormCaption(std::string(40, 'T')), " " + std::string(25, 'T') + " \xA9 2026 ZARN");
}

TEST(ApplyCellFont, MovesAWindowThatReachesBelowTheScreenUp) {
  FakeApplication app;
  InstallApplication(&app);
  // From 300 the window reaches down to 840. A screen of 840 just holds it and it stays; at 600
  // and 544 it moves up to 30 and 1. In the last row it fills the screen exactly and stays at 0.
  const struct {
    int top, screenHeight, expectedTop;
  } cases[] = {{300, 544, 1}, {300, 600, 30}, {300, 840, 300}, {0, 540, 0}};
  for (const auto& c : cases) {
    app.Geometry.ScreenHeight = c.screenHeight;
    FakeForm form;
    form.Canvas.CellHeight = 18;  // a 540-pixel window
    form.TopPos = c.top;
    TSystem system(form, 0, 0, 4, 110, 30, false, false, false);
    TheSystem = &system;
    TMainForm(form).ApplyCellFont(12);
    EXPECT_EQ(form.Top(), c.expectedTop) << c.screenHeight;
    // The system is a local of this round, so the global must let go of it before the round ends.
    TheSystem = nullptr;
  }
  InstallApplication(nullptr);
}

// The single-instance set-up's error level is the last check before the window shows.
TEST_F(Startup, InstanceErrorLevelIsFatalAfterTheOtherChecks) {
  folder.Write("ZARN.TTF", "font");
  FakeInstancePlatform instances;
  InstallInstancePlatform(&instances);
  // The failed hook and the failed hand-over together give the error level 3 that the message
  // below shows.
  instances.HookWorks = false;
  instances.Result = HandOverResult::Failed;
  EXPECT_EQ(RunPomeral(platform), 1);
  EXPECT_FALSE(platform.ShownWhenRun);
  EXPECT_FALSE(platform.Last.IsVisible);
  EXPECT_EQ(MessageLog::Texts, (std::vector<std::string>{" MI_Thread error\r\n Error level 3\r\nTerminating...."}));

  // A missing font is reported first.
  std::filesystem::remove(folder.Dir() + "ZARN.TTF");
  MessageLog::Texts.clear();
  EXPECT_EQ(RunPomeral(platform), 1);
  ASSERT_EQ(MessageLog::Texts.size(), 1u);
  EXPECT_EQ(MessageLog::Texts[0].rfind("Unable to find font file", 0), 0u);
  // TearDown does not clear this hook, and instances is a local, so the test has to take it out
  // itself.
  InstallInstancePlatform(nullptr);
}

// A later copy's request while the launcher runs brings its window forward; it runs on.
TEST_F(Startup, ARunningLauncherComesBackForALaterCopy) {
  folder.Write("ZARN.TTF", "font");
  FakeInstancePlatform instances;
  InstallInstancePlatform(&instances);
  // The request is delivered from inside Run, the one moment when the window is up and the
  // launcher is listening.
  platform.OnRun = [&] { instances.Receiver->InstanceWndProc("later-copy"); };
  EXPECT_EQ(RunPomeral(platform), 0);
  EXPECT_TRUE(platform.ShownWhenRun);
  // Exactly one activation, carrying the text that the later copy sent.
  EXPECT_EQ(instances.Activations, (std::vector<std::pair<bool, std::string>>{{true, "later-copy"}}));
  EXPECT_TRUE(MessageLog::Texts.empty());
  EXPECT_EQ(instances.Calls.back(), "Unhook");  // the end ran
  InstallInstancePlatform(nullptr);
}
