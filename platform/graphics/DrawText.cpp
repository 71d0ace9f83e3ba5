/*
 * Lays out and paints text: DrawText gets lines from LayoutText using the canvas font widths. It
 * then either sizes Rect from them or places each line by the alignment flags and paints it
 * clipped to Rect inside a saved painter state. DrawTextHeight counts lines without laying them
 * out when the text has no prefixes or tabs to handle.
 */
#include "platform/graphics/DrawText.h"

#include <QPainter>
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontWidths.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/TextEncoding.h"

namespace {
int LineLeft(const TRect& Rect, int Width, uint32_t Flags) {
  // DT_RIGHT wins over DT_CENTER; a 40-pixel line centred in Left 10, Right 110 starts at (10 +
  // 110 - 40) / 2 = 40.
  if (Flags & DT_RIGHT) return Rect.Right - Width;
  if (Flags & DT_CENTER) return (Rect.Left + Rect.Right - Width) / 2;
  return Rect.Left;
}

int FirstLineTop(const TRect& Rect, int LineHeight, uint32_t Flags) {
  if (!(Flags & DT_SINGLELINE)) return Rect.Top;
  // DT_BOTTOM wins over DT_VCENTER.
  if (Flags & DT_BOTTOM) return Rect.Bottom - LineHeight;
  if (Flags & DT_VCENTER) return Rect.Top + (Rect.Height() - LineHeight) / 2;
  return Rect.Top;
}

int CalcRect(const std::vector<TTextLine>& Lines, TRect& Rect, int LineHeight) {
  int widest = 0;
  for (const TTextLine& line : Lines) widest = std::max(widest, line.Width);
  const int height = static_cast<int>(Lines.size()) * LineHeight;
  Rect.Right = Rect.Left + widest;
  Rect.Bottom = Rect.Top + height;
  return height;
}
}  // namespace

int DrawText(TCanvas* Canvas, const WideString& Text, TRect& Rect, uint32_t Flags, WideString* DisplayedText) {
  if (Canvas == nullptr) return 0;
  const int lineHeight = Canvas->GetLineHeight();
  if (Text.empty()) {
    // Nothing to show: no width, and the height of one line only for a single line.
    if (Flags & DT_CALCRECT) {
      Rect.Right = Rect.Left;
      Rect.Bottom = Rect.Top + (Flags & DT_SINGLELINE ? lineHeight : 0);
    }
    // One line height is returned for every flag here, even where Rect gets no height.
    return lineHeight;
  }
  const bool measuring = Flags & DT_CALCRECT;
  const std::vector<TTextLine> lines = LayoutText(
      ToQString(Text), Flags, TTextBox{Rect.Width(), Rect.Height(), lineHeight}, Canvas->GetFontWidths(), measuring);
  if (measuring) return CalcRect(lines, Rect, lineHeight);

  if (DisplayedText != nullptr && (Flags & DT_MODIFYSTRING)) {
    *DisplayedText = lines.size() == 1 ? lines.front().Text.toStdU16String() : Text;
  }
  QPainter* painter = Canvas->RequirePainter();
  const int top = FirstLineTop(Rect, lineHeight, Flags);
  const int height = static_cast<int>(lines.size()) * lineHeight;
  // The height includes the vertical alignment offset: a centred 13-pixel line in a 20-pixel
  // rectangle gives 3 + 13 = 16, bottom aligned 7 + 13 = 20, painter or not.
  if (painter == nullptr) return top - Rect.Top + height;
  // Selected before save, so the restore below leaves the font on the painter.
  Canvas->SelectFont();
  painter->save();
  if (!(Flags & DT_NOCLIP)) painter->setClipRect(ToQRect(Rect), Qt::IntersectClip);
  int y = top;
  for (const TTextLine& line : lines) {
    Canvas->PaintTextLine(LineLeft(Rect, line.Width, Flags), y, line.Text, line.Underline);
    y += lineHeight;
  }
  painter->restore();
  return top - Rect.Top + height;
}

int DrawText(TCanvas* Canvas, const AnsiString& Text, TRect& Rect, uint32_t Flags) {
  return DrawText(Canvas, AnsiToWide(Text), Rect, Flags);
}

int DrawTextHeight(TCanvas* Canvas, const WideString& Text, int Width, uint32_t Flags, int Enough) {
  if (Canvas == nullptr) return 0;
  const bool prefixes = !(Flags & DT_NOPREFIX) && Text.find(u'&') != WideString::npos;
  const bool tabs = (Flags & DT_EXPANDTABS) && Text.find(u'\t') != WideString::npos;
  if (Text.empty() || prefixes || tabs) {
    TRect rect{0, 0, Width, 0};
    return DrawText(Canvas, Text, rect, Flags | DT_CALCRECT);
  }
  const QStringView view(Text.data(), static_cast<qsizetype>(Text.size()));
  const int lineHeight = Canvas->GetLineHeight();
  // Enough in whole lines, rounded down: 40 with 13-pixel lines gives 3; a zero line height gives
  // 0 rather than a division by zero.
  const int enoughLines = lineHeight > 0 ? Enough / lineHeight : 0;
  return CountTextLines(view, Flags, Width, Canvas->GetFontWidths(), enoughLines) * lineHeight;
}

int MostNumberTextHeight(TCanvas* Canvas, int Length, int Width) {
  if (Canvas == nullptr) return 0;
  return Canvas->GetFontWidths().MostNumberLines(Length, Width) * Canvas->GetLineHeight();
}
