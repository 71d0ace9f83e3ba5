#pragma once
// Drawing of the small controls that live inside cells: push buttons with their captions and
// check-box glyphs.
#include <cstdint>

#include "grid/core/lines/TabrixCheckBoxGlyph.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Geometry.h"
#include "platform/system/SysTypes.h"

class TCanvas;

// Fills a rectangle in a solid colour; an empty rectangle draws nothing.
void FillBar(TCanvas* Canvas, const TRect& R, TColor Color);
void DrawCellButton(TCanvas* Canvas, const WideString& Caption, TRect Rect, bool Frame, bool Focused, bool Enabled,
                    bool Pushed, TColor ButtonColor);
void DrawButtonCaption(TCanvas* Canvas, const WideString& Caption, TRect Rect, bool Disabled);
// State 0 unchecked, 1 checked, anything else checked grey.
void DrawCheckBoxGlyph(TCanvas* Canvas, const TRect& Rect, int State, bool Enabled, bool Clip, bool Pushed);
