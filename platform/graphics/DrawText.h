#pragma once
// Formatted text in a rectangle with the window system's text-drawing flags.
#include <cstdint>

#include "platform/system/Geometry.h"
#include "platform/system/SysTypes.h"

class TCanvas;

constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_MODIFYSTRING = 0x10000;
constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;

// Draws Text into Rect in the canvas font and returns the height of the text.
// Lines break at CR LF, LF or CR unless DT_SINGLELINE; DT_WORDBREAK also breaks between words
// (inside a word too wide for the rectangle with DT_EDITCONTROL, which also leaves out a last line
// that would show only in part). Vertical centring and bottom alignment apply to single lines.
// "&" underlines the next character ("&&" is one "&") unless DT_NOPREFIX. A line too wide for the
// rectangle is shortened with "..." under the ellipsis flags.
// DT_CALCRECT draws nothing: Rect keeps Left and Top, Right becomes Left plus the widest line
// (ellipsis flags do not shorten it) and Bottom the end of the last line.
// With DT_MODIFYSTRING and DisplayedText given, it receives the text as shortened for display.
int DrawText(TCanvas* Canvas, const WideString& Text, TRect& Rect, uint32_t Flags, WideString* DisplayedText = nullptr);
int DrawText(TCanvas* Canvas, const AnsiString& Text, TRect& Rect, uint32_t Flags);
// What DrawText returns under DT_CALCRECT for a rectangle Width wide, found without making the
// lines where the flags allow it. When that height is at most Enough, a height of at least one
// line and at most Enough may be returned instead (see CountTextLines).
int DrawTextHeight(TCanvas* Canvas, const WideString& Text, int Width, uint32_t Flags, int Enough = 0);
// The most height DrawTextHeight gives a text of Length characters, every one a digit or one of
// "+-.,", under any flags, known from the length alone; 0 when the font does not tell.
int MostNumberTextHeight(TCanvas* Canvas, int Length, int Width);
