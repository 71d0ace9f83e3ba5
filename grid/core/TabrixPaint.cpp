// Painting one cell: grid lines, background, spreadsheet-style headings, text, pictures, check
// boxes and buttons, the sort and comment indicators, the focus rectangle and the spreadsheet-style
// selection frame. Painting never creates cell or column objects.
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixDrawing.h"
#include "grid/core/TabrixInplaceEdit.h"
#include "grid/core/TabrixPictureDrawing.h"
#include "grid/core/TabrixSelection.h"
#include "grid/core/TabrixUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

// What one paint of one cell works out before it draws.
struct TCellPaint {
  // Null when no cell object exists at this coordinate. Later steps then fall back to the column,
  // and without a column to the grid's own colours.
  TTabrixCell* Cell = nullptr;
  TTabrixColumn* Column = nullptr;
  // For a merged cell these span the whole merged area; otherwise all four equal the painted
  // column or row.
  int StartCol = 0, EndCol = 0, StartRow = 0, EndRow = 0;
  bool Fixed = false;
  // A cell object asks IsCurrentCell, while a bare coordinate must equal Col and Row exactly.
  bool Current = false;
  TColor Color = 0;
  bool Button = false;
  bool Enabled = true;
  bool CheckBox = false;
  TColor ButtonColor = clBtnFace;
  bool Heading = false;
  bool Highlight = false;
  // Entire means the whole row, the whole column or, for the corner, everything is selected.
  // DrawCell clears Highlight whenever Entire is set, so at most one of the two is true.
  bool Entire = false;
  // True when the in-place editor is open on this cell.
  bool EditorHere = false;
  // ContentRect starts equal to ClientRect and shrinks by whatever widths DrawInnerBorder draws.
  TRect ClientRect;
  TRect ContentRect;
};

struct THeadingColors {
  TColor Background;
  TColor Line;
};

// Entire wins over everything, then the 2000 style ignores Highlight, then highlighted and plain
// headings of the other style. The Entire case's background 0 goes with the white font DrawCell
// sets for it.
THeadingColors HeadingColors(bool Style2000, bool Highlight, bool Entire) {
  if (Entire) return {0, Style2000 ? TColor(0xFFFFFF) : RGB(206, 149, 58)};
  if (Style2000) return {RGB(212, 208, 200), 0x808080};
  if (Highlight) return {RGB(193, 210, 238), RGB(49, 106, 197)};
  return {RGB(239, 237, 222), 0x808080};
}

}  // namespace

// Paints one cell in layers: clipping, gathering state, grid lines, inner border, background,
// content, outer borders and frames. Each layer draws over the ones before it, and the early
// returns skip every layer after them.
void TTabrix::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas* canvas = GetCanvas();
  const int fixedCols = GetFixedCols();
  const int fixedRows = FFixedRows;

  // 1. The fixed bands are painted by their own cells; keep scrolled cells out of them.
  if ((ACol >= fixedCols || ARow >= fixedRows) && (fixedCols > 0 || fixedRows > 0)) {
    // The x of the left column and the y of the top row bound the fixed corner that is always
    // excluded here.
    const int fixedRight = GetX(GetLeftCol());
    const int fixedBottom = GetY(TCustomGrid::GetTopRow());
    DoExcludeClipRect(0, 0, fixedRight, fixedBottom);
    if (fixedRows > 0 && ARow >= fixedRows && !(ACol >= fixedCols && fixedCols != 0)) {
      DoExcludeClipRect(0, 0, GetClientWidth(), fixedBottom);
    }
    if (fixedCols > 0 && ARow >= fixedRows && ACol >= fixedCols) DoExcludeClipRect(0, 0, fixedRight, GetClientHeight());
  }

  // 2. What this cell is.
  TCellPaint p;
  p.Cell = ReadCell(ACol, ARow);
  p.Column = ReadColumn(ACol);
  p.StartCol = p.EndCol = ACol;
  p.StartRow = p.EndRow = ARow;
  if (p.Cell != nullptr) {
    p.StartCol = p.Cell->GetStartCol();
    p.EndCol = p.Cell->GetEndCol();
    p.StartRow = p.Cell->GetStartRow();
    p.EndRow = p.Cell->GetEndRow();
  }
  // A cell object's own fixed flag overrides the position test, so a cell outside the fixed bands
  // can still paint as fixed.
  p.Fixed = p.Cell != nullptr ? p.Cell->GetFixed() : (ACol < fixedCols || ARow < fixedRows);
  p.Current = p.Cell != nullptr ? IsCurrentCell(p.Cell) : (GetCol() == ACol && GetRow() == ARow);
  const bool inFixedRow = ARow < fixedRows;
  if (p.Cell != nullptr) {
    p.Color = p.Cell->GetColor();
    p.Button = p.Cell->GetButton();
    p.Enabled = p.Cell->GetEnabled();
    p.CheckBox = p.Cell->GetCheckBox();
    p.ButtonColor = p.Cell->GetButtonColor();
  } else {
    // Without a cell object the column supplies the values. Fixed rows use the column's fixed-row
    // variants, but rows below GetSpreadsheetHeaders() get no button, check box or enabled state;
    // for example, if it returns 1, row 0 gets none.
    if (p.Column != nullptr) {
      p.Color = inFixedRow ? p.Column->GetFixedRowsColor() : p.Column->GetColor();
      p.ButtonColor = inFixedRow ? p.Column->GetFixedRowsButtonColor() : p.Column->GetButtonColor();
      if (!inFixedRow) {
        p.Button = p.Column->GetButton();
        p.Enabled = p.Column->GetEnabled();
        p.CheckBox = p.Column->GetCheckBox();
      } else if (ARow >= GetSpreadsheetHeaders()) {
        p.Button = p.Column->GetFixedRowsButton();
        p.Enabled = p.Column->GetFixedRowsEnabled();
        p.CheckBox = p.Column->GetFixedRowsCheckBox();
      } else {
        p.Button = false;
        p.Enabled = false;
        p.CheckBox = false;
      }
    } else {
      // With no cell and no column, Fixed chooses between the grid's fixed colour and its normal
      // colour.
      p.Color = p.Fixed ? GetFixedColor() : GetColor();
      p.Button = false;
      p.Enabled = false;
      p.CheckBox = false;
    }
  }
  // Adding gdFixed lets GetDrawState and DrawHeadingFrame see a fixed flag that comes from the
  // cell object, not only from the position.
  if (p.Fixed) AState.Include(gdFixed);

  // 3. The application may change the state and the background.
  GetDrawState(ACol, ARow, AState, p.Color);

  // 4. Where the content goes, and what kind of heading this is.
  p.ClientRect = CellClientRect(p.Cell, ACol, ARow);
  // Only a horizontal move, keeping the width: for example, ARect.Left 40 and ClientRect.Left 55
  // shift the client rect 15 pixels left.
  if (ARect.Left < p.ClientRect.Left) OffsetRect(p.ClientRect, ARect.Left - p.ClientRect.Left, 0);
  p.ContentRect = p.ClientRect;
  // With spreadsheet headers on, row 0 and column 0 are headings, and (0,0) is the corner.
  p.Heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  const bool corner = ACol == 0 && ARow == 0;
  // Highlight and Entire stay false unless the highlight option is on and the selection is shown.
  if (p.Heading && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) && VisualizeSelection()) {
    if (corner) {
      p.Entire = FSelection->IsEverythingSelected();
    } else {
      p.Highlight = ARow == 0 ? FSelection->IsColSelected(ACol) : FSelection->IsRowSelected(ARow);
      p.Entire = ARow == 0 ? FSelection->IsEntireColSelected(ACol) : FSelection->IsEntireRowSelected(ARow);
    }
    if (p.Entire) p.Highlight = false;
  }
  const bool excelHeadings = p.Heading && FSpreadsheetOptions.Contains(soExcelStyleHeadings);
  const THeadingColors headingColors = HeadingColors(Use2000Style(), p.Highlight, p.Entire);

  // 5, 6. The grid lines below and right of the cell, less what the outer border covers.
  const TTabrixCellOuterBorder* outer = p.Cell != nullptr ? p.Cell->ReadFOuterBorder() : nullptr;
  // Fixed cells follow the fixed-line options, all other cells the normal ones.
  const bool horzLine = FTabrixOptions.Contains(p.Fixed ? tbxoFixedHorzLine : tbxoHorzLine);
  const int bottomWidth = RowGridLineWidth(ARow);
  // Only the last row of a merged area draws this line, so no line crosses the merged cell. The
  // outer border's bottom width comes off the line's top: a 3-pixel line with a 2-pixel bottom
  // border leaves a 1-pixel bar.
  if (horzLine && bottomWidth > 0 && ARow == p.EndRow) {
    TRect line{ARect.Left, ARect.Bottom - bottomWidth, ARect.Right, ARect.Bottom};
    if (outer != nullptr) line.Top += outer->GetWidthBottom();
    FillBar(canvas, line, excelHeadings ? headingColors.Line : GridLineColorBottom(ACol, ARow));
  }
  const bool vertLine = FTabrixOptions.Contains(p.Fixed ? tbxoFixedVertLine : tbxoVertLine);
  const int rightWidth = ColumnGridLineWidth(ACol);
  // Same rule for the vertical line: only the last column of a merged area draws it, narrowed by
  // the outer border's right width.
  if (vertLine && rightWidth > 0 && ACol == p.EndCol) {
    TRect line{ARect.Right - rightWidth, ARect.Top, ARect.Right, ARect.Bottom};
    if (outer != nullptr) line.Left += outer->GetWidthRight();
    FillBar(canvas, line, excelHeadings ? headingColors.Line : GridLineColorRight(ACol, ARow));
  }

  // 7. Nothing more fits; under an open editor only the strip below it shows.
  if (IsRectEmpty(p.ClientRect)) return;
  p.EditorHere = FEditorOpen && p.Current;
  // A cell 40 pixels high under a 20-pixel editor gets its lower 20 pixels filled with the cell
  // colour.
  if (p.EditorHere && FInplaceEdit != nullptr && FInplaceEdit->GetVisible() &&
      FInplaceEdit->GetHeight() < p.ClientRect.Height()) {
    FillBar(canvas, TRect{p.ClientRect.Left, p.ClientRect.Top + FInplaceEdit->GetHeight(), p.ClientRect.Right,
                          p.ClientRect.Bottom},
            p.Color);
  }

  // 8. The inner border, inside the client rect; the content keeps what it leaves.
  if (p.Cell != nullptr && (!p.EditorHere || FEditorOptions.Contains(eoPreserveInnerBorders))) {
    if (const TTabrixCellInnerBorder* inner = p.Cell->ReadFInnerBorder()) DrawInnerBorder(*inner, p.ClientRect, p.ContentRect);
  }

  // 9. The editor shows the content of its cell; only the borders around it remain.
  const bool focused = Focused();
  // Only a focused grid that is not in a selection drag stops here. Otherwise the content is
  // painted even with the editor open.
  if (p.EditorHere && focused && FGridState != gsSelecting) {
    DrawOwnOuterBorder(p.Cell, p.ClientRect);
    return;
  }

  // 10. Font and background.
  if (p.Cell != nullptr) {
    // Later steps change only this font's colour or style.
    canvas->GetFont()->Assign(p.Cell->CalcFont());
  } else if (p.Column != nullptr) {
    canvas->GetFont()->Assign(inFixedRow ? p.Column->CalcFixedRowsFont() : p.Column->CalcFont());
  } else {
    canvas->GetFont()->Assign(GetFont());
  }
  // Buttons never take the selected look. The current cell of a focused or designed grid also
  // loses it unless tbxoDrawFocusSelected or tbxoRowSelect is set.
  bool selectedLook = VisualizeSelection() && !p.Button &&
                      (p.Cell != nullptr ? FSelection->Contains(p.Cell) : FSelection->IsCoordSelected(ACol, ARow));
  if (selectedLook && p.Current && (focused || IsDesigning()) && !FTabrixOptions.Contains(tbxoDrawFocusSelected) &&
      !FTabrixOptions.Contains(tbxoRowSelect)) {
    selectedLook = false;
  }
  // Selected colours come from the cell object when there is one, otherwise from the grid.
  if (selectedLook) {
    canvas->GetBrush()->SetColor(p.Cell != nullptr ? p.Cell->GetSelectedColor() : FSelectionColor);
    canvas->GetFont()->SetColor(p.Cell != nullptr ? p.Cell->GetSelectedFontColor() : FSelectionFontColor);
  } else if (excelHeadings) {
    canvas->GetBrush()->SetColor(headingColors.Background);
    if (p.Entire) canvas->GetFont()->SetColor(0xFFFFFF);
  } else {
    canvas->GetBrush()->SetColor(p.Color);
  }
  // Buttons paint their own face, so they get no background here. The current cell of a multiple
  // selection in Excel style gets a white outer and a black inner rectangle, both filled with the
  // brush, instead of a plain fill.
  if (!p.Button) {
    if (p.Current && !FTabrixOptions.Contains(tbxoRowSelect) && FSpreadsheetOptions.Contains(soExcelStyleSelection) &&
        VisualizeSelection() && FSelection->IsMultiple()) {
      canvas->GetPen()->SetColor(0xFFFFFF);
      canvas->Rectangle(p.ContentRect);
      TRect inner = p.ContentRect;
      InflateRect(inner, -1, -1);
      canvas->GetPen()->SetColor(0);
      canvas->Rectangle(inner);
    } else {
      canvas->FillRect(p.ContentRect);
    }
  }

  // Only cell objects have text, so a bare coordinate shows at most a heading label. Rich text is
  // read only in RTF mode.
  const WideString text = p.Cell != nullptr ? p.Cell->GetPlainText() : WideString();
  const AnsiString richText = p.Cell != nullptr && FRTFMode ? p.Cell->GetRTF() : AnsiString();
  if (p.Button) {
    // 11. A push button with the display text as its caption.
    const bool buttonFocused = FTabrixOptions.Contains(tbxoDrawFocusRectangle) &&
                               !FTabrixOptions.Contains(tbxoRowSelect) && p.Current && (focused || IsDesigning());
    DrawCellButton(canvas, text, p.ContentRect, false, buttonFocused, p.Enabled,
                   p.Cell != nullptr && p.Cell->ReadFButtonPushed(), p.ButtonColor);
  } else {
    // 12. Text, or the heading's letters and numbers.
    const bool boldHeading = p.Heading && Use2000Style() && (p.Highlight || p.Entire);
    // Empty headings get generated labels: row 0 shows the absolute column's letters, column 0 the
    // absolute row number. The inequality leaves out the corner, where both indices are 0.
    if (text.empty() && richText.empty() && FSpreadsheetHeaders && (ARow == 0) != (ACol == 0)) {
      canvas->SetBkMode(TRANSPARENT);
      if (boldHeading) canvas->GetFont()->SetStyle(canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
      TRect r = p.ClientRect;
      if (ARow == 0) {
        DrawTextWide(canvas, ColumnNumberToLetters(ColumnAbsoluteNumber(ACol)), r, 0x8825);
      } else {
        DrawTextWide(canvas, AnsiToWide(IntToStr(RowAbsoluteNumber(ARow))), r, 0x8829);
      }
    } else if (!text.empty() || !richText.empty()) {
      // Reached only with a cell object, because text and richText are empty otherwise.
      DrawCellText(p.Cell, text, richText, p.ContentRect, p.EndRow, boldHeading);
    }
    // Runs for every non-button cell; DrawHeadingFrame decides for itself whether a frame applies.
    DrawHeadingFrame(ACol, ARow, p.ClientRect, AState, excelHeadings, p.Highlight, p.Entire, p.Current, focused);

    // 14, 15. Sort and comment indicators.
    if (FSortIndicator && FSortColumn == ACol && fixedRows - 1 == p.EndRow &&
        (p.Column == nullptr || p.Column->GetSortable())) {
      DrawSortIndicator(p.ClientRect);
    }
    if (GetShowHint() && FSpreadsheetOptions.Contains(soExcelStyleComments) && p.Cell != nullptr &&
        !p.Cell->GetHint().empty()) {
      DrawCommentIndicator(p.ClientRect);
    }

    // 16. The picture, beside a check box on its side, and the check box.
    TGraphic* graphic = p.Cell != nullptr ? p.Cell->GetGraphic() : nullptr;
    // Hidden under an open editor. A check box aligned to the same side moves the picture one
    // glyph width away from it; other alignment pairs let the two overlap.
    if (graphic != nullptr && !p.EditorHere) {
      TRect pictureRect = p.ContentRect;
      const TAlignment alignment = p.Cell->GetGraphicAlignment();
      if (p.CheckBox) {
        const TAlignment boxAlignment = p.Cell->GetCheckBoxAlignment();
        if (boxAlignment == taLeftJustify && alignment == taLeftJustify) pictureRect.Left += kCheckBoxGlyphWidth;
        if (boxAlignment == taRightJustify && alignment == taRightJustify) pictureRect.Right -= kCheckBoxGlyphWidth;
      }
      DrawCellGraphic(canvas, pictureRect, graphic, alignment, p.Cell->GetGraphicLayout(),
                      FTabrixOptions.Contains(tbxoStretchImages));
    }
    if (p.CheckBox) {
      TRect box = p.ContentRect;
      const TAlignment alignment = p.Cell != nullptr ? p.Cell->GetCheckBoxAlignment() : taCenter;
      // The box is one glyph wide and clamped to the content rect. A centred 13-pixel glyph in 100
      // pixels starts (100-13)/2 = 43 pixels in; in a rect narrower than the glyph, the clamps
      // keep it inside.
      if (alignment == taLeftJustify) {
        box.Right = std::min(box.Left + kCheckBoxGlyphWidth, box.Right);
      } else if (alignment == taRightJustify) {
        box.Left = std::max(box.Right - kCheckBoxGlyphWidth, box.Left);
      } else {
        box.Left = std::max(box.Left + (box.Width() - kCheckBoxGlyphWidth) / 2, box.Left);
        box.Right = std::min(box.Left + kCheckBoxGlyphWidth, box.Right);
      }
      // Uses the same order as the other properties: cell first, then the column's fixed-row or
      // normal value. With neither, the box stays unchecked.
      bool checked = false;
      if (p.Cell != nullptr) {
        checked = p.Cell->GetCheckBoxChecked();
      } else if (p.Column != nullptr) {
        checked = inFixedRow ? p.Column->GetFixedRowsCheckBoxChecked() : p.Column->GetCheckBoxChecked();
      }
      DrawCheckBoxGlyph(canvas, box, checked ? 1 : 0, p.Enabled, false, p.Cell != nullptr && p.Cell->ReadFButtonPushed());
    }
  }

  // 17, 19. This cell's outer border, and the parts of the neighbours' ones that reach over it.
  DrawOwnOuterBorder(p.Cell, p.ClientRect);
  // Neighbours in the ring around the (merged) area repaint the parts of their borders that reach
  // over this cell.
  DrawNeighbourOuterBorders(p.Cell, ARow, p.StartCol, p.EndCol, p.StartRow, p.EndRow);

  // Runs after the borders so the focus rectangle and the selection frame lie on top of them.
  DrawCellFrame(ACol, ARow, ARect, p.Current, p.Button, p.Color, focused);

  // 22. Every visible part of a merged area paints the whole area; the first one wins.
  if (p.StartCol != p.EndCol || p.StartRow != p.EndRow) {
    DoExcludeClipRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  }
}

// Called only with a non-null Cell. It applies the display shifts, reserves room for the sort
// indicator and check box, picks the alignment and layout flags, then draws plain or rich text.
void TTabrix::DrawCellText(TTabrixCell* Cell, const WideString& Text, const AnsiString& RichText,
                           const TRect& ContentRect, int EndRow, bool BoldHeading) {
  TCanvas* canvas = GetCanvas();
  TRect r = ContentRect;
  r.Top += DisplayShiftTop();
  r.Bottom -= DisplayShiftBottom();
  // Keeps 8 pixels clear on the right in the same cells where DrawCell draws the sort indicator,
  // without checking whether the column is sortable.
  if (FSortIndicator && FSortColumn == Cell->GetStartCol() && EndRow == FFixedRows - 1) r.Right -= 8;
  const TAlignment alignment = Cell->GetTextAlignment();
  if (Cell->GetCheckBox()) {
    const TAlignment boxAlignment = Cell->GetCheckBoxAlignment();
    if (boxAlignment == taLeftJustify && alignment == taLeftJustify) r.Left += kCheckBoxGlyphWidth;
    if (boxAlignment == taRightJustify && alignment == taRightJustify) r.Right -= kCheckBoxGlyphWidth;
  }
  uint32_t flags = DT_NOPREFIX | DT_END_ELLIPSIS;
  // Measuring uses the rect with the left and right shifts already applied; r gets the same shifts
  // only after its vertical adjustment.
  TRect narrowed = r;
  narrowed.Left += DisplayShiftLeft();
  narrowed.Right -= DisplayShiftRight();
  const bool rich = !RichText.empty();
  // Right and centre alignment apply only to text that fits; the rest stays left with an ellipsis.
  if (!rich && (alignment == taRightJustify || alignment == taCenter)) {
    TRect measured = narrowed;
    DrawTextWide(canvas, Text, measured, flags | DT_CALCRECT | DT_NOCLIP);
    // For example, a text 120 pixels wide in a 100-pixel rect measures past the edge, so it stays
    // left-aligned and is cut with an ellipsis.
    if (measured.Right <= narrowed.Right) flags |= alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
  }
  const TTextLayout layout = Cell->GetTextLayout();
  // Single-line mode applies only without a CRLF and without word wrap; in DrawText, the vertical
  // centre and bottom flags work only in that mode.
  if (Text.find(u"\r\n") == WideString::npos && !Cell->GetWordWrap()) {
    flags |= DT_SINGLELINE;
    if (layout == tlCenter) flags |= DT_VCENTER;
    if (layout == tlBottom) flags |= DT_BOTTOM;
  } else if (!rich) {
    if (Cell->GetWordWrap()) flags |= DT_WORDBREAK | DT_EDITCONTROL;
    if (layout != tlTop) {
      TRect measured = narrowed;
      const int height = DrawTextWide(canvas, Text, measured, flags | DT_CALCRECT);
      if (layout == tlBottom) {
        r.Top = std::max(r.Top, r.Bottom - height);
      } else if (height < r.Height()) {
        r.Top += (r.Height() - height) / 2;
      }
    }
  }
  canvas->SetBkMode(TRANSPARENT);
  // Bold is added only with spreadsheet headers on.
  if (FSpreadsheetHeaders && BoldHeading) canvas->GetFont()->SetStyle(canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
  r.Left += DisplayShiftLeft();
  r.Right -= DisplayShiftRight();
  const bool enabled = Cell->GetEnabled();
  if (rich) {
    DrawRichText(GetRichEdit(), canvas, RichText, enabled, Cell->GetWordWrap(), alignment, canvas->GetFont(),
                 canvas->GetBrush()->GetColor(), r);
    return;
  }
  // Disabled text is drawn twice: first a copy in the highlight colour offset by (1,1), then the
  // text itself in the shadow colour. The original font colour is restored afterwards.
  auto draw = [&](TRect target, uint32_t drawFlags, WideString* shown) {
    if (!enabled) {
      TRect shadow = target;
      OffsetRect(shadow, 1, 1);
      const TColor color = canvas->GetFont()->GetColor();
      canvas->GetFont()->SetColor(clBtnHighlight);
      DrawText(canvas, Text, shadow, flags);
      canvas->GetFont()->SetColor(clBtnShadow);
      DrawText(canvas, Text, target, drawFlags, shown);
      canvas->GetFont()->SetColor(color);
    } else {
      DrawText(canvas, Text, target, drawFlags, shown);
    }
  };
  // With a handler, DT_MODIFYSTRING makes shown receive the text as drawn, ellipsis included, and
  // the handler gets it after drawing.
  if (!OnDisplayText) {
    draw(r, flags, nullptr);
    return;
  }
  WideString shown;
  draw(r, flags | DT_MODIFYSTRING, &shown);
  try {
    OnDisplayText(this, Cell, shown);
  } catch (...) {
    // The painting goes on whatever the handler does.
  }
}

// Draws the 3D edges of heading and fixed cells over their content.
void TTabrix::DrawHeadingFrame(int ACol, int ARow, const TRect& ClientRect, TGridDrawState AState,
                               bool ExcelHeadings, bool Highlight, bool Entire, bool Current, bool Focused) {
  TCanvas* canvas = GetCanvas();
  const bool heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  TRect r = ClientRect;
  // For 2000-style Excel headings that are not entirely selected, the rect first grows over the
  // fixed grid lines. A highlighted heading then gets a full raised edge, column headings a left
  // edge, row headings a top edge, and the corner both.
  if (ExcelHeadings && Use2000Style() && !Entire) {
    if (FTabrixOptions.Contains(tbxoFixedVertLine)) r.Right += ColumnGridLineWidth(ACol);
    if (FTabrixOptions.Contains(tbxoFixedHorzLine)) r.Bottom += RowGridLineWidth(ARow);
    if (Highlight) {
      DrawEdge(canvas, r, EDGE_RAISED, BF_RECT);
    } else if (ACol > 0) {
      DrawEdge(canvas, r, BDR_RAISEDINNER, BF_LEFT);
    } else if (ARow > 0) {
      DrawEdge(canvas, r, BDR_RAISEDINNER, BF_TOP);
    } else {
      DrawEdge(canvas, r, BDR_RAISEDINNER, BF_TOP | BF_LEFT);
    }
    return;
  }
  // Other Excel-style headings and non-fixed cells get no frame; neither does a focused current
  // cell under the focus-rectangle option.
  if (ExcelHeadings || !AState.Contains(gdFixed)) return;
  const bool focusFrame = FTabrixOptions.Contains(tbxoDrawFocusRectangle) && !FTabrixOptions.Contains(tbxoRowSelect) &&
                          Current && Focused;
  if (focusFrame) return;
  // flags1 draws the right and bottom edges and flags2 the left and top ones, each only for the
  // fixed-line options that are on.
  uint32_t flags1 = (FTabrixOptions.Contains(tbxoFixedVertLine) ? BF_RIGHT : 0) |
                    (FTabrixOptions.Contains(tbxoFixedHorzLine) ? BF_BOTTOM : 0);
  uint32_t flags2 = (FTabrixOptions.Contains(tbxoFixedVertLine) ? BF_LEFT : 0) |
                    (FTabrixOptions.Contains(tbxoFixedHorzLine) ? BF_TOP : 0);
  if (flags1 == 0 && flags2 == 0) return;
  // With vertical fixed lines off, the rect grows right over that grid line; otherwise, with
  // horizontal fixed lines off, it grows down. The case with both off has already returned.
  if ((flags1 & BF_RIGHT) == 0) {
    r.Right += ColumnGridLineWidth(ACol);
  } else if ((flags1 & BF_BOTTOM) == 0) {
    r.Bottom += RowGridLineWidth(ARow);
  }
  // Only the heading of the current column or row qualifies, and only under the highlight option.
  // It gets a raised full edge on a rect starting one pixel further up and left.
  const bool currentHeading = heading && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) &&
                              ((ARow == 0 && ACol == GetCol()) || (ACol == 0 && ARow == GetRow()));
  if (currentHeading) {
    TRect raised = r;
    raised.Left -= 1;
    raised.Top -= 1;
    DrawEdge(canvas, raised, EDGE_RAISED, BF_RECT);
    return;
  }
  TRect first = r;
  DrawEdge(canvas, first, BDR_RAISEDINNER, flags1);
  TRect second = r;
  DrawEdge(canvas, second, BDR_RAISEDINNER, flags2);
}

void TTabrix::DrawCellFrame(int ACol, int ARow, const TRect& ARect, bool Current, bool Button, TColor Color,
                            bool Focused) {
  TCanvas* canvas = GetCanvas();
  // 20. The focus rectangle of the current cell.
  if (!FSpreadsheetOptions.Contains(soExcelStyleSelection) && FTabrixOptions.Contains(tbxoDrawFocusRectangle) &&
      !FTabrixOptions.Contains(tbxoRowSelect) && Current && (Focused || IsDesigning()) && !Button) {
    canvas->GetBrush()->SetColor(Color);
    const TColor textColor = canvas->GetFont()->GetColor();
    canvas->GetFont()->SetColor(0);
    canvas->DrawFocusRect(CellClientRect(ReadCell(ACol, ARow), ACol, ARow));
    canvas->GetFont()->SetColor(textColor);
  }
  // 21. The thick frame around a one-rectangle selection.
  if (!FSpreadsheetOptions.Contains(soExcelStyleSelection) || !VisualizeSelection()) return;
  const bool heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const bool onTop = IsSimpleSelectionTop(ACol, ARow);
  const bool onBottom = IsSimpleSelectionBottom(ACol, ARow);
  const bool onLeft = IsSimpleSelectionLeft(ACol, ARow);
  const bool onRight = IsSimpleSelectionRight(ACol, ARow);
  const TColor black = RGB(0, 0, 0);
  // A cell also draws its part when the cell below or to the right starts the selection; heading
  // cells skip those two neighbour cases.
  if (onBottom || (!heading && IsSimpleSelectionTop(ACol, ARow + 1))) FillBar(canvas, TRect{L, B - 2, R, B}, black);
  if (onRight || (!heading && IsSimpleSelectionLeft(ACol + 1, ARow))) FillBar(canvas, TRect{R - 2, T, R, B}, black);
  if (onTop || IsSimpleSelectionBottom(ACol, ARow - 1)) FillBar(canvas, TRect{L, T, R, T + 1}, black);
  if (onLeft || IsSimpleSelectionRight(ACol - 1, ARow)) FillBar(canvas, TRect{L, T, L + 1, B}, black);
  // The corner pieces fill this cell's corner next to a diagonal neighbour that is a selection
  // corner, so the frame's corners close.
  if (!heading && IsSimpleSelectionLeftTop(ACol + 1, ARow + 1)) FillBar(canvas, TRect{R - 2, B - 2, R, B}, black);
  if (!heading && IsSimpleSelectionLeftBottom(ACol + 1, ARow - 1)) FillBar(canvas, TRect{R - 2, T, R, T + 1}, black);
  if (IsSimpleSelectionRightBottom(ACol - 1, ARow - 1)) FillBar(canvas, TRect{L, T, L + 1, T + 1}, black);
  if (!heading && IsSimpleSelectionRightTop(ACol - 1, ARow + 1)) FillBar(canvas, TRect{L, B - 2, L + 1, B}, black);
  // The current cell stops here unless row select or tbxoDrawFocusSelected is on. Edge cells then
  // get a 1-pixel white line just inside the black one.
  if (Current && !FTabrixOptions.Contains(tbxoRowSelect) && !FTabrixOptions.Contains(tbxoDrawFocusSelected)) return;
  const TColor white = 0xFFFFFF;
  // The white lines' ends are kept inside the black frame: on a selection's left edge, the top
  // white line starts at L+1.
  const int left = onLeft ? L + 1 : L;
  const int right = onRight ? R - 2 : R;
  const int top = onTop ? T + 1 : T;
  const int bottom = onBottom ? B - 2 : B;
  if (onTop) FillBar(canvas, TRect{left, T + 1, right, T + 2}, white);
  if (onBottom) FillBar(canvas, TRect{left, B - 3, right, B - 2}, white);
  if (onLeft) FillBar(canvas, TRect{L + 1, top, L + 2, bottom}, white);
  if (onRight) FillBar(canvas, TRect{R - 3, top, R - 2, bottom}, white);
}
