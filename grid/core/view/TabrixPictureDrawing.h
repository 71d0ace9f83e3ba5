#pragma once
// Drawing a cell's picture, the same way on the screen and on paper.
#include "platform/classes/Alignment.h"
#include "platform/system/Geometry.h"

class TCanvas;
class TGraphic;

// Draws the graphic into Rect: stretched over all of it, or at its own size times the scales,
// placed by the alignment and the layout (centring drops half a pixel toward the start). An icon
// drawn at another size goes through a bitmap whose background is its transparent colour.
void DrawCellGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, TAlignment Alignment, TTextLayout Layout,
                     bool Stretch, long double ScaleX = 1, long double ScaleY = 1);
