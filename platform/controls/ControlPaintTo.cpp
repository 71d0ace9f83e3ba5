// Painting a control somewhere else than on screen: its window renders into the canvas's painter,
// also while it is hidden or its redrawing is switched off.
#include <QPainter>
#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

void TWinControl::PaintTo(TCanvas* ACanvas, int X, int Y) {
  QPainter* painter = ACanvas->RequirePainter();
  if (painter == nullptr) return;
  QWidget* widget = GetHandle();
  const bool updates = widget->updatesEnabled();
  widget->setUpdatesEnabled(true);
  widget->render(painter, QPoint(X, Y), QRegion(), QWidget::DrawWindowBackground);
  widget->setUpdatesEnabled(updates);
}
