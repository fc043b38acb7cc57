// The simulation host: the system object made to the simulation's settings, ticks through the
// game timer but never inside another handler, presses by cell, the close question, run-time
// errors shown and survived, and the order of the tear-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "FakeApplication.h"
#include "FakeDialogs.h"
#include "FakeForm.h"
#include "FakeUserMsg.h"
#include "framework/Delay.h"
#include "framework/Exceptions.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/SimulationHost.h"

using namespace zarn;

namespace {

struct ScriptedSimulation : Simulation {
  std::vector<std::string>* calls;
  std::function<void()> onTick, onPress, onKey, onClose, onPaint;
  bool answer = true;

  explicit ScriptedSimulation(std::vector<std::string>* record) : calls(record) {}
  ~ScriptedSimulation() override { calls->push_back(TheSystem ? "freed with the system" : "freed without it"); }
  void Start() override { calls->push_back("start"); }
  void Tick() override {
    calls->push_back("tick");
    if (onTick) onTick();
  }
  void Paint() override {
    calls->push_back("paint");
    if (onPaint) onPaint();
  }
  void Press(int button, TCell cell) override {
    calls->push_back("press " + std::to_string(button) + " " + std::to_string(cell.Column) + "," +
                     std::to_string(cell.Row));
    if (onPress) onPress();
  }
  void KeyPress(char key) override {
    calls->push_back("key " + std::to_string(static_cast<unsigned char>(key)) +
                     (TheSystem->KeyPressed() ? " pending" : " not pending"));
    if (onKey) onKey();
  }
  void KeyDown(const zarn::KeyEvent& key) override {
    calls->push_back("down " + std::string(zarn::KeyName(key.Code)) + (key.Shift() ? " shift" : ""));
  }
  void Release(int button, TCell cell) override {
    calls->push_back("release " + std::to_string(button) + " " + std::to_string(cell.Column) + "," +
                     std::to_string(cell.Row));
  }
  void MouseMove(TCell cell) override {
    calls->push_back("move " + std::to_string(cell.Column) + "," + std::to_string(cell.Row));
  }
  bool CanClose() override {
    calls->push_back("can close");
    if (onClose) onClose();
    return answer;
  }
};

struct FakeTimer : GameTimerControl {
  bool on = false;
  bool Enabled() const override { return on; }
  void SetEnabled(bool enabled) override { on = enabled; }
};

class SimulationHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
    RecordingMsg::Log.clear();
    BerthInputFactory.Install([](Form* owner) { return std::make_unique<FakeBerthInput>(owner); });
    QueryDialogFactory.Install([](Form* owner) { return std::make_unique<FakeQueryDialog>(owner); });
    settings.Title = "Marsh Loop";
    settings.Columns = 100;
    settings.Rows = 40;
    settings.TopMargin = 3;
    settings.TickValue = 6;
    host = std::make_unique<SimulationHost>(form, settings);
    auto made = std::make_unique<ScriptedSimulation>(&calls);
    simulation = made.get();
    host->AttachGameTimer(&timer);
    host->Start(std::move(made));
  }
  void TearDown() override {
    host.reset();
    BerthInputFactory.Install(nullptr);
    QueryDialogFactory.Install(nullptr);
    InstallUserMsgFactory(nullptr);
    InstallApplication(nullptr);
  }
  // A press on the middle of a cell, as the form reports it.
  void PressCell(int column, int row, int button = 0) {
    const int w = TheSystem->CellWidth();
    const int h = (form.Client_H - settings.TopMargin) / settings.Rows;
    host->FormMouseDown(button, (column - 1) * w + w / 2, settings.TopMargin + (row - 1) * h + h / 2);
  }

  int CellX(int column) const { return (column - 1) * TheSystem->CellWidth() + 1; }
  int CellY(int row) const { return settings.TopMargin + (row - 1) * (form.Client_H - settings.TopMargin) / settings.Rows + 1; }
  void MoveToCell(int column, int row, int offset = 0) { host->FormMouseMove(CellX(column) + offset, CellY(row)); }

  FakeApplication app;
  FakeForm form;
  FakeTimer timer;
  SimulationSettings settings;
  std::unique_ptr<SimulationHost> host;
  ScriptedSimulation* simulation = nullptr;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(SimulationHostTest, TheSystemObjectFollowsTheSettingsAndTheWindowIsCentred) {
  ASSERT_NE(TheSystem, nullptr);
  EXPECT_EQ(TheSystem->ScreenSize(), (TCell{100, 40}));
  EXPECT_EQ(LastRow, 40);
  EXPECT_EQ(TheSystem->SavedLines().size(), 33u);
  EXPECT_EQ(TheSystem->Tick(), 6);
  EXPECT_EQ(form.LeftPos, (app.Geometry.FirstMonitorWidth - form.Width()) / 2);
  EXPECT_EQ(form.Caption, " Marsh Loop");
  EXPECT_FALSE(form.IsVisible);
  EXPECT_NE(QueryDialog, nullptr);
  EXPECT_NE(BerthInput, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

// The toolkit's canvas starts black on white: the first frame's text is grey on black all the same.
TEST_F(SimulationHostTest, TheFirstPaintWritesInTheNormalColours) {
  host.reset();
  form.Canvas.SetBrushColour(clWhite);
  form.Canvas.SetFontColour(clBlack);
  form.Canvas.SetPenColour(clBlack);
  host = std::make_unique<SimulationHost>(form, settings);
  auto made = std::make_unique<ScriptedSimulation>(&calls);
  made->onPaint = [] { TheSystem->WriteAt(2, 1, "MARSH LOOP"); };
  host->Start(std::move(made));
  form.IsVisible = true;
  form.Canvas.Clear();
  host->FormPaint();
  ASSERT_FALSE(form.Canvas.Texts.empty());
  EXPECT_EQ(form.Canvas.Texts[0].Chars, "MARSH LOOP");
  EXPECT_EQ(form.Canvas.Texts[0].Fore, clNormalText);
  EXPECT_EQ(form.Canvas.Texts[0].Back, clBlack);
}

// As the launcher's: where the formula would put the first columns off the screen.
TEST_F(SimulationHostTest, AWindowWiderThanTheWorkAreaStartsAtItsEdge) {
  const int width = form.Width();
  host.reset();
  app.Geometry.WorkAreaLeft = 40;
  app.Geometry.WorkAreaTop = 30;
  app.Geometry.WorkAreaWidth = width - 1;
  app.Geometry.WorkAreaHeight = 1000;
  host = std::make_unique<SimulationHost>(form, settings);
  host->Start(std::make_unique<ScriptedSimulation>(&calls));
  EXPECT_EQ(form.LeftPos, 40);
  EXPECT_EQ(form.TopPos, (app.Geometry.FirstMonitorHeight - form.Height()) / 4);
}

TEST_F(SimulationHostTest, TicksComeThroughTheTimerWithTheSystemsPace) {
  EXPECT_EQ(host->TimerFired(), TheSystem->TickDelay());
  TheSystem->SetGameTimer(false);
  EXPECT_FALSE(timer.on);
  TheSystem->SetGameTimer(true);
  EXPECT_TRUE(TheSystem->GameTimer());
  EXPECT_EQ(calls.back(), "tick");
}

TEST_F(SimulationHostTest, NoTickRunsInsideAnotherHandlerOrAWait) {
  simulation->onPress = [&] { host->TimerFired(); };  // a dialog's event loop lets the timer fire
  PressCell(5, 6);
  TheSystem->SetWaitingUser(true);
  host->TimerFired();
  TheSystem->SetWaitingUser(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "press 0 5,6"}));
}

TEST_F(SimulationHostTest, PressesAreHandedOnByCellOnlyInsideTheRows) {
  PressCell(100, 40, 1);
  host->FormMouseDown(0, 10, settings.TopMargin);  // above row 1
  EXPECT_EQ(calls.back(), "press 1 100,40");
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_FALSE(TheSystem->ClickPending());
  host->FormPaint();
  EXPECT_EQ(calls.back(), "paint");
}

// Keys come as 8-bit characters; Key() reads the same key while KeyPress runs, and after it
// until it is read or the next key replaces it.
TEST_F(SimulationHostTest, KeysReachTheHandlerAndStayRecordedUntilRead) {
  for (const char key : {'a', '\r', '\x1b', '\b', '\xe9'}) host->FormKeyPress(key);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "key 97 pending", "key 13 pending", "key 27 pending",
                                             "key 8 pending", "key 233 pending"}));
  EXPECT_TRUE(TheSystem->KeyPressed());
  EXPECT_TRUE(TheSystem->InputReceived());
  EXPECT_EQ(TheSystem->Key(), 233);
  EXPECT_FALSE(TheSystem->KeyPressed());
  // A handler that reads the key takes it.
  simulation->onKey = [] { TheSystem->Key(); };
  host->FormKeyPress('q');
  EXPECT_FALSE(TheSystem->KeyPressed());
}

// A simulation written to poll for keys in its tick, with no KeyPress handler, sees each key once.
TEST_F(SimulationHostTest, ASimulationThatPollsInTickSeesTheKeys) {
  struct Polling : Simulation {
    std::string seen;
    void Start() override {}
    void Paint() override {}
    void Press(int, TCell) override {}
    void Tick() override {
      if (TheSystem->KeyPressed()) seen += static_cast<char>(TheSystem->Key());
      else seen += '.';
    }
  };
  host.reset();
  host = std::make_unique<SimulationHost>(form, settings);
  auto made = std::make_unique<Polling>();
  Polling* polling = made.get();
  host->Start(std::move(made));
  host->FormKeyPress('n');
  host->TimerFired();
  host->TimerFired();
  host->FormKeyPress('x');
  host->FormKeyPress('y');  // replaces the x before a tick came
  host->TimerFired();
  EXPECT_EQ(polling->seen, "n.y");
}

// Every key goes to KeyDown with its modifiers, before the character it types; the release of a
// press and moves onto other cells follow the mouse.
TEST_F(SimulationHostTest, KeyDownsReleasesAndMovesReachTheSimulation) {
  host->FormKeyDown({zarn::KeyCode::F5});
  host->FormKeyDown({zarn::KeyCode::Tab, zarn::KeyModifier::Shift});
  host->FormKeyDown({zarn::KeyCode::A});
  host->FormKeyPress('a');
  MoveToCell(3, 4);
  MoveToCell(3, 4, 1);  // the same cell
  MoveToCell(4, 4);
  host->FormMouseMove(CellX(4), settings.TopMargin);  // above the rows
  host->FormMouseUp(0, CellX(4), CellY(4));  // no press came before it
  PressCell(4, 4, 1);
  host->FormMouseUp(1, 100000, 100000);  // released far outside: the nearest cell
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "down F5", "down Tab shift", "down A", "key 97 pending",
                                             "move 3,4", "move 4,4", "press 1 4,4", "release 1 100,40"}));
}

// Asked by the close box or by RequestClose, the leaving question stands over the game
// wherever the window has been moved, even partly off the screen.
TEST_F(SimulationHostTest, TheLeavingQuestionStandsOverTheGame) {
  simulation->answer = false;
  auto* query = static_cast<FakeQueryDialog*>(QueryDialog);
  std::vector<std::pair<int, int>> asked;
  simulation->onClose = [&] { asked.emplace_back(query->Left(), query->Top()); };
  auto centred = [&] {
    return std::pair{form.LeftPos + form.Width() / 2 - (179 + 6) / 2, form.TopPos + form.Height() / 2 - (116 + 25) / 2};
  };
  form.LeftPos = 300, form.TopPos = 200;
  host->CanClose();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.back(), centred());
  form.LeftPos = -400, form.TopPos = 900;
  host->RequestClose();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.back(), centred());
}

TEST_F(SimulationHostTest, TheSimulationDecidesWhetherTheWindowCloses) {
  EXPECT_TRUE(host->CanClose());
  simulation->answer = false;
  EXPECT_FALSE(host->CanClose());
  simulation->onPress = [&] { EXPECT_FALSE(host->CanClose()); };  // not while it is busy: after it
  PressCell(1, 1);
  EXPECT_EQ(calls.back(), "can close");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "can close"), 3);
  EXPECT_FALSE(app.TerminateRequested);
}

// Leaving from a button goes through the same question as the close box.
TEST_F(SimulationHostTest, ARequestToCloseAsksTheSimulationFirst) {
  simulation->answer = false;
  TheApplication().RequestClose();
  EXPECT_FALSE(app.TerminateRequested);
  simulation->answer = true;
  TheApplication().RequestClose();
  EXPECT_TRUE(app.TerminateRequested);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "can close"), 2);
}

// The close box during a wait, twice, and a request from the handler itself: kept, and the
// question asked once, after the handler has returned.
TEST_F(SimulationHostTest, ACloseDuringAWaitIsAskedWhenTheHandlerEnds) {
  simulation->onPress = [&] {
    TheApplication().RequestClose();
    app.OnProcess = [&] { EXPECT_FALSE(host->CanClose()); };
    Delay(2000);
    app.OnProcess = nullptr;
    calls.push_back("wait over");
  };
  PressCell(3, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "press 0 3,4", "wait over", "can close"}));
  EXPECT_TRUE(app.TerminateRequested);
}

// Four presses, a key and the close box during a status message or a plain wait: recorded at
// once, then handed on in the order they came once the handler has returned; none lost.
TEST_F(SimulationHostTest, InputDuringAWaitIsRecordedAndHandedOnAfterIt) {
  const std::vector<std::pair<const char*, std::function<void()>>> waits = {
      {"status message", [] { TheSystem->ShowStatusMessage("The points are still moving."); }},
      {"delay", [] { Delay(2000); }},
  };
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    MoveToCell(1, 1);
    calls.clear();
    simulation->answer = false;
    bool recorded = false;
    // Only the first press waits; the handler must not clear itself, which would free the
    // lambda (and its copy of wait) while it runs.
    simulation->onPress = [&, wait = wait, first = true]() mutable {
      if (!first) return;
      first = false;
      app.OnProcess = [&] {
        app.OnProcess = nullptr;
        for (int column = 1; column <= 4; ++column) PressCell(column, 2);
        host->FormKeyDown({zarn::KeyCode::Y});
        host->FormKeyPress('y');
        MoveToCell(5, 5);
        MoveToCell(6, 5);  // of moves in a row, only where the mouse ended
        host->FormMouseUp(0, CellX(6), CellY(5));
        EXPECT_FALSE(host->CanClose());
        recorded = TheSystem->ClickedCell() == TCell{4, 2} && TheSystem->KeyPressed();
      };
      wait();
      calls.push_back("wait over");
    };
    PressCell(9, 9);
    simulation->onPress = nullptr;
    EXPECT_TRUE(recorded);
    EXPECT_EQ(calls, (std::vector<std::string>{"press 0 9,9", "wait over", "press 0 1,2", "press 0 2,2",
                                               "press 0 3,2", "press 0 4,2", "down Y", "key 121 pending",
                                               "move 6,5", "release 0 6,5", "can close"}));
    // The clicks are taken; the key waits to be read.
    EXPECT_FALSE(TheSystem->ClickPending());
    EXPECT_EQ(TheSystem->Key(), 'y');
    EXPECT_FALSE(app.TerminateRequested);
  }
}

TEST_F(SimulationHostTest, ARunTimeErrorIsShownAndTheSimulationGoesOn) {
  simulation->onTick = [] { throw EZarnRuntimeExcept("signal box on fire"); };
  host->TimerFired();
  ASSERT_EQ(RecordingMsg::Log.size(), 1u);
  EXPECT_EQ(RecordingMsg::Log[0].Text, "An Exception has occurred:\r\n \"signal box on fire\" ");
  simulation->onTick = nullptr;
  host->TimerFired();
  EXPECT_EQ(calls.back(), "tick");
}

TEST_F(SimulationHostTest, TearDownFreesTheSimulationBeforeTheSystemAndClearsTheGlobals) {
  host.reset();
  EXPECT_EQ(calls.back(), "freed with the system");
  EXPECT_EQ(TheSystem, nullptr);
  EXPECT_EQ(QueryDialog, nullptr);
  EXPECT_EQ(BerthInput, nullptr);
  EXPECT_EQ(FakeQueryDialog::Live, 0);
  EXPECT_EQ(FakeBerthInput::Live, 0);
}

TEST(SimulationProgramValues, ComeFromThePathAndTheSettings) {
  SimulationSettings settings;
  settings.Title = "Marsh Loop";
  settings.SaveExtension = "GAME";
  settings.SaveExtension += "S";
  SetSimulationProgramValues(settings, "/home/rail/Programs/tb57.exe", 6);
  EXPECT_EQ(ProgramDir, "/home/rail/Programs/");
  EXPECT_EQ(ProgramName, "TB57");
  EXPECT_EQ(SaveExtension, "GAME");
  EXPECT_EQ(GameTitle, "Marsh Loop");
  EXPECT_TRUE(IsNTPlatform);
}
