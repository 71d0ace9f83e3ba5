#pragma once
// Pens, brushes and pen mixes as Qt painting tools.
#include <QBrush>
#include <QPainter>
#include <QPen>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"

// Flat caps: like the window system's lines, a line leaves out its end point.
QPen ToQPen(const TPen& Pen);
QBrush ToQBrush(const TBrush& Brush);
// The raster operation of a pen mix; pmNop gives the mode that leaves the surface alone.
QPainter::CompositionMode ToCompositionMode(TPenMode Mode);
