// Painting one cell on paper: fonts scaled to the printer, borders as filled strips, the
// background, plain text, pictures, check boxes, buttons and spreadsheet headings. Widths scale
// by ScaleX; heights and fonts by ScaleY.
#include <algorithm>
#include <cstdlib>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixDrawing.h"
#include "grid/core/view/TabrixPictureDrawing.h"
#include "grid/exchange/print/PrintSupport.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawFrameControl.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

// The widths of a border's sides on paper.
struct TScaledSides {
  // Each side is scaled and rounded on its own: left and right by ScaleX, top and bottom by
  // ScaleY.
  int Left, Top, Right, Bottom;
};

// Example: a top width of 2 at ScaleY 4.2 is 8.4, rounded to 8.
TScaledSides ScaledSides(const TTabrixCellInnerBorder& Border, long double ScaleX, long double ScaleY) {
  return TScaledSides{RoundScaled(Border.GetWidthLeft() * ScaleX), RoundScaled(Border.GetWidthTop() * ScaleY),
                      RoundScaled(Border.GetWidthRight() * ScaleX), RoundScaled(Border.GetWidthBottom() * ScaleY)};
}

// The eight parts of a border in drawing order: sides left, top, right, bottom, then the corners
// top-left, top-right, bottom-left, bottom-right.
struct TBorderParts {
  // Sides and corners do not overlap, so each part is filled once.
  TRect Parts[8];
  TColor Colors[8];
};

// A side of width zero gives an empty rectangle that is skipped; without UseColors every part is
// filled black.
void FillBorderParts(TTabrix& Grid, TCanvas* Canvas, const TBorderParts& Border, bool UseColors) {
  for (int i = 0; i < 8; ++i) {
    if (IsRectEmpty(Border.Parts[i])) continue;
    Grid.FillRectColor(Canvas, Border.Parts[i], UseColors ? Border.Colors[i] : clBlack);
  }
}

// Same order as TBorderParts, so Colors[i] belongs to Parts[i].
void BorderColors(const TTabrixCellInnerBorder& Border, TColor (&Colors)[8]) {
  const TColor colors[8] = {Border.EffectiveColorLeft(),       Border.EffectiveColorTop(),
                            Border.EffectiveColorRight(),      Border.EffectiveColorBottom(),
                            Border.EffectiveColorTopLeft(),    Border.EffectiveColorTopRight(),
                            Border.EffectiveColorBottomLeft(), Border.EffectiveColorBottomRight()};
  std::copy(std::begin(colors), std::end(colors), Colors);
}

// Fills the background the print options ask for: the cell's colour, else the grid's colour for
// ordinary cells or the fixed colour for fixed ones; otherwise the paper stays as it is.
// Fills the cell's background as the print options say; gives the colour filled, white when
// nothing was filled (rich text is rendered over it).
TColor PrintBackground(TTabrix& Grid, TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, TColor Color) {
  const TTabrixPrintOptions options = Grid.GetPrintOptions();
  TColor filled = clWhite;
  if (options.Contains(poUseCellColors)) {
    filled = Color;
  } else if (!Cell->GetFixed() && options.Contains(poUseGridColor)) {
    filled = Grid.GetColor();
  } else if (Cell->GetFixed() && options.Contains(poUseFixedColor)) {
    filled = Grid.GetFixedColor();
  } else {
    return filled;
  }
  Grid.FillRectColor(Canvas, Rect, filled);
  return filled;
}

bool UsesFontColors(const TTabrix& Grid) { return Grid.GetPrintOptions().Contains(poUseFontColors); }

}  // namespace

// Font height is scaled by the vertical factor and truncated toward zero; Black is passed when the
// options do not keep font colours.
void TTabrix::AssignScaledFont(TCanvas* Canvas, TFont* Font, bool Black, long double Scale) {
  TFont* target = Canvas->GetFont();
  target->Assign(Font);
  int height = static_cast<int>(Font->GetHeight() * Scale);
  // Two pixels smaller, as a printed font looks larger than on screen; never reaching 0, which
  // would mean the default size.
  if (height < 0) {
    // Example: height -13 at scale 4.2 is -54.6, truncated to -54, then -52; height 10 gives 42,
    // then 40.
    height = std::min(height + 2, -1);
  } else if (height > 0) {
    height = std::max(height - 2, 1);
  }
  target->SetHeight(height);
  if (Black) target->SetColor(clBlack);
}

// The brush colour is left set on the canvas afterwards.
void TTabrix::FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  Canvas->GetBrush()->SetColor(Color);
  Canvas->FillRect(Rect);
}

// Paints the border inside Rect and narrows Rect to the room left for the contents. Example: Rect
// 0,0,100,40 with all widths 2 gives a left side of 0,2,2,38 and Rect becomes 2,2,98,38. Rect
// stays as it is when the border has no width.
void TTabrix::PrintInnerBorder(TCanvas* Canvas, TRect& Rect, TTabrixCell* Cell, long double ScaleX,
                               long double ScaleY) {
  const TTabrixCellInnerBorder* border = Cell->ReadFInnerBorder();
  if (!HasBorderWidth(border)) return;
  const TScaledSides w = ScaledSides(*border, ScaleX, ScaleY);
  const int l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
  TBorderParts parts{{TRect{l, t + w.Top, l + w.Left, b - w.Bottom}, TRect{l + w.Left, t, r - w.Right, t + w.Top},
                      TRect{r - w.Right, t + w.Top, r, b - w.Bottom}, TRect{l + w.Left, b - w.Bottom, r - w.Right, b},
                      TRect{l, t, l + w.Left, t + w.Top}, TRect{r - w.Right, t, r, t + w.Top},
                      TRect{l, b - w.Bottom, l + w.Left, b}, TRect{r - w.Right, b - w.Bottom, r, b}},
                     {}};
  BorderColors(*border, parts.Colors);
  FillBorderParts(*this, Canvas, parts, GetPrintOptions().Contains(poUseInnerBorderColors));
  Rect = TRect{l + w.Left, t + w.Top, r - w.Right, b - w.Bottom};
}

// Paints the border outside Rect, and Rect is left unchanged, so neighbouring cells drawn later
// can cover it unless it is drawn last.
void TTabrix::PrintOuterBorder(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double ScaleX,
                               long double ScaleY) {
  const TTabrixCellOuterBorder* border = Cell->ReadFOuterBorder();
  if (!HasBorderWidth(border)) return;
  const TScaledSides w = ScaledSides(*border, ScaleX, ScaleY);
  const int l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
  TBorderParts parts{
      {TRect{l - w.Left, t, l, b}, TRect{l, t - w.Top, r, t}, TRect{r, t, r + w.Right, b}, TRect{l, b, r, b + w.Bottom},
       TRect{l - w.Left, t - w.Top, l, t}, TRect{r, t - w.Top, r + w.Right, t}, TRect{l - w.Left, b, l, b + w.Bottom},
       TRect{r, b, r + w.Right, b + w.Bottom}},
      {}};
  BorderColors(*border, parts.Colors);
  FillBorderParts(*this, Canvas, parts, GetPrintOptions().Contains(poUseOuterBorderColors));
}

// Background first, then the text, then any picture over the whole Rect, so a picture lies on top
// of the text.
void TTabrix::PrintText(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double ScaleX, long double ScaleY,
                        TColor Color) {
  const TColor background = PrintBackground(*this, Canvas, Rect, Cell, Color);
  const WideString text = Cell->GetPlainText();
  // In rich-text mode a cell without a format prints its rich text, unless that is only its text.
  AnsiString richText;
  if (GetRTFMode() && Cell->GetFormat().empty()) {
    richText = Cell->GetRTF();
    // Rich text that is the same as the plain text is dropped, so the plain path prints it with
    // the scaled font.
    if (AnsiToWide(richText) == text) richText.clear();
  }
  if (!text.empty() || !richText.empty()) {
    // The screen's text insets are scaled to paper, widths by ScaleX and heights by ScaleY.
    TRect textRect{Rect.Left + RoundScaled(DisplayShiftLeft() * ScaleX),
                   Rect.Top + RoundScaled(DisplayShiftTop() * ScaleY),
                   Rect.Right - RoundScaled(DisplayShiftRight() * ScaleX),
                   Rect.Bottom - RoundScaled(DisplayShiftBottom() * ScaleY)};
    if (!richText.empty()) {
      TFont font;
      font.Assign(Cell->CalcFont());
      if (!UsesFontColors(*this)) font.SetColor(clBlack);
      DrawRichText(GetRichEdit(), Canvas, richText, true, Cell->GetWordWrap(), Cell->GetTextAlignment(), &font,
                   background, textRect);
    } else {
      PrintPlainText(Canvas, textRect, Cell, text, ScaleY);
    }
  }
  if (TPicture* picture = Cell->ReadFPicture(); picture != nullptr && picture->GetGraphic() != nullptr) {
    PrintGraphic(Canvas, Rect, picture->GetGraphic(), Cell->GetGraphicAlignment(), Cell->GetGraphicLayout(), ScaleX,
                 ScaleY);
  }
}

void TTabrix::PrintPlainText(TCanvas* Canvas, TRect TextRect, TTabrixCell* Cell, const WideString& Text,
                             long double ScaleY) {
  const bool wordWrap = Cell->GetWordWrap();
  uint32_t flags = DT_END_ELLIPSIS | DT_NOPREFIX;
  if (wordWrap) flags |= DT_WORDBREAK | DT_EDITCONTROL;
  AssignScaledFont(Canvas, Cell->CalcFont(), !UsesFontColors(*this), ScaleY);
  // Right and centre alignment only for text that fits: its beginning must stay visible.
  const TAlignment alignment = Cell->GetTextAlignment();
  // Example: text measuring 120 in a 100-wide rectangle stays left-aligned, so the ellipsis cuts
  // its end and not its beginning.
  if (alignment != taLeftJustify) {
    TRect measured = TextRect;
    DrawTextWide(Canvas, Text, measured, flags | DT_CALCRECT);
    if (measured.Width() <= TextRect.Width()) flags |= alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
  }
  const TTextLayout layout = Cell->GetTextLayout();
  // Vertical centring and bottom flags only work for single-line DrawText, so text that wraps or
  // holds line breaks is measured and its top moved instead.
  if (!wordWrap && Text.find(u"\r\n") == WideString::npos) {
    flags |= DT_SINGLELINE;
    if (layout == tlCenter) flags |= DT_VCENTER;
    if (layout == tlBottom) flags |= DT_BOTTOM;
  } else if (layout != tlTop) {
    TRect measured = TextRect;
    const int height = DrawTextWide(Canvas, Text, measured, flags | DT_CALCRECT);
    if (layout == tlBottom) {
      // Text taller than the rectangle keeps its top, so its first lines stay visible.
      TextRect.Top = std::max(TextRect.Top, TextRect.Bottom - height);
    } else if (height < TextRect.Height()) {
      // Example: 40 pixels of text in a 100-pixel rectangle moves the top down by 30.
      TextRect.Top += (TextRect.Height() - height) / 2;
    }
  }
  // Transparent, so the background filled before shows around the letters.
  Canvas->SetBkMode(TRANSPARENT);
  DrawTextWide(Canvas, Text, TextRect, flags);
}

void TTabrix::PrintGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, TAlignment Alignment,
                           TTextLayout Layout, long double ScaleX, long double ScaleY) {
  DrawCellGraphic(Canvas, Rect, Graphic, Alignment, Layout, GetOptions().Contains(tbxoStretchImages), ScaleX, ScaleY);
}

// The box's width is the glyph width times ScaleX. Left alignment puts the box first and the text
// after it, right alignment mirrors this, and centred text keeps the full rectangle under the box.
// The box is drawn last, over the text.
void TTabrix::PrintCheckBox(TCanvas* Canvas, const TRect& Rect, bool Checked, TAlignment Alignment, long double ScaleX,
                            long double ScaleY, TTabrixCell* Cell, TColor Color) {
  const int boxWidth = RoundScaled(kCheckBoxGlyphWidth * ScaleX);
  TRect box = Rect;
  TRect textRect = Rect;
  if (Alignment == taLeftJustify) {
    box.Right = Rect.Left + boxWidth;
    textRect.Left = box.Right;
  } else if (Alignment == taRightJustify) {
    box.Left = Rect.Right - boxWidth;
    textRect.Right = box.Left;
  } else {
    // Example: rectangle 100 wide, glyph 13 at scale 4 is 52 wide, so the box starts 24 in from
    // the left.
    box.Left = Rect.Left + RoundScaled((Rect.Width() - kCheckBoxGlyphWidth * ScaleX) / 2);
    box.Right = box.Left + boxWidth;
  }
  PrintBackground(*this, Canvas, Rect, Cell, Color);
  PrintText(Canvas, textRect, Cell, ScaleX, ScaleY, Color);
  DrawFrameControl(Canvas, box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (Checked ? DFCS_CHECKED : 0));
}

// The frame fills the whole rectangle; only the caption's font is scaled.
void TTabrix::PrintButton(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double, long double ScaleY) {
  DrawFrameControl(Canvas, Rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT);
  const WideString text = Cell->GetPlainText();
  if (text.empty()) return;
  // The caption takes the cell's font at the printer's size; the button itself is not scaled.
  AssignScaledFont(Canvas, Cell->CalcFont(), !UsesFontColors(*this), ScaleY);
  Canvas->SetBkMode(TRANSPARENT);
  const uint32_t flags = DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  TRect textRect = Rect;
  // A single line is centred both ways by DrawText; several lines are measured and moved down by
  // half the spare height.
  if (text.find(u"\r\n") == WideString::npos) {
    DrawTextWide(Canvas, text, textRect, flags | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  TRect measured = textRect;
  const int height = DrawTextWide(Canvas, text, measured, flags | DT_CALCRECT);
  if (height < textRect.Height()) textRect.Top += (textRect.Height() - height) / 2;
  DrawTextWide(Canvas, text, textRect, flags);
}

void TTabrix::PrintSpreadsheetHeading(TCanvas* Canvas, const TRect& Rect, int Col, int Row, TFont* Font,
                                      long double Scale) {
  const TTabrixPrintOptions options = GetPrintOptions();
  // Excel-style headings take the button face colour, others the fixed colour.
  if (options.Contains(poUseCellColors) || options.Contains(poUseFixedColor)) {
    FillRectColor(Canvas, Rect, GetSpreadsheetOptions().Contains(soExcelStyleHeadings) ? clBtnFace : GetFixedColor());
  }
  // The top-left corner cell is only filled and gets no text.
  if (Col == 0 && Row == 0) return;
  AssignScaledFont(Canvas, Font, !UsesFontColors(*this), Scale);
  Canvas->SetBkMode(TRANSPARENT);
  TRect textRect = Rect;
  const uint32_t flags = DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  // Headings name the absolute column and row, so hidden ones leave gaps as on screen.
  if (Row == 0) {
    // Column headings show letters centred vertically; row headings show numbers at the bottom.
    DrawTextWide(Canvas, ColumnNumberToLetters(ColumnAbsoluteNumber(Col)), textRect, flags | DT_VCENTER);
  } else {
    DrawTextWide(Canvas, AnsiToWide(IntToStr(RowAbsoluteNumber(Row))), textRect, flags | DT_BOTTOM);
  }
}
