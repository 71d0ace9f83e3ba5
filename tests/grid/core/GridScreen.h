#pragma once
// What a shown grid puts on the screen: the areas it repaints after a change, and its painted image.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "grid/core/Tabrix.h"

// Collects the area a shown grid repaints after a change.
class TRepaintProbe : public QObject {
 public:
  explicit TRepaintProbe(TTabrix& Grid) : FGrid(Grid) {
    QWidget* widget = Grid.GetHandle();
    widget->resize(400, 300);
    widget->show();
    QApplication::processEvents();
    widget->installEventFilter(this);
  }
  // The client-area rectangles repainted by Change.
  template <class F>
  QRegion After(F Change) {
    // Repaints already asked for are not the change's.
    QApplication::processEvents();
    FRegion = QRegion();
    Change();
    QApplication::processEvents();
    return FRegion.translated(-FGrid.ClientAreaOffset().X, -FGrid.ClientAreaOffset().Y);
  }
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) FRegion += static_cast<QPaintEvent*>(Event)->region();
    return false;
  }

 private:
  TTabrix& FGrid;
  QRegion FRegion;
};

// Paints the grid's window into an image, as the screen would show it; the client area only.
inline QImage RenderClient(TTabrix& Grid) {
  QWidget* widget = Grid.GetHandle();
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  const TPoint offset = Grid.ClientAreaOffset();
  return image.copy(offset.X, offset.Y, Grid.GetClientWidth(), Grid.GetClientHeight());
}

// What the screen shows of the grid's client area: the window's pixels as they were last painted,
// without painting anything anew.
inline QImage ShownClient(TTabrix& Grid) {
  QApplication::processEvents();
  QWidget* widget = Grid.GetHandle();
  QWidget* window = widget->window();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const TPoint offset = Grid.ClientAreaOffset();
  const QPoint at = widget->mapTo(window, QPoint(offset.X, offset.Y));
  return shown.copy(at.x(), at.y(), Grid.GetClientWidth(), Grid.GetClientHeight());
}
