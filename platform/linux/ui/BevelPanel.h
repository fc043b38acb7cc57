// A panel with the classic double bevel: a raised outer edge, a gap of its border width
// and a lowered inner edge; an optional caption inside.
#pragma once

#include <QWidget>

namespace zarn {

class BevelPanel final : public QWidget {
 public:
  BevelPanel(int borderWidth, QWidget* parent);

  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  // The ground inside the bevels and the caption's colour.
  void SetColours(const QColor& ground, const QColor& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int borderWidth_;
  QString caption_;
};

}  // namespace zarn
