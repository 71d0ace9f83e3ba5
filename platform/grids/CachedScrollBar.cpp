#include "platform/grids/CachedScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>

namespace {

bool IsOpaque(const QImage& Picture) {
  for (int y = 0; y < Picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(Picture.constScanLine(y));
    for (int x = 0; x < Picture.width(); ++x) {
      if (qAlpha(line[x]) != 255) return false;
    }
  }
  return true;
}

}  // namespace

TCachedScrollBar::TCachedScrollBar(Qt::Orientation Orientation, QWidget* Parent) : QScrollBar(Orientation, Parent) {}

void TCachedScrollBar::paintEvent(QPaintEvent* Event) {
  if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
    QScrollBar::paintEvent(Event);
    return;
  }
  const QStyleOptionSlider option = RestingOption();
  if (!Shows(option)) Refresh(option);
  if (FPicture.isNull()) {
    QScrollBar::paintEvent(Event);
    return;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, FPicture);
}

QStyleOptionSlider TCachedScrollBar::RestingOption() const {
  // As the bar paints itself with no part hovered or pressed.
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  return option;
}

bool TCachedScrollBar::Shows(const QStyleOptionSlider& Option) const {
  const QStyleOptionSlider& p = FPictured;
  return !FPicture.isNull() && FPicturedStyle == style() && FPicture.devicePixelRatio() == devicePixelRatio() &&
         p.rect == Option.rect && p.state == Option.state && p.direction == Option.direction &&
         p.palette.cacheKey() == Option.palette.cacheKey() && p.minimum == Option.minimum &&
         p.maximum == Option.maximum && p.sliderPosition == Option.sliderPosition &&
         p.sliderValue == Option.sliderValue && p.singleStep == Option.singleStep && p.pageStep == Option.pageStep &&
         p.orientation == Option.orientation && p.upsideDown == Option.upsideDown;
}

void TCachedScrollBar::Refresh(const QStyleOptionSlider& Option) {
  // Painted as the widget's own painter would start: its font, and its palette's pen and background.
  const qreal ratio = devicePixelRatio();
  QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    style()->drawComplexControl(QStyle::CC_ScrollBar, &Option, &painter, this);
  }
  FPictured = Option;
  FPicturedStyle = style();
  // A picture with see-through pixels would hide what lies under the bar: such a bar is painted
  // each time. An opaque one is kept without alpha, so that it is copied rather than blended.
  FPicture = IsOpaque(picture) ? picture.convertToFormat(QImage::Format_RGB32) : QImage();
}
