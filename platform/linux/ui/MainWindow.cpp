#include "platform/linux/ui/MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/linux/ui/FontRegistration.h"
#include "platform/linux/ui/QtKeys.h"
#include "platform/linux/ui/Win1252.h"
#include "platform/linux/ui/ZarnPictures.h"

namespace zarn {

namespace {

constexpr int kInitialClientWidth = 632;
constexpr int kInitialClientHeight = 453;

// 0 left, 1 right, 2 middle; -1 for the buttons the framework does not know.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
  }
}

}  // namespace

MainWindow::MainWindow()
    : canvas_([this](const QRect& rect) {
        if (isVisible()) update(rect);
      }) {
  // Fixed size: system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Every pixel comes from the backing image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowIcon(ZarnIcon());
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a button held are wanted too: a simulation may follow the mouse over cells.
  setMouseTracking(true);
  ApplyClientSize(kInitialClientWidth, kInitialClientHeight);
}

void MainWindow::SetWidthLimits(int minWidth, int maxWidth) {
  minOuterWidth_ = minWidth;
  maxOuterWidth_ = maxWidth;
  ApplyClientSize(clientWidth_, clientHeight_);
}

int MainWindow::LimitedClientWidth(int width) const {
  const int frame = frameGeometry().width() - geometry().width();
  if (maxOuterWidth_ > 0 && width + frame > maxOuterWidth_) width = maxOuterWidth_ - frame;
  if (minOuterWidth_ > 0 && width + frame < minOuterWidth_) width = minOuterWidth_ - frame;
  return std::max(width, 0);
}

void MainWindow::ApplyClientSize(int width, int height) {
  width = LimitedClientWidth(width);
  height = std::max(height, 0);
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  setFixedSize(width, height);
  canvas_.Resize(width, height);
  imageValid_ = false;
  update();
}

void MainWindow::SetCaption(const std::string& caption) { setWindowTitle(FromWindows1252(caption)); }

void MainWindow::SetFocus() {
  activateWindow();
  setFocus(Qt::OtherFocusReason);
}

void MainWindow::Repaint() {
  EraseAndPaint();
  if (!isVisible()) return;
  // A paint handler that asks for a repaint gets its result shown when its own paint ends.
  if (painting_) update();
  else repaint();
}

// Inside a paint the image reaches the screen when that paint ends.
void MainWindow::Update() {
  if (isVisible() && !painting_) repaint();
}

void MainWindow::EraseAndPaint() {
  canvas_.Erase();
  imageValid_ = true;
  if (events_) events_->FormPaint();
}

// The image is made, and the face loaded, while the window system maps the window, once
// showing has returned: showing the first window may start a process, which must not find
// another thread at work.
void MainWindow::SetVisible(bool visible) {
  setVisible(visible);
  if (!visible || imageValid_) return;
  canvas_.PrepareImage();
  canvas_.PrepareFont();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  const bool outerPainting = painting_;
  painting_ = true;
  if (!imageValid_) EraseAndPaint();
  QPainter painter(this);
  painter.drawImage(event->rect(), canvas_.Image(), event->rect());
  painting_ = outerPainting;
  // What the first paint did not need follows once it has reached the screen.
  if (!paintedOnce_) {
    paintedOnce_ = true;
    QTimer::singleShot(0, this, [] { RegisterPendingFonts(); });
  }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  const int button = ButtonNumber(event->button());
  if (button < 0 || !events_) return;
  const QPoint at = event->position().toPoint();
  events_->FormMouseDown(button, at.x(), at.y());
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  const int button = ButtonNumber(event->button());
  if (button < 0 || !events_) return;
  const QPoint at = event->position().toPoint();
  events_->FormMouseUp(button, at.x(), at.y());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!events_) return;
  const QPoint at = event->position().toPoint();
  events_->FormMouseMove(at.x(), at.y());
}

// The key itself, then what it types, one 8-bit character at a time.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!events_) {
    QWidget::keyPressEvent(event);
    return;
  }
  const zarn::KeyEvent key = KeyEventFromQt(*event);
  if (key.Code != zarn::KeyCode::Unknown) events_->FormKeyDown(key);
  // The key handler may have closed the window and its owner with it.
  if (!events_) return;
  for (const char typed : ToWindows1252(event->text())) events_->FormKeyPress(typed);
}

// Tab and Shift+Tab are keys of the cell screen, not a move to another widget.
bool MainWindow::focusNextPrevChild(bool) { return false; }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  event->accept();
  if (onClose_) onClose_();
}

}  // namespace zarn
