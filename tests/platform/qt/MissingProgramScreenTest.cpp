// The missing-program screen on the real window: black on the screen while the tone
// sounds, the screen itself after it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "FakeApplication.h"
#include "FakeProgramStarter.h"
#include "FakeSoundOutput.h"
#include "TempFolder.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"
#include "framework/SystemInternals.h"
#include "menu/MainForm.h"
#include "menu/MenuData.h"
#include "menu/Catalogue.h"
#include "platform/linux/ui/MainWindow.h"
#include "tonegen/SoundOutput.h"

using namespace zarn;

namespace {

// What the window system holds for the window, not the canvas image behind it.
QImage OnScreen(const MainWindow& window) {
  return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

// The mask drops the alpha byte, which is 0xFF in an opaque image. An image with no pixels counts
// as black, so a caller must first make sure that it has one.
bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
  return true;
}

class MissingProgramScreen : public ::testing::Test {
 protected:
  // The fakes go in before the menu is built and the form is created. The folder is named before
  // it is loaded, and the form gets the window's events before FormCreate runs.
  void SetUp() override {
    InstallApplication(&app);
    InstallProgramStarter(&starter);
    InstallSoundOutput(&sound);
    ProgramDir = folder.Dir();
    ProgramName = "POMERAL";
    LoadProgramFolder(ProgramDir);
    MenuUnitStart();
    BuildCatalogue();
    window.SetEvents(&mainForm);
    mainForm.FormCreate([](const std::string&) { return true; });
  }
  void TearDown() override {
    // First, so that the window cannot call the form once the menu's data is gone. The fakes are
    // taken out last, before the members they point to are destroyed.
    window.SetEvents(nullptr);
    MenuUnitEnd();
    InstallSoundOutput(nullptr);
    InstallProgramStarter(nullptr);
    InstallApplication(nullptr);
  }

  // A press in the middle of the cell.
  void PressCell(int column, int row) {
    // Cells count from 1: with cells 10 pixels wide, column 10 starts at 90 and is pressed at x =
    // 95.
    const int w = TheSystem->CellWidth(), h = SystemInternals::CellHeight(*TheSystem);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint((column - 1) * w + w / 2, (row - 1) * h + h / 2));
  }

  FakeApplication app;
  FakeProgramStarter starter;
  FakeSoundOutput sound;
  TempFolder folder;
  MainWindow window;
  TMainForm mainForm{window};
};

TEST_F(MissingProgramScreen, TheWindowIsBlackOnTheScreenWhileTheToneSounds) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  // Without this, a window that was black all along would pass the check during the tone.
  ASSERT_FALSE(AllBlack(OnScreen(window)));  // the menu

  QImage duringTone;
  // Takes the picture from inside the play call, the only moment at which the black window can be
  // seen.
  sound.OnPlay = [&] { duringTone = OnScreen(window); };
  starter.Result = 2;
  PressCell(10, 6);  // TB57
  ASSERT_EQ(starter.Calls.size(), 1u);
  // Fails if no tone was played; AllBlack alone would accept the empty image.
  ASSERT_FALSE(duringTone.isNull());
  EXPECT_EQ(duringTone.size(), window.size());
  EXPECT_TRUE(AllBlack(duringTone));

  QCoreApplication::processEvents();
  EXPECT_FALSE(AllBlack(OnScreen(window)));  // the missing-program screen
}

}  // namespace
