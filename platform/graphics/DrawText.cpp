#include "platform/graphics/DrawText.h"

#include <QPainter>
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/TextEncoding.h"

namespace {
int LineLeft(const TRect& Rect, int Width, uint32_t Flags) {
  if (Flags & DT_RIGHT) return Rect.Right - Width;
  if (Flags & DT_CENTER) return (Rect.Left + Rect.Right - Width) / 2;
  return Rect.Left;
}

int FirstLineTop(const TRect& Rect, int LineHeight, uint32_t Flags) {
  if (!(Flags & DT_SINGLELINE)) return Rect.Top;
  if (Flags & DT_BOTTOM) return Rect.Bottom - LineHeight;
  if (Flags & DT_VCENTER) return Rect.Top + (Rect.Height() - LineHeight) / 2;
  return Rect.Top;
}

int CalcRect(const std::vector<TTextLine>& Lines, TRect& Rect, int LineHeight) {
  int Widest = 0;
  for (const TTextLine& Line : Lines) Widest = std::max(Widest, Line.Width);
  const int Height = static_cast<int>(Lines.size()) * LineHeight;
  Rect.Right = Rect.Left + Widest;
  Rect.Bottom = Rect.Top + Height;
  return Height;
}
}  // namespace

int DrawText(TCanvas* Canvas, const WideString& Text, TRect& Rect, uint32_t Flags, WideString* DisplayedText) {
  if (Canvas == nullptr) return 0;
  const QFontMetrics& Metrics = Canvas->GetFontMetrics();
  const int LineHeight = Metrics.height();
  if (Text.empty()) {
    // Nothing to show: no width, and the height of one line only for a single line.
    if (Flags & DT_CALCRECT) {
      Rect.Right = Rect.Left;
      Rect.Bottom = Rect.Top + (Flags & DT_SINGLELINE ? LineHeight : 0);
    }
    return LineHeight;
  }
  const bool Measuring = Flags & DT_CALCRECT;
  const std::vector<TTextLine> Lines =
      LayoutText(ToQString(Text), Flags, TTextBox{Rect.Width(), Rect.Height()}, Canvas->GetFontWidths(), Measuring);
  if (Measuring) return CalcRect(Lines, Rect, LineHeight);

  if (DisplayedText != nullptr && (Flags & DT_MODIFYSTRING)) {
    *DisplayedText = Lines.size() == 1 ? Lines.front().Text.toStdU16String() : Text;
  }
  QPainter* Painter = Canvas->RequirePainter();
  const int Top = FirstLineTop(Rect, LineHeight, Flags);
  const int Height = static_cast<int>(Lines.size()) * LineHeight;
  if (Painter == nullptr) return Top - Rect.Top + Height;
  Painter->save();
  if (!(Flags & DT_NOCLIP)) Painter->setClipRect(ToQRect(Rect), Qt::IntersectClip);
  int Y = Top;
  for (const TTextLine& Line : Lines) {
    Canvas->PaintTextLine(LineLeft(Rect, Line.Width, Flags), Y, Line.Text, Line.Underline);
    Y += LineHeight;
  }
  Painter->restore();
  return Top - Rect.Top + Height;
}

int DrawText(TCanvas* Canvas, const AnsiString& Text, TRect& Rect, uint32_t Flags) {
  return DrawText(Canvas, AnsiToWide(Text), Rect, Flags);
}

int DrawTextHeight(TCanvas* Canvas, const WideString& Text, int Width, uint32_t Flags) {
  if (Canvas == nullptr) return 0;
  const bool Prefixes = !(Flags & DT_NOPREFIX) && Text.find(u'&') != WideString::npos;
  const bool Tabs = (Flags & DT_EXPANDTABS) && Text.find(u'\t') != WideString::npos;
  if (Text.empty() || Prefixes || Tabs) {
    TRect Rect{0, 0, Width, 0};
    return DrawText(Canvas, Text, Rect, Flags | DT_CALCRECT);
  }
  const QStringView View(Text.data(), static_cast<qsizetype>(Text.size()));
  return CountTextLines(View, Flags, Width, Canvas->GetFontWidths()) * Canvas->GetFontMetrics().height();
}
