/*
 * Drives a real main window with simulated mouse, keyboard and paint events and checks what its
 * owner is told and what ends up in its image. The window reports to a recording handler, which
 * logs each event in order and paints a small red box, so a test can tell an erased, a painted and
 * an untouched area apart. Tests that need the window system show the window and wait for its
 * exposure first; that exposure already causes one paint. Events that travel through the window
 * system are seen only after the event queue has been processed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>

#include "framework/Canvas.h"
#include "platform/linux/ui/MainWindow.h"

using namespace zarn;

namespace {

// One mouse event as the handler got it; moves carry -1 as their button. The comparison lets whole
// vectors be checked at once, so a missing, extra or reordered event fails too.
struct Press {
  int button, x, y;
  friend bool operator==(const Press&, const Press&) = default;
};

// Records the events; its paint draws a red box and checks that it found the area erased.
class RecordingEvents final : public FormEvents {
 public:
  explicit RecordingEvents(MainWindow& window) : window_(window) {}

  // Looks at the image before drawing. Pixel (1, 1) lies inside the red box of an earlier paint,
  // so it is black only if the window erased first; the other pixel, in the last column, shows
  // that the erasing reached the right edge.
  void FormPaint() override {
    ++paints;
    const QImage& image = window_.Canvas().Image();
    erasedBeforePaint = image.pixel(1, 1) == qRgb(0, 0, 0) && image.pixel(image.width() - 1, 2) == qRgb(0, 0, 0);
    Canvas& canvas = window_.GetCanvas();
    // Colours are 0x00BBGGRR here, so this is red, which qRgb writes as (0xFF, 0, 0). The box
    // covers pixels 0 to 9 both ways.
    canvas.SetBrushColour(0x0000FF);
    canvas.FillRect(0, 0, 10, 10);
  }
  void FormMouseDown(int button, int x, int y) override { presses.push_back({button, x, y}); }
  void FormMouseUp(int button, int x, int y) override { releases.push_back({button, x, y}); }
  void FormMouseMove(int x, int y) override { moves.push_back({-1, x, y}); }
  // Key names go in bare and typed characters in quotes, so one string shows both kinds in their
  // order: "A 'a' " is the key and then its character.
  void FormKeyDown(const zarn::KeyEvent& key) override {
    keys += std::string(zarn::KeyName(key.Code)) + (key.Shift() ? "+Shift" : "") + " ";
  }
  void FormKeyPress(char key) override { keys += "'" + std::string(1, key) + "' "; }

  int paints = 0;
  bool erasedBeforePaint = false;
  std::vector<Press> presses;
  std::vector<Press> releases;
  std::vector<Press> moves;
  std::string keys;

 private:
  MainWindow& window_;
};

class MainWindowTest : public testing::Test {
 protected:
  // Runs after both members are built. The window must stay declared before the events, which take
  // a reference to it.
  MainWindowTest() { window.SetEvents(&events); }
  MainWindow window;
  RecordingEvents events{window};
};

TEST_F(MainWindowTest, StartsHiddenFixedSizeWithoutMaximise) {
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.ClientWidth(), 632);
  EXPECT_EQ(window.ClientHeight(), 453);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(MainWindowTest, ClientSizeIsSetExactlyAndSizesTheImage) {
  window.SetClientHeight(570);
  window.SetClientWidth(1100);
  EXPECT_EQ(window.ClientWidth(), 1100);
  EXPECT_EQ(window.ClientHeight(), 570);
  EXPECT_EQ(window.size(), QSize(1100, 570));
  EXPECT_EQ(window.Canvas().Image().size(), QSize(1100, 570));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.ClientWidth(), window.width());
  // Width() is the outer width with the frame, ClientWidth() the drawing area alone.
  EXPECT_EQ(window.Width(), window.frameGeometry().width());
}

TEST_F(MainWindowTest, WidthLimitsLockTheWidthUntilLifted) {
  window.SetClientWidth(800);
  // The limits are outer widths, hence Width() and not 800. With both the same, the request for
  // 900 is ignored; two zeros lift the limits again.
  window.SetWidthLimits(window.Width(), window.Width());
  window.SetClientWidth(900);
  EXPECT_EQ(window.ClientWidth(), 800);
  window.SetWidthLimits(0, 0);
  window.SetClientWidth(900);
  EXPECT_EQ(window.ClientWidth(), 900);
}

TEST_F(MainWindowTest, EveryPressReachesTheHandlerWithItsButtonNumber) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Buttons arrive as 0 for left, 1 for right and 2 for middle. The third click, at (631, 452),
  // hits the last pixel of the 632 by 453 client area.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(3, 4));
  QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 200));
  QTest::mouseClick(&window, Qt::MiddleButton, {}, QPoint(631, 452));
  // Through the window system, as a real double click arrives: two presses.
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(7, 8));
  // The double click was sent to the native window, so its events may still be queued.
  QCoreApplication::processEvents();
  const std::vector<Press> expected = {{0, 3, 4}, {1, 100, 200}, {2, 631, 452}, {0, 7, 8}, {0, 7, 8}};
  EXPECT_EQ(events.presses, expected);
}

// Every key comes as a key down, and a character after it when it types one; Tab and
// Shift+Tab are keys of the window too.
TEST_F(MainWindowTest, KeysComeDownWithTheCharacterTheyType) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::keyClick(&window, Qt::Key_A);
  QTest::keyClick(&window, Qt::Key_F5);
  QTest::keyClick(&window, Qt::Key_Left);
  QTest::keyClick(&window, Qt::Key_Tab);
  QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
  // F5 and the arrow type no character and leave only their names. Enter on the keypad has a name
  // of its own but types a carriage return.
  EXPECT_EQ(events.keys, "A 'a' F5 Left Tab '\t' Keypad Enter '\r' ");
  events.keys.clear();
  // Qt reports Shift+Tab as a key of its own, Backtab; the handler must see it as Tab with Shift
  // held.
  QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(events.keys.find("Tab+Shift"), std::string::npos) << events.keys;
}

TEST_F(MainWindowTest, ReleasesAndMovesReachTheHandler) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseMove(&window, QPoint(20, 30));
  QTest::mousePress(&window, Qt::RightButton, {}, QPoint(20, 30));
  // Released away from the press, to show that a release carries its own position.
  QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(25, 35));
  QCoreApplication::processEvents();
  EXPECT_EQ(events.releases, (std::vector<Press>{{1, 25, 35}}));
  ASSERT_FALSE(events.moves.empty());
  // Only the first move is compared, as more may follow it.
  EXPECT_EQ(events.moves.front(), (Press{-1, 20, 30}));
}

TEST_F(MainWindowTest, RepaintErasesThenPaints) {
  // White everywhere, so the black pixels the handler looks for can only come from erasing. The
  // window is never shown: Repaint paints into the image all the same.
  window.Canvas().Image().fill(Qt::white);
  window.Repaint();
  EXPECT_EQ(events.paints, 1);
  EXPECT_TRUE(events.erasedBeforePaint);
  EXPECT_EQ(window.Canvas().Image().pixel(5, 5), qRgb(0xFF, 0, 0));
}

TEST_F(MainWindowTest, ExposureRepaintsOnlyAnInvalidImage) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  EXPECT_EQ(events.paints, 1);
  EXPECT_TRUE(events.erasedBeforePaint);

  // This is Qt's repaint(), not the window's own Repaint(). It shows the stored image again
  // without calling the handler, so the count stays at 1 while the red box is still there.
  window.repaint();
  EXPECT_EQ(events.paints, 1);
  EXPECT_EQ(window.grab().toImage().pixel(5, 5), qRgb(0xFF, 0, 0));

  // A new size makes the image invalid, so the next repaint has to call the handler.
  window.SetClientWidth(700);
  window.repaint();
  EXPECT_EQ(events.paints, 2);
}

TEST_F(MainWindowTest, DrawingOutsidePaintReachesTheScreen) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.GetCanvas().SetBrushColour(0x00FF00);
  // Well clear of the red box, so the green pixel at (55, 55) comes from this call and not from
  // the handler's paint.
  window.GetCanvas().FillRect(50, 50, 60, 60);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.grab().toImage().pixel(55, 55), qRgb(0, 0xFF, 0));
}

TEST_F(MainWindowTest, ClosingTellsTheOwner) {
  bool closed = false;
  // The callback is told on close(), which also hides the window.
  window.SetOnClose([&] { closed = true; });
  window.show();
  window.close();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(window.Visible());
}

TEST_F(MainWindowTest, OuterPositionFollowsSetLeftAndTop) {
  window.SetLeft(100);
  window.SetTop(50);
  EXPECT_EQ(window.Left(), 100);
  EXPECT_EQ(window.Top(), 50);
}

}  // namespace
