// Marsh Loop played shift after shift in one process, as the host runs it, on the kit's stepped
// test clock (a tick delay passes before each timer event), in a window in memory, by a
// scripted signaller: prints the process's resident memory,
// open descriptors and threads before the first shift, after it and after the last, and the
// forms shown (one summary a shift; anything else is a form the player did not ask for).
//   marsh_loop_soak [SHIFTS]   (default 20; tools/soak.sh runs it)
// Exit status 1 when a shift does not end or a form other than the summaries was shown.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FakeDialogs.h"
#include "FakeUserMsg.h"
#include "MarshLoopGame.h"
#include "ScriptedSignaller.h"
#include "dialogs/ZarnListForm.h"
#include "framework/SimulationHost.h"
#include "platform/linux/file/PosixFileSystem.h"
#include "testing/SteppedClock.h"
#include "testing/TestScreen.h"

using namespace zarn;

using namespace marsh;

namespace {

// The summary at the end of a shift, counted.
struct CountingList : TZarnListForm {
  static inline int Shown = 0;
  void SetCaption(const std::string&) override {}
  void SetHeading(const std::string&) override {}
  void SetListing(const std::string&) override {}
  void SetFixedPitch(bool) override {}
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  int ShowModal() override {
    ++Shown;
    return 2;
  }
};

struct Timer : GameTimerControl {
  bool on = false;
  bool Enabled() const override { return on; }
  void SetEnabled(bool enabled) override { on = enabled; }
};

long StatusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == name) {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

void Report(const char* when, int shifts) {
  long fds = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++fds;
  std::printf("%-22s shifts %2d  resident %6ld KiB  descriptors %3ld  threads %2ld\n", when, shifts,
              StatusField("VmRSS:"), fds - 1, StatusField("Threads:"));  // less the listing's own
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int shifts = argc > 1 ? std::atoi(argv[1]) : 20;
  char folder[] = "/tmp/marsh-loop-soak-XXXXXX";
  if (!mkdtemp(folder)) return 2;
  setenv("XDG_DATA_HOME", folder, 1);  // the high-score table of these shifts
  SteppedClock clock;  // the game's own time: a tick delay passes between timer events
  InstallApplication(&clock);
  PosixFileSystem files;
  InstallFileSystem(&files);
  InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
  BerthInputFactory.Install([](Form* owner) { return std::make_unique<FakeBerthInput>(owner); });
  QueryDialogFactory.Install([](Form* owner) { return std::make_unique<FakeQueryDialog>(owner); });
  ZarnListFormFactory.Install([](Form*) { return std::make_unique<CountingList>(); });
  int status = 0;
  {
    MemoryForm form;
    Timer timer;
    SimulationHost host(form, MarshLoopSettings());
    host.AttachGameTimer(&timer);
    auto made = std::make_unique<MarshLoopGame>();
    MarshLoopGame& game = *made;
    host.Start(std::move(made));
    TheSystem->SetSoundOn(false);
    TheSystem->SetGameTimer(true);
    Report("start", 0);
    for (int shift = 0; shift < shifts && status == 0; ++shift) {
      if (shift > 0) game.Game().NewGame(kFirstTimetable + shift, shift % 2 ? Difficulty::Hard : Difficulty::Easy,
                                         static_cast<Pace>(shift % kPaceCount));
      ScriptedSignaller signaller(game.Game(), ScriptedSignaller::ReactionTicks(1500, game.Game().CurrentPace()));
      int tick = 0;
      for (; tick < 200 * kTicksPerMinute && !game.Game().Over(); ++tick) {
        signaller.Act(tick);
        clock.Step(TheSystem->TickDelay());
        host.TimerFired();
      }
      std::printf("shift %2d: %s, %s pace, %d ticks, score %d of %d\n", shift + 1,
                  TimetableName(game.Game().Schedule()).c_str(), PaceName(game.Game().CurrentPace()), tick,
                  game.Game().Score(), kMaximumScore);
      if (!game.Game().Over()) {
        std::printf("shift %d did not end in %d ticks\n", shift + 1, tick);
        status = 1;
      }
      if (shift == 0) Report("after the first shift", 1);
    }
    Report("end", shifts);
  }
  std::printf("summaries shown %d (one a shift), other forms %zu\n", CountingList::Shown, RecordingMsg::Log.size());
  for (const auto& shown : RecordingMsg::Log) std::printf("  form: %s\n", shown.Text.c_str());
  if (CountingList::Shown != shifts || !RecordingMsg::Log.empty()) status = 1;
  ZarnListFormFactory.Install(nullptr);
  BerthInputFactory.Install(nullptr);
  QueryDialogFactory.Install(nullptr);
  InstallUserMsgFactory(nullptr);
  InstallFileSystem(nullptr);
  InstallApplication(nullptr);
  std::filesystem::remove_all(folder);
  return status;
}
