/*
 * Converts pens, brushes and pen modes into Qt painter settings through tables indexed by each
 * enum's ordinal, so each table's order must follow its enum.
 */
#include "platform/graphics/QtPaintTools.h"

#include <array>

#include "platform/graphics/QtColor.h"

QPen ToQPen(const TPen& Pen) {
  // psClear draws nothing and psInsideFrame draws as a solid line; the table has one entry for
  // each TPenStyle.
  static constexpr std::array<Qt::PenStyle, 7> styles = {
      Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
  QPen result(ToQColor(Pen.GetColor()));
  result.setStyle(styles[static_cast<size_t>(Pen.GetStyle())]);
  result.setWidth(Pen.GetWidth());
  // Flat caps end a line exactly at its endpoints instead of reaching past them, and miter joins
  // keep corners square.
  result.setCapStyle(Qt::FlatCap);
  result.setJoinStyle(Qt::MiterJoin);
  return result;
}

QBrush ToQBrush(const TBrush& Brush) {
  static constexpr std::array<Qt::BrushStyle, 8> styles = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                           Qt::VerPattern,   Qt::BDiagPattern,    Qt::FDiagPattern,
                                                           Qt::CrossPattern, Qt::DiagCrossPattern};
  // The pattern is picked by the brush style's ordinal, and the colour is used for solid and
  // hatched patterns alike.
  return QBrush(ToQColor(Brush.GetColor()), styles[static_cast<size_t>(Brush.GetStyle())]);
}

QPainter::CompositionMode ToCompositionMode(TPenMode Mode) {
  // pmCopy uses ordinary source-over painting and pmNop leaves the destination as it is; the other
  // modes use Qt's raster operations on the pixels already there.
  static constexpr std::array<QPainter::CompositionMode, 16> modes = {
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
  return modes[static_cast<size_t>(Mode)];
}
