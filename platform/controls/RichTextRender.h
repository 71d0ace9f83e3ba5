#pragma once
// Painting and measuring a rich edit's text on a canvas, the way the window system's rich edit
// formats a range of its text onto a device.
#include "platform/classes/Alignment.h"
#include "platform/controls/RichEdit.h"
#include "platform/graphics/Canvas.h"

// Twips, the unit of a range's rectangles: 1/20 of a point.
constexpr int TwipsPerInch = 1440;

// A page of a rich edit's text on a device; rectangles are in twips (1/1440 inch).
struct TFormatRange {
  TCanvas* Canvas = nullptr;
  TCanvas* TargetCanvas = nullptr;
  TRect Rect;
  TRect RectPage;
  int CharMin = 0;
  int CharMax = -1;
};

// Sets the alignment of every paragraph; left leaves the text's own alignment alone.
void SetRichEditAlignment(TRichEdit* Edit, TAlignment Alignment);

// Draws the rich edit's text into the range's rectangle, clipped to it, wrapped at its width when
// the control wraps words; default-coloured text takes the font colour (grey when disabled).
void RenderRichEditRange(TRichEdit* Edit, const TFormatRange& Range);

// The height in pixels the text takes when laid out Width pixels wide (unwrapped without word wrap).
int RichEditTextHeight(TRichEdit* Edit, int Width);
// The width in pixels of the widest line of the unwrapped text.
int RichEditTextWidth(TRichEdit* Edit);
