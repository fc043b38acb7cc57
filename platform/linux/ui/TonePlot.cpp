/*
 * Draws a tone trace as a picture and encodes it as PNG bytes. The exported entry sets up an
 * application for Qt if there is none, then Render takes the picture's size and panels from the
 * layout code and draws each panel in turn with one Plotter. The Plotter's painter is shared
 * state: a pen set by one step stays in force for the next. Within a panel the steps run from back
 * to front and end with the curve, so that nothing covers it.
 */
#include "platform/linux/ui/TonePlot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "app/zarn_tone/TonePlotLayout.h"

using namespace zarn;

namespace {

const QColor kBackground(255, 255, 255);
const QColor kPlotArea(246, 246, 246);
const QColor kGrid(214, 214, 214);
const QColor kZeroLine(150, 150, 150);
const QColor kFrame(110, 110, 110);
const QColor kText(40, 40, 40);
const QColor kPhaseLine(120, 120, 120);
const QColor kCurve = QColor::fromRgb(kTonePlotCurveRgb);
// Pale tints, one per phase: attack, hold, decay, sustain, release.
const QColor kPhaseTints[] = {{253, 232, 200}, {226, 240, 217}, {252, 224, 230}, {222, 234, 246}, {238, 228, 246}};

QString Number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Works on its own copy of the text; the check keeps an empty one from being indexed.
QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString Title(const ToneTrace& t, const TonePlotPanel& p) {
  if (p.zoom) {
    return QStringLiteral("The first %1 periods: 0 to %2 ms").arg(kZoomPeriods).arg(Number(t.MsOf(p.count), 2));
  }
  // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the order
  // of the markers.
  return QStringLiteral("%1 wave, %2 Hz, %3 ms   (%4 samples/s, %5 bits, %6%7)")
      .arg(Capitalised(QString::fromLatin1(PlainWaveName(t.wave))))
      .arg(t.frequency)
      .arg(Number(t.MsOf(static_cast<double>(t.samples.size())), 1))
      .arg(t.sampleRate)
      .arg(t.bits)
      .arg(t.stereo ? "stereo" : "mono")
      .arg(t.phases.empty() ? "" : ", with envelope");
}

class Plotter {
 public:
  // The trace is held by reference and the painter draws straight into the image, so both must
  // outlive the plotter.
  Plotter(const ToneTrace& trace, QImage& image) : t_(trace), painter_(&image) {
    QFont font = painter_.font();
    font.setPixelSize(12);
    painter_.setFont(font);
  }

  void Draw(const TonePlotPanel& p) {
    const QRect area(p.left, p.top, p.width, p.height);
    painter_.fillRect(area, kPlotArea);
    DrawPhases(p);
    DrawGrid(p);
    DrawTimeAxis(p);
    painter_.setPen(kText);
    painter_.drawText(p.left, p.top - 30, Title(t_, p));
    painter_.setPen(kFrame);
    // The outline runs one pixel outside the area: with left 60 and width 600 the area fills
    // columns 60 to 659 and the frame takes columns 59 and 660.
    painter_.drawRect(area.adjusted(-1, -1, 0, 0));
    DrawCurve(p);
  }

 private:
  // Frames first to first + count, clipped to the panel, as pixel columns [from, to).
  std::pair<int, int> Columns(const TonePlotPanel& p, std::int64_t first, std::int64_t count) const {
    const std::int64_t a = std::max(first, p.first), b = std::min(first + count, p.first + p.count);
    // Also catches a panel without frames, before x would divide by its count.
    if (a >= b) return {0, 0};
    const auto x = [&](std::int64_t frame) {
      return p.left + static_cast<int>((frame - p.first) * p.width / p.count);
    };
    // A span that is too short for a column still gets one. With left 60, width 600 and 1000
    // frames from 0, frames 250 to 499 give [210, 360); frame 250 alone starts and ends at 210 and
    // is widened to [210, 211).
    return {x(a), std::max(x(b), x(a) + 1)};
  }

  void DrawPhases(const TonePlotPanel& p) {
    const QFontMetrics metrics(painter_.font());
    for (const ToneTrace::Span& span : t_.phases) {
      const auto [from, to] = Columns(p, span.first, span.count);
      if (from >= to) continue;
      // The phase's numeric value is the index, so the tints must stand in the order of the
      // enumeration and cover every phase.
      painter_.fillRect(QRect(from, p.top, to - from, p.height), kPhaseTints[static_cast<int>(span.phase)]);
      painter_.setPen(QPen(kPhaseLine, 1, Qt::DashLine));
      // A phase that starts at the panel's left edge needs no dividing line, as the frame is
      // there.
      if (from > p.left) painter_.drawLine(from, p.top - 4, from, p.top + p.height - 1);
      QString name = QString::fromLatin1(PhaseName(span.phase));
      // The name shrinks to its capital initial when the columns are too narrow for it, and is
      // left out when even that does not fit; the tint remains either way.
      if (metrics.horizontalAdvance(name) + 4 > to - from) name = name.left(1).toUpper();
      if (metrics.horizontalAdvance(name) + 2 > to - from) continue;
      painter_.setPen(kText);
      painter_.drawText(QRect(from, p.top - 18, to - from, 16), Qt::AlignCenter, name);
    }
  }

  void DrawGrid(const TonePlotPanel& p) {
    for (int i = -2; i <= 2; ++i) {
      // The five lines stand at -1, -0.5, 0, 0.5 and 1, labelled from -100 % to 100 %.
      const int y = p.RowOf(i / 2.0);
      painter_.setPen(i == 0 ? kZeroLine : kGrid);
      painter_.drawLine(p.left, y, p.left + p.width - 1, y);
      painter_.setPen(kText);
      const QString label = i == 0 ? QStringLiteral("0") : QStringLiteral("%1 %").arg(i * 50);
      // Swaps the hyphen for a real minus sign, U+2212.
      painter_.drawText(QRect(0, y - 8, p.left - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                        QString(label).replace('-', QChar(0x2212)));
    }
  }

  void DrawTimeAxis(const TonePlotPanel& p) {
    const TimeTicks axis = TimeAxisTicks(t_, p);
    const int bottom = p.top + p.height;
    for (const TimeTicks::Tick& tick : axis.ticks) {
      painter_.setPen(kFrame);
      painter_.drawLine(tick.x, bottom, tick.x, bottom + 4);
      painter_.setPen(kText);
      painter_.drawText(QRect(tick.x - 40, bottom + 6, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                        Number(tick.ms, axis.decimals));
    }
    // Uses the text pen left by the last tick, or by DrawGrid when there are no ticks.
    painter_.drawText(QRect(p.left, bottom + 22, p.width, 16), Qt::AlignHCenter | Qt::AlignTop,
                      QStringLiteral("time (ms)"));
  }

  // Hard-edged, one pixel wide, so that every curve pixel is where a sample puts it.
  void DrawCurve(const TonePlotPanel& p) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(kCurve, 1));
    const auto& s = t_.samples;
    // Without frames there is no first sample to read below.
    if (p.count == 0) return;
    // Several samples can share a column here, so each column becomes one vertical line from its
    // highest sample to its lowest, and no peak is lost.
    if (p.Dense()) {
      for (int c = 0; c < p.width; ++c) {
        auto [a, b] = p.ColumnFrames(c);
        if (a > p.first) --a;  // joins the column to the one before
        const auto [lo, hi] = std::minmax_element(s.begin() + a, s.begin() + b);
        painter_.drawLine(p.left + c, p.RowOf(*hi), p.left + c, p.RowOf(*lo));
      }
      return;
    }
    QPoint last(p.ColumnOf(p.first), p.RowOf(s[static_cast<std::size_t>(p.first)]));
    // Makes a panel of a single frame visible, as the loop then draws nothing.
    painter_.drawPoint(last);
    for (std::int64_t i = p.first + 1; i < p.first + p.count; ++i) {
      const QPoint point(p.ColumnOf(i), p.RowOf(s[static_cast<std::size_t>(i)]));
      painter_.drawLine(last, point);
      last = point;
    }
  }

  const ToneTrace& t_;
  QPainter painter_;
};

QImage Render(const ToneTrace& trace) {
  const TonePlotLayout layout = LayOutTonePlot(trace);
  QImage image(layout.width, layout.height, QImage::Format_RGB32);
  image.fill(kBackground);
  Plotter plotter(trace, image);
  for (const TonePlotPanel& panel : layout.panels) plotter.Draw(panel);
  return image;
}

// Text needs a Qt application; one that shows nothing needs no display, and its notes about
// the desktop it does not use are no concern of the command's user.
class OffscreenApplication {
 public:
  // When the program already has an application, both members stay null and the destructor leaves
  // everything as it was.
  OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~OffscreenApplication() {
    if (!application_) return;
    // The application goes first, so that messages from its shutdown are still swallowed before
    // the old handler returns.
    application_.reset();
    qInstallMessageHandler(previous_);
  }
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  char name_[10] = "zarn-tone", option_[10] = "-platform", platform_[10] = "offscreen";
  // Qt keeps references to argc and argv for as long as the application lives and may change them,
  // so they are writable members, declared before application_ and thus destroyed after it.
  int argc_ = 3;
  char* argv_[4] = {name_, option_, platform_, nullptr};
  QtMessageHandler previous_ = nullptr;
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool ZarnToneDrawPlot(const ToneTrace& trace,
                                                                       std::vector<std::uint8_t>& png,
                                                                       std::string& why) {
  // Must come before Render, and lives until the picture has been encoded.
  const OffscreenApplication application;
  const QImage image = Render(trace);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // On failure png is left untouched.
  if (!writer.write(image)) {
    why = writer.errorString().toStdString();
    return false;
  }
  const QByteArray& bytes = buffer.data();
  png.assign(bytes.begin(), bytes.end());
  return true;
}
