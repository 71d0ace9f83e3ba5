#include "platform/graphics/QtPaintTools.h"

#include <array>

#include "platform/graphics/QtColor.h"

QPen ToQPen(const TPen& Pen) {
  static constexpr std::array<Qt::PenStyle, 7> Styles = {
      Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
  QPen Result(ToQColor(Pen.GetColor()));
  Result.setStyle(Styles[static_cast<size_t>(Pen.GetStyle())]);
  Result.setWidth(Pen.GetWidth());
  Result.setCapStyle(Qt::FlatCap);
  Result.setJoinStyle(Qt::MiterJoin);
  return Result;
}

QBrush ToQBrush(const TBrush& Brush) {
  static constexpr std::array<Qt::BrushStyle, 8> Styles = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                           Qt::VerPattern,   Qt::BDiagPattern,    Qt::FDiagPattern,
                                                           Qt::CrossPattern, Qt::DiagCrossPattern};
  return QBrush(ToQColor(Brush.GetColor()), Styles[static_cast<size_t>(Brush.GetStyle())]);
}

QPainter::CompositionMode ToCompositionMode(TPenMode Mode) {
  static constexpr std::array<QPainter::CompositionMode, 16> Modes = {
      QPainter::RasterOp_ClearDestination,            // pmBlack
      QPainter::RasterOp_SetDestination,              // pmWhite
      QPainter::CompositionMode_Destination,          // pmNop
      QPainter::RasterOp_NotDestination,              // pmNot
      QPainter::CompositionMode_SourceOver,           // pmCopy
      QPainter::RasterOp_NotSource,                   // pmNotCopy
      QPainter::RasterOp_SourceOrNotDestination,      // pmMergePenNot
      QPainter::RasterOp_SourceAndNotDestination,     // pmMaskPenNot
      QPainter::RasterOp_NotSourceOrDestination,      // pmMergeNotPen
      QPainter::RasterOp_NotSourceAndDestination,     // pmMaskNotPen
      QPainter::RasterOp_SourceOrDestination,         // pmMerge
      QPainter::RasterOp_NotSourceAndNotDestination,  // pmNotMerge
      QPainter::RasterOp_SourceAndDestination,        // pmMask
      QPainter::RasterOp_NotSourceOrNotDestination,   // pmNotMask
      QPainter::RasterOp_SourceXorDestination,        // pmXor
      QPainter::RasterOp_NotSourceXorDestination,     // pmNotXor
  };
  return Modes[static_cast<size_t>(Mode)];
}
