#pragma once
// The grid's helpers over the screen and the clipboard: wide text drawn or measured, and the
// clipboard's text.
#include <cstdint>

#include "platform/system/Geometry.h"
#include "platform/system/SysTypes.h"

class TCanvas;

// Draws (or with DT_CALCRECT measures) wide text into the rectangle; returns the text height.
int DrawTextWide(TCanvas* Canvas, const WideString& Text, TRect& Rect, uint32_t Flags);

// The clipboard's wide text, else its 8-bit text converted; empty when it holds no text.
WideString GetClipboardWideText();
