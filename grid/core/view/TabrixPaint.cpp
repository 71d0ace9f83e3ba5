// Painting one cell: grid lines, background, spreadsheet-style headings, text, pictures, check
// boxes and buttons, the sort and comment indicators, the focus rectangle and the spreadsheet-style
// selection frame. Painting never creates cell or column objects.
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixDrawing.h"
#include "grid/core/view/TabrixPictureDrawing.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

// Background is the brush colour of a heading's face; Line is the colour of its grid lines when
// headings are drawn in spreadsheet style.
struct THeadingColors {
  TColor Background;
  TColor Line;
};

// Heading faces and lines of the spreadsheet styles.
constexpr TColor kExcel2000HeadingFace = RGB(212, 208, 200);
constexpr TColor kExcelXPHeadingFace = RGB(239, 237, 222);
constexpr TColor kExcelXPHighlightedHeadingFace = RGB(193, 210, 238);
constexpr TColor kExcelXPHighlightedHeadingLine = RGB(49, 106, 197);
constexpr TColor kExcelXPEntireHeadingLine = RGB(206, 149, 58);

// Entire wins over everything, then the 2000 style, which has no highlighted variant, then
// Highlight. So Style2000 with Highlight set and Entire clear gives the plain 2000 face with gray
// lines.
THeadingColors HeadingColors(bool Style2000, bool Highlight, bool Entire) {
  if (Entire) return {clBlack, Style2000 ? clWhite : kExcelXPEntireHeadingLine};
  if (Style2000) return {kExcel2000HeadingFace, clGray};
  if (Highlight) return {kExcelXPHighlightedHeadingFace, kExcelXPHighlightedHeadingLine};
  return {kExcelXPHeadingFace, clGray};
}

// The flags of a spreadsheet heading's letters (centred) and numbers (at the bottom, centred).
constexpr uint32_t kHeadingTextFlags = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr uint32_t kColumnHeadingFlags = kHeadingTextFlags | DT_VCENTER;
constexpr uint32_t kRowHeadingFlags = kHeadingTextFlags | DT_BOTTOM;

}  // namespace

// What one paint of one cell works out before it draws.
struct TTabrix::TCellPaint {
  // Null when the cell has no object; the column and then the grid supply the look instead.
  TTabrixCell* Cell = nullptr;
  TTabrixColumn* Column = nullptr;
  // The merged area's span, or just the painted coordinates when there is no cell object.
  int StartCol = 0, EndCol = 0, StartRow = 0, EndRow = 0;
  bool Fixed = false;
  bool InFixedRow = false;
  bool Current = false;
  TColor Color = 0;
  bool Button = false;
  bool Enabled = true;
  bool CheckBox = false;
  TColor ButtonColor = clBtnFace;
  bool Heading = false;
  bool ExcelHeadings = false;
  bool Highlight = false;
  bool Entire = false;
  THeadingColors HeadingColors{};
  bool EditorHere = false;
  bool Focused = false;
  TRect ClientRect;
  // Starts equal to ClientRect; the inner border may take some of it away before content is drawn.
  TRect ContentRect;
};

void TTabrix::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  // The clip is set first so that everything drawn later for a scrolled cell stays out of the
  // fixed bands.
  KeepOutOfFixedBands(ACol, ARow);
  TCellPaint p;
  ResolveCellLook(p, ACol, ARow);
  // A cell object can be fixed by its own flag outside the fixed bands, so gdFixed comes from the
  // resolved look before the application sees the state.
  if (p.Fixed) AState.Include(gdFixed);
  // The application may change the state and the background.
  GetDrawState(ACol, ARow, AState, p.Color);
  PlaceCellAndHeading(p, ACol, ARow, ARect);
  // Grid lines are drawn before the empty-rectangle test, so a cell with no client area still gets
  // its lines.
  DrawGridLines(p, ACol, ARow, ARect);

  if (IsRectEmpty(p.ClientRect)) return;
  p.EditorHere = GetEditorMode() && p.Current;
  if (p.EditorHere) DrawStripBelowEditor(p);

  // The inner border, inside the client rect; the content keeps what it leaves.
  if (p.Cell != nullptr && (!p.EditorHere || FEditorOptions.Contains(eoPreserveInnerBorders))) {
    if (const TTabrixCellInnerBorder* inner = p.Cell->ReadFInnerBorder())
      DrawInnerBorder(*inner, p.ClientRect, p.ContentRect);
  }

  // The editor shows the content of its cell; only the borders around it remain.
  p.Focused = Focused();
  // While the focused editor sits over this cell and the user is not drag-selecting, background,
  // text and frame are left to the editor. During gsSelecting the cell is painted as usual.
  if (p.EditorHere && p.Focused && FGridState != gsSelecting) {
    DrawOwnOuterBorder(p.Cell, p.ClientRect);
    return;
  }

  // Font and brush are chosen before the background, because PaintCellBackground fills with
  // whatever brush is current.
  SelectCellFontAndBrush(p, ACol, ARow);
  PaintCellBackground(p);
  const WideString text = p.Cell != nullptr ? p.Cell->GetPlainText() : WideString();
  // Rich text is fetched only in RTF mode; when it stays empty, DrawCellContent treats the cell as
  // plain text.
  const AnsiString richText = p.Cell != nullptr && FRTFMode ? p.Cell->GetRTF() : AnsiString();
  if (p.Button) {
    DrawCellAsButton(p, text);
  } else {
    DrawCellContent(p, ACol, ARow, AState, text, richText);
  }

  // This cell's outer border, and the parts of the neighbours' ones that reach over it.
  DrawOwnOuterBorder(p.Cell, p.ClientRect);
  // Neighbours' borders come after this cell's own painting, so its background cannot cover them.
  DrawNeighbourOuterBorders(p.Cell, ARow, p.StartCol, p.EndCol, p.StartRow, p.EndRow);

  // The focus and selection frames go last so they lie over everything else.
  DrawCellFrame(ACol, ARow, ARect, p.Current, p.Button, p.Color, p.Focused);

  // Every visible part of a merged area paints the whole area; the first one wins.
  if (p.StartCol != p.EndCol || p.StartRow != p.EndRow) {
    DoExcludeClipRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  }
}

void TTabrix::KeepOutOfFixedBands(int ACol, int ARow) {
  // The fixed bands are painted by their own cells; scrolled cells stay out of them.
  const int fixedCols = GetFixedCols();
  const int fixedRows = GetFixedRows();
  // Skipped for cells in both fixed bands, and when there are no fixed bands. fixedRight and
  // fixedBottom are where the first scrolled column and row start.
  if ((ACol >= fixedCols || ARow >= fixedRows) && (fixedCols > 0 || fixedRows > 0)) {
    const int fixedRight = GetX(GetLeftCol());
    const int fixedBottom = GetY(TCustomGrid::GetTopRow());
    DoExcludeClipRect(0, 0, fixedRight, fixedBottom);
    // With one fixed column and one fixed row, cell (0, 5) loses the corner and the whole top
    // band, while cell (3, 0) loses only the corner. A scrolled-row cell loses the top band only
    // when it is in a fixed column or there are no fixed columns.
    if (fixedRows > 0 && ARow >= fixedRows && !(ACol >= fixedCols && fixedCols != 0)) {
      DoExcludeClipRect(0, 0, GetClientWidth(), fixedBottom);
    }
    // A cell scrolled in both directions, with fixed columns present, loses the left band down the
    // full client height.
    if (fixedCols > 0 && ARow >= fixedRows && ACol >= fixedCols) DoExcludeClipRect(0, 0, fixedRight, GetClientHeight());
  }
}

void TTabrix::ResolveCellLook(TCellPaint& P, int ACol, int ARow) {
  const int fixedCols = GetFixedCols();
  const int fixedRows = GetFixedRows();
  P.Cell = ReadCell(ACol, ARow);
  P.Column = ReadColumn(ACol);
  P.StartCol = P.EndCol = ACol;
  P.StartRow = P.EndRow = ARow;
  if (P.Cell != nullptr) {
    P.StartCol = P.Cell->GetStartCol();
    P.EndCol = P.Cell->GetEndCol();
    P.StartRow = P.Cell->GetStartRow();
    P.EndRow = P.Cell->GetEndRow();
  }
  // A cell object's own fixed flag overrides its position; without an object, position alone
  // decides.
  P.Fixed = P.Cell != nullptr ? P.Cell->GetFixed() : (ACol < fixedCols || ARow < fixedRows);
  // IsCurrentCell handles merged areas, where the current coordinates may point at any part of the
  // area.
  P.Current = P.Cell != nullptr ? IsCurrentCell(P.Cell) : (GetCol() == ACol && GetRow() == ARow);
  P.InFixedRow = ARow < fixedRows;
  if (P.Cell != nullptr) {
    P.Color = P.Cell->GetColor();
    P.Button = P.Cell->GetButton();
    P.Enabled = P.Cell->GetEnabled();
    P.CheckBox = P.Cell->GetCheckBox();
    P.ButtonColor = P.Cell->GetButtonColor();
  } else {
    if (P.Column != nullptr) {
      P.Color = P.InFixedRow ? P.Column->GetFixedRowsColor() : P.Column->GetColor();
      P.ButtonColor = P.InFixedRow ? P.Column->GetFixedRowsButtonColor() : P.Column->GetButtonColor();
      if (!P.InFixedRow) {
        P.Button = P.Column->GetButton();
        P.Enabled = P.Column->GetEnabled();
        P.CheckBox = P.Column->GetCheckBox();
      } else if (ARow >= GetSpreadsheetHeaders()) {
        P.Button = P.Column->GetFixedRowsButton();
        P.Enabled = P.Column->GetFixedRowsEnabled();
        P.CheckBox = P.Column->GetFixedRowsCheckBox();
      } else {
        P.Button = false;
        P.Enabled = false;
        P.CheckBox = false;
      }
    } else {
      // Without a cell or a column, the fixed or grid colour applies and the cell has nothing to
      // click.
      P.Color = P.Fixed ? GetFixedColor() : GetColor();
      P.Button = false;
      P.Enabled = false;
      P.CheckBox = false;
    }
  }
}

void TTabrix::PlaceCellAndHeading(TCellPaint& P, int ACol, int ARow, const TRect& ARect) {
  P.ClientRect = CellClientRect(P.Cell, ACol, ARow);
  // If the painted rectangle starts left of the client rectangle, the client rectangle is moved
  // left to start there, keeping its width. ARect.Left 0 and ClientRect.Left 5 move it by -5.
  if (ARect.Left < P.ClientRect.Left) OffsetRect(P.ClientRect, ARect.Left - P.ClientRect.Left, 0);
  P.ContentRect = P.ClientRect;
  P.Heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  const bool corner = ACol == 0 && ARow == 0;
  // The corner reports only whether everything is selected; other headings check their own column
  // or row.
  if (P.Heading && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) && VisualizeSelection()) {
    if (corner) {
      P.Entire = FSelection->IsEverythingSelected();
    } else {
      P.Highlight = ARow == 0 ? FSelection->IsColSelected(ACol) : FSelection->IsRowSelected(ARow);
      P.Entire = ARow == 0 ? FSelection->IsEntireColSelected(ACol) : FSelection->IsEntireRowSelected(ARow);
    }
    // Entire overrides Highlight, so at most one of the two looks applies.
    if (P.Entire) P.Highlight = false;
  }
  P.ExcelHeadings = P.Heading && FSpreadsheetOptions.Contains(soExcelStyleHeadings);
  // Worked out for every cell but used only where ExcelHeadings is set.
  P.HeadingColors = HeadingColors(Use2000Style(), P.Highlight, P.Entire);
}

void TTabrix::DrawGridLines(const TCellPaint& P, int ACol, int ARow, const TRect& ARect) {
  // The lines below and right of the cell, less what the outer border covers.
  TCanvas* canvas = GetCanvas();
  const TTabrixCellOuterBorder* outer = P.Cell != nullptr ? P.Cell->ReadFOuterBorder() : nullptr;
  // Fixed cells follow the fixed-line options and other cells the normal ones.
  const bool horzLine = FTabrixOptions.Contains(P.Fixed ? tbxoFixedHorzLine : tbxoHorzLine);
  const int bottomWidth = RowGridLineWidth(ARow);
  // Only the last row of a merged area draws a bottom line, so no line crosses the inside of the
  // area; the right line at 460 works the same way by column.
  if (horzLine && bottomWidth > 0 && ARow == P.EndRow) {
    TRect line{ARect.Left, ARect.Bottom - bottomWidth, ARect.Right, ARect.Bottom};
    // The outer border's width is taken off the line's strip: a 1-pixel line under a 1-pixel
    // border becomes empty, and FillBar draws nothing.
    if (outer != nullptr) line.Top += outer->GetWidthBottom();
    FillBar(canvas, line, P.ExcelHeadings ? P.HeadingColors.Line : GridLineColorBottom(ACol, ARow));
  }
  const bool vertLine = FTabrixOptions.Contains(P.Fixed ? tbxoFixedVertLine : tbxoVertLine);
  const int rightWidth = ColumnGridLineWidth(ACol);
  if (vertLine && rightWidth > 0 && ACol == P.EndCol) {
    TRect line{ARect.Right - rightWidth, ARect.Top, ARect.Right, ARect.Bottom};
    if (outer != nullptr) line.Left += outer->GetWidthRight();
    FillBar(canvas, line, P.ExcelHeadings ? P.HeadingColors.Line : GridLineColorRight(ACol, ARow));
  }
}

void TTabrix::DrawStripBelowEditor(const TCellPaint& P) {
  // An editor lower than its cell leaves the rest of the cell to the background.
  const int editorHeight = ShownEditorHeight();
  // A zero height means no editor is shown, and an editor as tall as the cell covers it all. With
  // a client height of 30 and an editor of 20, the bottom 10 pixels are filled with the cell
  // colour.
  if (editorHeight == 0 || editorHeight >= P.ClientRect.Height()) return;
  FillBar(GetCanvas(),
          TRect{P.ClientRect.Left, P.ClientRect.Top + editorHeight, P.ClientRect.Right, P.ClientRect.Bottom}, P.Color);
}

void TTabrix::SelectCellFontAndBrush(const TCellPaint& P, int ACol, int ARow) {
  // The selection's colours, a heading's, or the cell's own.
  TCanvas* canvas = GetCanvas();
  if (P.Cell != nullptr) {
    // Font priority is the cell's own, then the column's (fixed-row font in fixed rows), then the
    // grid's.
    canvas->GetFont()->Assign(P.Cell->CalcFont());
  } else if (P.Column != nullptr) {
    canvas->GetFont()->Assign(P.InFixedRow ? P.Column->CalcFixedRowsFont() : P.Column->CalcFont());
  } else {
    canvas->GetFont()->Assign(GetFont());
  }
  // Buttons never take the selected look. A merged area is tested by its cell object, other cells
  // by coordinates.
  bool selectedLook = VisualizeSelection() && !P.Button &&
                      (P.Cell != nullptr ? FSelection->Contains(P.Cell) : FSelection->IsCoordSelected(ACol, ARow));
  // The current cell of a focused grid, or one at design time, shows its own colours unless
  // options ask for it to be drawn selected or whole rows are selected.
  if (selectedLook && P.Current && (P.Focused || IsDesigning()) && !FTabrixOptions.Contains(tbxoDrawFocusSelected) &&
      !FTabrixOptions.Contains(tbxoRowSelect)) {
    selectedLook = false;
  }
  if (selectedLook) {
    canvas->GetBrush()->SetColor(P.Cell != nullptr ? P.Cell->GetSelectedColor() : FSelectionColor);
    canvas->GetFont()->SetColor(P.Cell != nullptr ? P.Cell->GetSelectedFontColor() : FSelectionFontColor);
  } else if (P.ExcelHeadings) {
    canvas->GetBrush()->SetColor(P.HeadingColors.Background);
    // An entirely selected heading has a black face, hence white letters.
    if (P.Entire) canvas->GetFont()->SetColor(clWhite);
  } else {
    canvas->GetBrush()->SetColor(P.Color);
  }
}

void TTabrix::PaintCellBackground(const TCellPaint& P) {
  // A button paints its own face. The current cell of a multiple selection keeps a white frame
  // inside a black one.
  if (P.Button) return;
  TCanvas* canvas = GetCanvas();
  // The white pen outlines the content rectangle and the black pen the rectangle one pixel in;
  // both fill with the brush chosen earlier.
  if (P.Current && !FTabrixOptions.Contains(tbxoRowSelect) && FSpreadsheetOptions.Contains(soExcelStyleSelection) &&
      VisualizeSelection() && FSelection->IsMultiple()) {
    canvas->GetPen()->SetColor(clWhite);
    canvas->Rectangle(P.ContentRect);
    TRect inner = P.ContentRect;
    InflateRect(inner, -1, -1);
    canvas->GetPen()->SetColor(0);
    canvas->Rectangle(inner);
  } else {
    canvas->FillRect(P.ContentRect);
  }
}

void TTabrix::DrawCellAsButton(const TCellPaint& P, const WideString& Text) {
  // A push button with the display text as its caption.
  const bool buttonFocused = FTabrixOptions.Contains(tbxoDrawFocusRectangle) &&
                             !FTabrixOptions.Contains(tbxoRowSelect) && P.Current && (P.Focused || IsDesigning());
  // Never framed. Only a cell object can look pushed, so column buttons always draw raised.
  DrawCellButton(GetCanvas(), Text, P.ContentRect, false, buttonFocused, P.Enabled,
                 P.Cell != nullptr && P.Cell->ReadFButtonPushed(), P.ButtonColor);
}

void TTabrix::DrawCellContent(const TCellPaint& P, int ACol, int ARow, TGridDrawState AState, const WideString& Text,
                              const AnsiString& RichText) {
  // Headings turn bold only in the 2000 style, and only when highlighted or entirely selected.
  const bool boldHeading = P.Heading && Use2000Style() && (P.Highlight || P.Entire);
  // Only a heading in row 0 or column 0, but not both, shows its name; the corner shows nothing.
  // Non-empty text implies a cell object, which DrawCellText relies on.
  if (Text.empty() && RichText.empty() && FSpreadsheetHeaders && (ARow == 0) != (ACol == 0)) {
    DrawHeadingName(P, ACol, ARow, boldHeading);
  } else if (!Text.empty() || !RichText.empty()) {
    DrawCellText(P.Cell, Text, RichText, P.ContentRect, P.EndRow, boldHeading);
  }
  DrawHeadingFrame(ACol, ARow, P.ClientRect, AState, P.ExcelHeadings, P.Highlight, P.Entire, P.Current, P.Focused);

  // The sort and comment indicators.
  if (FSortIndicator && FSortColumn == ACol && GetFixedRows() - 1 == P.EndRow &&
      (P.Column == nullptr || P.Column->GetSortable())) {
    DrawSortIndicator(P.ClientRect);
  }
  if (GetShowHint() && FSpreadsheetOptions.Contains(soExcelStyleComments) && P.Cell != nullptr &&
      !P.Cell->GetHint().empty()) {
    DrawCommentIndicator(P.ClientRect);
  }

  // The picture is drawn after the text so it lies on top, and the check box goes last.
  DrawCellPicture(P);
  if (P.CheckBox) DrawCellCheckBox(P);
}

void TTabrix::DrawHeadingName(const TCellPaint& P, int ACol, int ARow, bool Bold) {
  // A spreadsheet heading without a text of its own shows its column letters or row number.
  TCanvas* canvas = GetCanvas();
  canvas->SetBkMode(TRANSPARENT);
  // Bold is added to the current styles rather than replacing them.
  if (Bold) canvas->GetFont()->SetStyle(canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
  TRect r = P.ClientRect;
  if (ARow == 0) {
    DrawTextWide(canvas, ColumnNumberToLetters(ColumnAbsoluteNumber(ACol)), r, kColumnHeadingFlags);
  } else {
    DrawTextWide(canvas, AnsiToWide(IntToStr(RowAbsoluteNumber(ARow))), r, kRowHeadingFlags);
  }
}

void TTabrix::DrawCellPicture(const TCellPaint& P) {
  // The picture, beside a check box on its side; the editor shows none.
  TGraphic* graphic = P.Cell != nullptr ? P.Cell->GetGraphic() : nullptr;
  if (graphic == nullptr || P.EditorHere) return;
  TRect pictureRect = P.ContentRect;
  const TAlignment alignment = P.Cell->GetGraphicAlignment();
  if (P.CheckBox) {
    const TAlignment boxAlignment = P.Cell->GetCheckBoxAlignment();
    // When the picture and the check box share a side, the picture gives up one glyph width there;
    // centred ones are not moved.
    if (boxAlignment == taLeftJustify && alignment == taLeftJustify) pictureRect.Left += kCheckBoxGlyphWidth;
    if (boxAlignment == taRightJustify && alignment == taRightJustify) pictureRect.Right -= kCheckBoxGlyphWidth;
  }
  DrawCellGraphic(GetCanvas(), pictureRect, graphic, alignment, P.Cell->GetGraphicLayout(),
                  FTabrixOptions.Contains(tbxoStretchImages));
}

void TTabrix::DrawCellCheckBox(const TCellPaint& P) {
  TRect box = P.ContentRect;
  const TAlignment alignment = P.Cell != nullptr ? P.Cell->GetCheckBoxAlignment() : taCenter;
  if (alignment == taLeftJustify) {
    // The box is one glyph wide at the chosen side, clamped to the content.
    box.Right = std::min(box.Left + kCheckBoxGlyphWidth, box.Right);
  } else if (alignment == taRightJustify) {
    box.Left = std::max(box.Right - kCheckBoxGlyphWidth, box.Left);
  } else {
    // Content at Left 10 and 40 wide puts the box at 10 + (40 - glyph width) / 2. The max stops a
    // content area narrower than the glyph from pushing it left.
    box.Left = std::max(box.Left + (box.Width() - kCheckBoxGlyphWidth) / 2, box.Left);
    box.Right = std::min(box.Left + kCheckBoxGlyphWidth, box.Right);
  }
  bool checked = false;
  if (P.Cell != nullptr) {
    checked = P.Cell->GetCheckBoxChecked();
  } else if (P.Column != nullptr) {
    checked = P.InFixedRow ? P.Column->GetFixedRowsCheckBoxChecked() : P.Column->GetCheckBoxChecked();
  }
  // Only states 0 and 1 are used here, unclipped; pushed comes from a cell object only.
  DrawCheckBoxGlyph(GetCanvas(), box, checked ? 1 : 0, P.Enabled, false,
                    P.Cell != nullptr && P.Cell->ReadFButtonPushed());
}

void TTabrix::DrawCellText(TTabrixCell* Cell, const WideString& Text, const AnsiString& RichText,
                           const TRect& ContentRect, int EndRow, bool BoldHeading) {
  TCanvas* canvas = GetCanvas();
  TRect r = ContentRect;
  r.Top += DisplayShiftTop();
  r.Bottom -= DisplayShiftBottom();
  // Leaves 8 pixels for the sort indicator on the sort column's last fixed row.
  if (FSortIndicator && FSortColumn == Cell->GetStartCol() && EndRow == GetFixedRows() - 1) r.Right -= 8;
  const TAlignment alignment = Cell->GetTextAlignment();
  if (Cell->GetCheckBox()) {
    const TAlignment boxAlignment = Cell->GetCheckBoxAlignment();
    if (boxAlignment == taLeftJustify && alignment == taLeftJustify) r.Left += kCheckBoxGlyphWidth;
    if (boxAlignment == taRightJustify && alignment == taRightJustify) r.Right -= kCheckBoxGlyphWidth;
  }
  uint32_t flags = DT_NOPREFIX | DT_END_ELLIPSIS;
  TRect narrowed = r;
  // narrowed serves only for measuring; r receives the same horizontal shifts at 645.
  narrowed.Left += DisplayShiftLeft();
  narrowed.Right -= DisplayShiftRight();
  const bool rich = !RichText.empty();
  // Right and centre alignment apply only to text that fits; the rest stays left with an ellipsis.
  if (!rich && (alignment == taRightJustify || alignment == taCenter)) {
    TRect measured = narrowed;
    DrawTextWide(canvas, Text, measured, flags | DT_CALCRECT | DT_NOCLIP);
    if (measured.Right <= narrowed.Right) flags |= alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
  }
  const TTextLayout layout = Cell->GetTextLayout();
  // DT_VCENTER and DT_BOTTOM only work on single lines; multi-line text is placed by measuring
  // instead.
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
        // For a 50-high rectangle and 30-high text, bottom layout moves the top down by 20 and
        // centre layout by 10. For 70-high text, both keep the top, so the first lines stay
        // visible.
        r.Top = std::max(r.Top, r.Bottom - height);
      } else if (height < r.Height()) {
        r.Top += (r.Height() - height) / 2;
      }
    }
  }
  canvas->SetBkMode(TRANSPARENT);
  if (FSpreadsheetHeaders && BoldHeading)
    canvas->GetFont()->SetStyle(canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
  r.Left += DisplayShiftLeft();
  r.Right -= DisplayShiftRight();
  const bool enabled = Cell->GetEnabled();
  if (rich) {
    // Rich text goes to the rich-edit renderer with the brush colour as its background, skipping
    // the engraved look and the display-text handler.
    DrawRichText(GetRichEdit(), canvas, RichText, enabled, Cell->GetWordWrap(), alignment, canvas->GetFont(),
                 canvas->GetBrush()->GetColor(), r);
    return;
  }
  // Disabled text is engraved: a highlight copy one pixel down-right, then the shadow-coloured
  // text. The font colour is restored after.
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
  if (!OnDisplayText) {
    draw(r, flags, nullptr);
    return;
  }
  WideString shown;
  // DT_MODIFYSTRING returns the string as actually drawn, for example cut with an ellipsis. The
  // handler receives it after drawing, so it cannot change this paint.
  draw(r, flags | DT_MODIFYSTRING, &shown);
  try {
    OnDisplayText(this, Cell, shown);
  } catch (...) {
    // The painting goes on whatever the handler does.
  }
}

void TTabrix::DrawHeadingFrame(int ACol, int ARow, const TRect& ClientRect, TGridDrawState AState, bool ExcelHeadings,
                               bool Highlight, bool Entire, bool Current, bool Focused) {
  TCanvas* canvas = GetCanvas();
  const bool heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  TRect r = ClientRect;
  // In the 2000 style the rectangle grows over the grid lines, so the raised edge covers them.
  // Column headings get a left line, row headings a top line, and the corner both.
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
  // Other spreadsheet-style headings and non-fixed cells get no frame.
  if (ExcelHeadings || !AState.Contains(gdFixed)) return;
  const bool focusFrame =
      FTabrixOptions.Contains(tbxoDrawFocusRectangle) && !FTabrixOptions.Contains(tbxoRowSelect) && Current && Focused;
  if (focusFrame) return;
  // flags1 holds the right and bottom edges and flags2 the left and top ones, each present only if
  // its fixed-line option is set.
  uint32_t flags1 = (FTabrixOptions.Contains(tbxoFixedVertLine) ? BF_RIGHT : 0) |
                    (FTabrixOptions.Contains(tbxoFixedHorzLine) ? BF_BOTTOM : 0);
  uint32_t flags2 = (FTabrixOptions.Contains(tbxoFixedVertLine) ? BF_LEFT : 0) |
                    (FTabrixOptions.Contains(tbxoFixedHorzLine) ? BF_TOP : 0);
  if (flags1 == 0 && flags2 == 0) return;
  // Only one side is stretched: with horizontal lines alone, flags1 is BF_BOTTOM and the right
  // side grows by the column's line width.
  if ((flags1 & BF_RIGHT) == 0) {
    r.Right += ColumnGridLineWidth(ACol);
  } else if ((flags1 & BF_BOTTOM) == 0) {
    r.Bottom += RowGridLineWidth(ARow);
  }
  const bool currentHeading = heading && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) &&
                              ((ARow == 0 && ACol == GetCol()) || (ACol == 0 && ARow == GetRow()));
  // The heading of the current column or row gets a full raised edge, moved one pixel up and left.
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
  // The focus rectangle of the current cell.
  if (!FSpreadsheetOptions.Contains(soExcelStyleSelection) && FTabrixOptions.Contains(tbxoDrawFocusRectangle) &&
      !FTabrixOptions.Contains(tbxoRowSelect) && Current && (Focused || IsDesigning()) && !Button) {
    canvas->GetBrush()->SetColor(Color);
    const TColor textColor = canvas->GetFont()->GetColor();
    canvas->GetFont()->SetColor(0);
    // The rectangle is worked out afresh from the cell, so a merged area gets one focus rectangle
    // around its whole client area.
    canvas->DrawFocusRect(CellClientRect(ReadCell(ACol, ARow), ACol, ARow));
    canvas->GetFont()->SetColor(textColor);
  }
  // The thick frame around a one-rectangle selection.
  if (!FSpreadsheetOptions.Contains(soExcelStyleSelection) || !VisualizeSelection()) return;
  const bool heading = FSpreadsheetHeaders && (ACol == 0 || ARow == 0);
  const int l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
  const bool onTop = IsSimpleSelectionTop(ACol, ARow);
  const bool onBottom = IsSimpleSelectionBottom(ACol, ARow);
  const bool onLeft = IsSimpleSelectionLeft(ACol, ARow);
  const bool onRight = IsSimpleSelectionRight(ACol, ARow);
  const TColor black = RGB(0, 0, 0);
  // Each cell paints its share of the selection frame. A cell paints 2 pixels at its bottom when
  // it is the selection's bottom edge or the cell below is its top edge, and that cell adds 1
  // pixel at its top, so a line between two cells is 3 pixels thick. Headings draw no share for
  // the cell below or to the right.
  if (onBottom || (!heading && IsSimpleSelectionTop(ACol, ARow + 1))) FillBar(canvas, TRect{l, b - 2, r, b}, black);
  if (onRight || (!heading && IsSimpleSelectionLeft(ACol + 1, ARow))) FillBar(canvas, TRect{r - 2, t, r, b}, black);
  if (onTop || IsSimpleSelectionBottom(ACol, ARow - 1)) FillBar(canvas, TRect{l, t, r, t + 1}, black);
  if (onLeft || IsSimpleSelectionRight(ACol - 1, ARow)) FillBar(canvas, TRect{l, t, l + 1, b}, black);
  // Corner patches close the frame where only a diagonal neighbour is a selection corner; for
  // example, a selection starting down-right of this cell gets a 2x2 patch at this cell's
  // bottom-right.
  if (!heading && IsSimpleSelectionLeftTop(ACol + 1, ARow + 1)) FillBar(canvas, TRect{r - 2, b - 2, r, b}, black);
  if (!heading && IsSimpleSelectionLeftBottom(ACol + 1, ARow - 1)) FillBar(canvas, TRect{r - 2, t, r, t + 1}, black);
  if (IsSimpleSelectionRightBottom(ACol - 1, ARow - 1)) FillBar(canvas, TRect{l, t, l + 1, t + 1}, black);
  if (!heading && IsSimpleSelectionRightTop(ACol - 1, ARow + 1)) FillBar(canvas, TRect{l, b - 2, l + 1, b}, black);
  // The current cell keeps no white line unless rows are selected whole or the focused cell is
  // drawn selected.
  if (Current && !FTabrixOptions.Contains(tbxoRowSelect) && !FTabrixOptions.Contains(tbxoDrawFocusSelected)) return;
  const TColor white = 0xFFFFFF;
  // The white lines start inside the black ones: for a cell on the top-left corner at (0, 0), the
  // top white line runs along y = 1 from x = 1.
  const int left = onLeft ? l + 1 : l;
  const int right = onRight ? r - 2 : r;
  const int top = onTop ? t + 1 : t;
  const int bottom = onBottom ? b - 2 : b;
  if (onTop) FillBar(canvas, TRect{left, t + 1, right, t + 2}, white);
  if (onBottom) FillBar(canvas, TRect{left, b - 3, right, b - 2}, white);
  if (onLeft) FillBar(canvas, TRect{l + 1, top, l + 2, bottom}, white);
  if (onRight) FillBar(canvas, TRect{r - 3, top, r - 2, bottom}, white);
}
