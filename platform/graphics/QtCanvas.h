#pragma once
// The Qt side of the canvas: binding a painter for the length of one paint.
#include <QPainter>

#include "platform/graphics/Canvas.h"

// Binds the painter to the canvas on construction and unbinds it on destruction, so that a paint
// handler can hand its painter to code that only knows canvases.
class TCanvasPainterScope {
 public:
  TCanvasPainterScope(TCanvas& Canvas, QPainter* Painter) : FCanvas(Canvas) { FCanvas.BeginPaint(Painter); }
  ~TCanvasPainterScope() { FCanvas.EndPaint(); }
  TCanvasPainterScope(const TCanvasPainterScope&) = delete;
  TCanvasPainterScope& operator=(const TCanvasPainterScope&) = delete;

 private:
  TCanvas& FCanvas;
};

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
inline TRect FromQRect(const QRect& R) { return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }
inline QString ToQString(const WideString& Text) {
  return QString(reinterpret_cast<const QChar*>(Text.data()), static_cast<qsizetype>(Text.size()));
}
