// Rich-text cells: drawing and measuring their RTF through a rich edit on the grid's canvas.
#include <algorithm>
#include <memory>

#include "grid/core/Tabrix.h"
#include "platform/controls/RichEdit.h"
#include "platform/controls/RichTextRender.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/system/MulDiv.h"

namespace {

// The given rich edit, or a hidden one that lives as long as the holder.
class TRichEditHolder {
 public:
  // A temporary edit is created only when none is given. It is owned by the holder and destroyed
  // with it.
  explicit TRichEditHolder(TRichEdit* Given) : FEdit(Given) {
    if (FEdit == nullptr) {
      FTemporary = std::make_unique<TRichEdit>(nullptr);
      FTemporary->SetVisible(false);
      FEdit = FTemporary.get();
    }
  }
  TRichEdit* operator->() const { return FEdit; }
  TRichEdit* Get() const { return FEdit; }

 private:
  TRichEdit* FEdit;
  std::unique_ptr<TRichEdit> FTemporary;
};

// Text that ends in a line break leaves an empty last line that the layout does not count.
bool EndsInLineBreak(const AnsiString& Text) {
  return Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0;
}

}  // namespace

// Converts the pixel rect to twips at the canvas's own DPI. Right and Bottom are computed from the
// converted width and height, added to the converted Left and Top. CharMax = -1 selects the whole
// text.
TFormatRange TTabrix::MakeFormatRange(TCanvas* Canvas, const TRect& Rect) {
  const int dpiX = CanvasPixelsPerInchX(Canvas);
  const int dpiY = CanvasPixelsPerInchY(Canvas);
  TFormatRange range;
  range.Canvas = Canvas;
  range.TargetCanvas = Canvas;
  range.Rect.Left = MulDiv(Rect.Left, TwipsPerInch, dpiX);
  range.Rect.Top = MulDiv(Rect.Top, TwipsPerInch, dpiY);
  range.Rect.Right = range.Rect.Left + MulDiv(Rect.Right - Rect.Left, TwipsPerInch, dpiX);
  range.Rect.Bottom = range.Rect.Top + MulDiv(Rect.Bottom - Rect.Top, TwipsPerInch, dpiY);
  range.RectPage = range.Rect;
  range.CharMin = 0;
  range.CharMax = -1;
  return range;
}

// The settings are written into the edit before rendering. A given edit keeps this font, text,
// colour and alignment afterwards.
void TTabrix::DrawRichText(TRichEdit* RichEdit, TCanvas* Canvas, const AnsiString& RichText, bool Enabled,
                           bool WordWrap, TAlignment Alignment, TFont* Font, TColor Color, const TRect& Rect) {
  const TFormatRange range = MakeFormatRange(Canvas, Rect);
  TRichEditHolder edit(RichEdit);
  edit->GetFont()->Assign(Font);
  edit->SetRTF(RichText);
  edit->SetEnabled(Enabled);
  edit->SetColor(Color);
  SetRichEditAlignment(edit.Get(), Alignment);
  edit->SetWordWrap(WordWrap);
  RenderRichEditRange(edit.Get(), range);
}

// The result is never below Rect's height. An empty layout counts as one line, or two if the text
// ends in CRLF. Otherwise a trailing CRLF adds one line: with a 16-pixel line and a measured 16,
// "abc\r\n" gives 32. The grid canvas's font is overwritten with Font.
int TTabrix::MeasureRichTextHeight(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font, const TRect& Rect) {
  TRichEditHolder edit(RichEdit);
  edit->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  edit->GetFont()->Assign(Font);
  edit->SetRTF(RichText);
  int height = std::max(Rect.Height(), RichEditTextHeight(edit.Get(), Rect.Width()));
  TCanvas* canvas = GetCanvas();
  if (canvas->GetFont() != Font) canvas->GetFont()->Assign(Font);
  const int lineHeight = canvas->TextHeight(AnsiString("A"));
  if (height == 0) return EndsInLineBreak(RichText) ? 2 * lineHeight : lineHeight;
  if (EndsInLineBreak(RichText)) height += lineHeight;
  return height;
}

int TTabrix::MeasureRichTextWidth(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font) {
  TRichEditHolder edit(RichEdit);
  edit->SetBounds(0, 0, 0, 0);
  edit->GetFont()->Assign(Font);
  edit->SetRTF(RichText);
  const int width = RichEditTextWidth(edit.Get());
  // Text that measures zero width falls back to the width of "A" in Font.
  if (width != 0) return width;
  TCanvas* canvas = GetCanvas();
  if (canvas->GetFont() != Font) canvas->GetFont()->Assign(Font);
  return canvas->TextWidth(AnsiString("A"));
}

WideString TTabrix::RichTextToPlainText(const AnsiString& RichText) {
  // Uses the grid's rich edit, or a temporary one when it returns none.
  TRichEditHolder edit(GetRichEdit());
  edit->SetRTF(RichText);
  return edit->GetText();
}
