// The least a Qt program does to show a painted window in the ZARN font:
// the yardstick against which the launcher's start-up time is measured.
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QFont font("ZARN");
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::gray);
    painter.drawText(10, 20, "ZARN");
  }
};

}  // namespace

// Usage: bare_qt_window FONT_FILE
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc > 1) QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
  BareWindow window;
  window.setWindowTitle("bare");
  window.setFixedSize(1100, 570);
  window.show();
  return app.exec();
}
