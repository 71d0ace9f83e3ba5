#pragma once
// A scroll bar that keeps the picture the style last painted of it and shows that picture again
// while nothing it depends on has changed: every repaint of a grid repaints its bars, and the
// style's gradients cost more than the cells beside them. While the pointer is over the bar or a
// button is held, the bar shows hover and press states its option does not carry, and the style
// paints it as usual. Only platform code includes this header.
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

class TCachedScrollBar : public QScrollBar {
 public:
  TCachedScrollBar(Qt::Orientation Orientation, QWidget* Parent);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QStyleOptionSlider RestingOption() const;
  bool Shows(const QStyleOptionSlider& Option) const;
  void Refresh(const QStyleOptionSlider& Option);
  QImage FPicture;
  QStyleOptionSlider FPictured;
  QStyle* FPicturedStyle = nullptr;
};
