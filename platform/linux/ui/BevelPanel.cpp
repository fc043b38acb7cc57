/*
 * Paints two nested bevels and an optional caption. One routine draws both bevels, with light and
 * dark swapped for the inner one so that it looks lowered. Colours live in the widget's palette
 * and are read again at each paint.
 */
#include "platform/linux/ui/BevelPanel.h"

#include <QPainter>

namespace zarn {

namespace {

// One-pixel bevel: light on the top and left edges, dark on the bottom and right.
void DrawBevel(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark) {
  painter.setPen(light);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(dark);
  // The dark lines come last, so the corners they share with the light ones end up dark.
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace

BevelPanel::BevelPanel(int borderWidth, QWidget* parent) : QWidget(parent), borderWidth_(borderWidth) {
  // Qt fills the widget with the palette's Window colour before paintEvent, which therefore draws
  // only lines and text.
  setAutoFillBackground(true);
}

void BevelPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void BevelPanel::SetColours(const QColor& ground, const QColor& text) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ground);
  colours.setColor(QPalette::WindowText, text);
  setPalette(colours);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QRect outer = rect();
  DrawBevel(painter, outer, colours.color(QPalette::Light), colours.color(QPalette::Dark));
  // The extra 1 is the outer bevel's own line: with a border width of 2, a 100 by 30 panel has its
  // inner bevel at 3, 3, sized 94 by 24.
  const QRect inner = outer.adjusted(1 + borderWidth_, 1 + borderWidth_, -1 - borderWidth_, -1 - borderWidth_);
  DrawBevel(painter, inner, colours.color(QPalette::Dark), colours.color(QPalette::Light));
  if (caption_.isEmpty()) return;
  painter.setPen(colours.color(QPalette::WindowText));
  // The text starts 2 pixels in from the inner bevel's left line, and the same margin is kept on
  // the right.
  const int margin = inner.left() + 2;
  painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   caption_);
}

}  // namespace zarn
