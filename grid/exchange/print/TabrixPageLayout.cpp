/*
 * Lays a rectangle of grid cells out on printer pages or on a preview canvas, and prints it. Run
 * measures the range and fits the scale to the requested page counts. It then walks the rows in
 * bands that fit one page height. PrintBand cuts each band into pages wherever a column's position
 * is 0, as SplitColumns prepared. FColPos, FRowPos and FInBand hold offsets from each page's and
 * band's start, and the per-cell painters read them to find where merged areas begin and end.
 * Outer borders collected while a page's cells print are drawn at the end of that page.
 */
#include "grid/exchange/print/TabrixPageLayout.h"

#include <algorithm>

#include "grid/core/TabrixUtils.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/print/PrintCellContents.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/printers/Printer.h"
#include "platform/system/TextEncoding.h"

namespace {

// Shrinking to a page count retries at 99 % each time; past this many retries (a scale of less
// than a ten-thousandth) the pages are taken as they come, so a page without room cannot hang.
constexpr long double kShrinkStep = 0.99L;
constexpr int kMaxShrinkSteps = 1000;

// The result is a DrawText alignment flag; justified and any other alignment give DT_LEFT.
uint32_t AlignmentFlag(TAlignment Alignment) {
  if (Alignment == taRightJustify) return DT_RIGHT;
  if (Alignment == taCenter) return DT_CENTER;
  return DT_LEFT;
}

// The lines as one text, without a line break after the last one.
WideString LinesText(TStrings* Lines) {
  AnsiString text = Lines->GetText();
  // Example: "a\r\nb\r\n" becomes "a\r\nb". Only one trailing CRLF is removed, and text without
  // one is unchanged.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
  return AnsiToWide(text);
}

}  // namespace

TTabrixPageLayout::TTabrixPageLayout(TTabrix& Grid, TCanvas* Canvas, int Page, TPrintJobPart Part, int Position,
                                     long double Space)
    : FGrid(Grid),
      FCanvas(Canvas),
      FPrinter(*Printer()),
      FOnPrinter(Canvas == Printer()->GetCanvas()),
      // A preview asked for every page shows the first: one recording holds one page.
      FPage(!FOnPrinter && Page == -1 ? 1 : Page),
      FPart(Part),
      FPosition(Position),
      FSpace(Space < 0 || Space >= 1 ? 0 : Space),
      FOptions(Grid.GetPrintOptions()) {}

// Zero-width columns at either end are dropped, but the two ends never pass each other, so a range
// of only hidden columns keeps one column. Rows are not trimmed.
int TTabrixPageLayout::Run(int FromCol, int FromRow, int ToCol, int ToRow) {
  while (FromCol < ToCol && FGrid.GetColWidths(FromCol) == 0) ++FromCol;
  while (ToCol > FromCol && FGrid.GetColWidths(ToCol) == 0) --ToCol;
  FFromCol = FromCol;
  FFromRow = FromRow;
  FToCol = ToCol;
  FToRow = ToRow;
  // The page size is read once per run, and the margins are later computed as fractions of it.
  FPageWidth = FPrinter.GetPageWidth();
  FPageHeight = FPrinter.GetPageHeight();
  FGridLine = OuterGridLine(FGrid);
  FCanvas->GetBrush()->SetStyle(bsSolid);
  FCanvas->GetPen()->SetStyle(psSolid);
  const TPrintResolution resolution = PrinterResolutionFactors(FPrinter);
  FResolutionX = resolution.X;
  FResolutionY = resolution.Y;
  // FAspect keeps the two scales in the printer's ratio, so FitFactors can turn them into one
  // common scale. Example: resolutions of 6 and 3 give an aspect of 2.
  FAspect = FResolutionX / FResolutionY;
  FScaleX = FResolutionX;
  FScaleY = FResolutionY;

  // Set once this run is drawing into a job: a job opened here, or the one it continues.
  bool inJob = FOnPrinter && Continuing();
  try {
    if (!FOnPrinter) {
      // A preview has no paper, so its page area is first filled with white.
      FGrid.FillRectColor(FCanvas, PageClipRect(), clWhite);
      StartPrintPage();
    } else if (Continuing()) {
      ContinuePrintPage();
    } else {
      FPrinter.BeginDoc();
      inJob = true;
      StartPrintPage();
    }
    // The first page is started before measuring and fitting, so its margins and header height are
    // already set when Fit runs.
    MeasureRange();
    Fit();

    // FRowPos and FInBand hold one slot per row of the range, indexed from FFromRow.
    const size_t rows = static_cast<size_t>(FToRow - FFromRow) + 1;
    FRowPos.assign(rows, 0);
    FInBand.assign(rows, 0);
    // Repeating the fixed rows matters only when the range starts among them.
    const bool repeatRows = FOptions.Contains(poRepeatFixedRows) && FFromRow < FGrid.GetFixedRows();
    int lastRow = FFromRow - 1;
    while (lastRow < FToRow) {
      if (lastRow >= FFromRow) {
        NewSheet();
        ++FPageIndex;
        ++FBandCount;
        StartPrintPage();
        // Example: with 2 fixed rows and a previous band ending at row 5, FResumeRow is 6. While
        // the band still starts inside the fixed rows, FResumeRow is -1 and nothing is repeated.
        FResumeRow = repeatRows && lastRow + 1 >= FGrid.GetFixedRows() ? lastRow + 1 : -1;
      }
      FillBand(lastRow + 1);
      // FillBand always places at least one row at or after its first row, so lastRow grows on
      // every pass and the loop ends.
      lastRow = FBandRows.back();
      PrintBand();
      // Only the final band goes through FinishLastPrintPage, where a grid that keeps the job open
      // skips the footer.
      if (lastRow == FToRow) {
        FinishLastPrintPage();
      } else {
        FinishPrintPage();
      }
    }
  } catch (...) {
    // A job broken half way would block the printer for the next one; a job that some other
    // code has open is not ours to drop.
    if (inJob && FPrinter.GetPrinting()) FPrinter.Abort();
    throw;
  }

  // A preview returns the number of pages it laid out, counting from 1.
  if (!FOnPrinter) return FPageIndex + 1;
  if (LeavesJobOpen()) {
    int bandHeight = 0;
    for (int row : FBandRows) bandHeight += PrintedRowHeight(FGrid, row);
    // Converts the last band's height back to grid pixels: rows at FScaleY, plus the top margin
    // and header in printer pixels. Example: with FScaleY equal to FResolutionY of 6, rows of 200,
    // and a margin plus header of 300, the result is 200 + 50 = 250.
    return RoundScaled(FScaleY / FResolutionY * bandHeight + (FTopMargin + FHeaderHeight) / FResolutionY);
  }
  // The page count is read before EndDoc closes the job.
  const int sheets = FPrinter.GetPageNumber();
  FPrinter.EndDoc();
  return sheets;
}

// ------------------------------------------------------------ page steps

void TTabrixPageLayout::StartPrintPage() {
  // Outer borders are collected per page, so they are cleared here. The page number is the
  // printer's own on a printer, else the 1-based preview index.
  FOuterBorders.clear();
  FGrid.PrintPageBegin(FOnPrinter ? FPrinter.GetPageNumber() : FPageIndex + 1);
  CalcPageMargins();
  // When ContinuedBand() holds, no header is printed and its height counts as 0.
  if (ContinuedBand()) {
    FHeaderHeight = 0;
  } else {
    PrintPageHeader();
  }
}

// Continues a job that is already open: no new document and no header, and the grid is told
// through PrintPageContinued.
void TTabrixPageLayout::ContinuePrintPage() {
  FOuterBorders.clear();
  FGrid.PrintPageContinued(FPrinter.GetPageNumber());
  CalcPageMargins();
  FHeaderHeight = 0;
}

void TTabrixPageLayout::CalcPageMargins() {
  const TTabrixPrintMargins& margins = *FGrid.GetPrintMargins();
  // Margins are fractions of the page, rounded to pixels. Example: 0.05 of a 4800-pixel width
  // gives 240.
  FLeftMargin = RoundScaled(FPageWidth * static_cast<long double>(margins.GetLeft()));
  FRightMargin = RoundScaled(FPageWidth * static_cast<long double>(margins.GetRight()));
  FBottomMargin = RoundScaled(FPageHeight * static_cast<long double>(margins.GetBottom()));
  // Example: with ContinuedBand() true, a 6000-pixel page, FSpace 0.1, FPosition 50 and
  // FResolutionY 6, the top margin is 600 + 300 = 900.
  FTopMargin = ContinuedBand() ? RoundScaled(FPageHeight * FSpace + FPosition * FResolutionY)
                               : RoundScaled(FPageHeight * static_cast<long double>(margins.GetTop()));
  TTabrixPrintHeaderFooter* footer = FGrid.GetPrintFooter();
  // An empty footer takes no height, and nothing is measured.
  if (footer->GetLines()->GetCount() == 0) {
    FFooterTextHeight = 0;
    FFooterHeight = 0;
    return;
  }
  // The footer is only measured here, with Draw false, in a box as tall as the page so its height
  // is not cut off. The footer distance is added on top of that height.
  FFooterTextHeight =
      DrawHeaderFooterText(footer, TRect{FLeftMargin, 0, FPageWidth - FRightMargin, FPageHeight}, false);
  FFooterHeight = FFooterTextHeight + RoundScaled(FPageHeight * static_cast<long double>(footer->GetDistance()));
}

int TTabrixPageLayout::DrawHeaderFooterText(TTabrixPrintHeaderFooter* Part, TRect Box, bool Draw) {
  // Header and footer belong to the page, not to the grid fitted onto it: one size on every page,
  // whatever the fit, as the first page measures it before fitting.
  FGrid.AssignScaledFont(FCanvas, Part->GetFont(), !FOptions.Contains(poUseFontColors), FResolutionY);
  // DT_WORDBREAK wraps the text at the box width. With DT_CALCRECT, DrawTextWide returns the
  // height without drawing.
  const uint32_t flags = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | AlignmentFlag(Part->GetAlignment());
  const WideString text = LinesText(Part->GetLines());
  if (!Draw) return DrawTextWide(FCanvas, text, Box, flags | DT_CALCRECT);
  // The text is drawn on a white brush.
  FCanvas->GetBrush()->SetColor(clWhite);
  return DrawTextWide(FCanvas, text, Box, flags);
}

void TTabrixPageLayout::PrintPageHeader() {
  TTabrixPrintHeaderFooter* header = FGrid.GetPrintHeader();
  if (header->GetLines()->GetCount() == 0) {
    FHeaderHeight = 0;
    return;
  }
  int height;
  // On a page that is not drawn, the header is only measured, so FHeaderHeight still reserves its
  // space.
  if (PageDrawn()) {
    const TRect clip = PageClipRect();
    height = DrawHeaderFooterText(
        header, TRect{FLeftMargin, FTopMargin, clip.Right - FRightMargin, clip.Bottom - FBottomMargin}, true);
  } else {
    height =
        DrawHeaderFooterText(header, TRect{FLeftMargin, FTopMargin, FPageWidth - FRightMargin, FPageHeight}, false);
  }
  // Header text height plus the header distance as a fraction of the page height.
  FHeaderHeight = height + RoundScaled(FPageHeight * static_cast<long double>(header->GetDistance()));
}

void TTabrixPageLayout::PrintPageFooter() {
  TTabrixPrintHeaderFooter* footer = FGrid.GetPrintFooter();
  // The footer's bottom sits on the bottom margin, and its box uses the text height measured in
  // CalcPageMargins.
  if (!PageDrawn() || footer->GetLines()->GetCount() == 0) return;
  const TRect clip = PageClipRect();
  const int bottom = clip.Bottom - FBottomMargin;
  DrawHeaderFooterText(footer, TRect{FLeftMargin, bottom - FFooterTextHeight, clip.Right - FRightMargin, bottom}, true);
}

void TTabrixPageLayout::PrintCollectedOuterBorders() {
  // Draws the borders that PrintPageGridLines collected for this page, at the current scale and
  // after all of its cells.
  for (const auto& record : FOuterBorders)
    FGrid.PrintOuterBorder(FCanvas, record->Rect, record->Cell, FScaleX, FScaleY);
}

void TTabrixPageLayout::FinishPrintPage() {
  PrintCollectedOuterBorders();
  PrintPageFooter();
}

void TTabrixPageLayout::FinishLastPrintPage() {
  PrintCollectedOuterBorders();
  // A grid that leaves the job open for the next one ends its last page without a footer.
  if (EndsJob()) PrintPageFooter();
}

// On a printer, the page is the canvas's current clip rectangle.
TRect TTabrixPageLayout::PageClipRect() {
  // A recording has no surface of its own: its page is the printer's printable area.
  return FOnPrinter ? FCanvas->GetClipRect() : TRect{0, 0, FPageWidth, FPageHeight};
}

void TTabrixPageLayout::NewSheet() {
  // A new physical sheet is started only when a printer run prints every page; a preview or a
  // single-page run never calls NewPage.
  if (FOnPrinter && FPage == -1) FPrinter.NewPage();
}

// ------------------------------------------------------------ fitting and splitting

void TTabrixPageLayout::MeasureRange() {
  // Adds each printed width and height into the range totals. The fixed columns' and rows' share
  // is added separately, for repeating them on later pages.
  const int fixedCols = FGrid.GetFixedCols();
  const int fixedRows = FGrid.GetFixedRows();
  for (int c = FFromCol; c <= FToCol; ++c) {
    const int w = PrintedColWidth(FGrid, c);
    FRangeWidth += w;
    if (c < fixedCols) FFixedWidth += w;
  }
  for (int r = FFromRow; r <= FToRow; ++r) {
    const int h = PrintedRowHeight(FGrid, r);
    FRangeHeight += h;
    if (r < fixedRows) FFixedHeight += h;
  }
}

void TTabrixPageLayout::FitFactors(int PagesWide, int PagesTall, bool Expand) {
  // A wanted scale of 0 or less leaves the current scale unchanged. Expanding keeps the larger
  // scale and shrinking keeps the smaller one.
  auto fitted = [Expand](long double Current, long double Wanted) {
    if (Wanted <= 0) return Current;
    return Expand ? std::max(Current, Wanted) : std::min(Current, Wanted);
  };
  if (PagesWide > 0) {
    const long double total = FRangeWidth + FGridLine * PagesWide +
                              (FOptions.Contains(poRepeatFixedCols) ? (PagesWide - 1) * FFixedWidth : 0);
    if (total > 0) FScaleX = fitted(FScaleX, static_cast<long double>(PageRoomWidth() * PagesWide) / total);
  }
  if (PagesTall > 0) {
    const long double total = FRangeHeight + FGridLine * PagesTall +
                              (FOptions.Contains(poRepeatFixedRows) ? (PagesTall - 1) * FFixedHeight : 0);
    if (total > 0) FScaleY = fitted(FScaleY, static_cast<long double>(PageRoomHeight() * PagesTall) / total);
  }
  // Makes one scale for both directions in the aspect ratio. Shrinking keeps the tighter of the
  // two, so a fit in one direction still holds in the other.
  const long double s = Expand ? std::max(FAspect * FScaleY, FScaleX) : std::min(FAspect * FScaleY, FScaleX);
  FScaleX = s;
  FScaleY = s / FAspect;
}

void TTabrixPageLayout::Fit() {
  const TTabrixPrintToFitOptions& toFit = *FGrid.GetPrintToFitOptions();
  FitFactors(toFit.ExpandToPagesWide, toFit.ExpandToPagesTall, true);
  FitFactors(toFit.ShrinkToPagesWide, toFit.ShrinkToPagesTall, false);
  // FColPos is rebuilt on every step because SplitColumns shifts it in place. With no shrink page
  // counts set, both splits succeed at once and the loop runs a single time.
  for (int step = 0;; ++step) {
    // From kMaxShrinkSteps on, the limits drop to 0 and both splits return true.
    const bool limited = step < kMaxShrinkSteps;
    BuildColumnPositions();
    if (SplitColumns(limited) && SplitRows(limited)) return;
    FScaleX *= kShrinkStep;
    FScaleY *= kShrinkStep;
  }
}

void TTabrixPageLayout::BuildColumnPositions() {
  FColPos.assign(static_cast<size_t>(FToCol - FFromCol) + 1, 0);
  // Builds running offsets from the range's start. Example: widths 50 and 60 give positions 0, 50
  // and 110.
  for (int c = FFromCol + 1; c <= FToCol; ++c) FColPos[c - FFromCol] = ColPos(c - 1) + PrintedColWidth(FGrid, c - 1);
}

bool TTabrixPageLayout::SplitColumns(bool Limited) {
  const int limit = Limited ? FGrid.GetPrintToFitOptions()->ShrinkToPagesWide : 0;
  const bool repeat = FOptions.Contains(poRepeatFixedCols);
  int pages = 1;
  for (int c = FFromCol + 1; c <= FToCol; ++c) {
    const int repeated = repeat && pages > 1 ? FFixedWidth : 0;
    if ((FGridLine + ColPos(c) + PrintedColWidth(FGrid, c) - 1 + repeated) * FScaleX <= PageRoomWidth() - 1) continue;
    ++pages;
    if (limit > 0 && pages > limit) return false;
    // Column c starts a new page. It and every later column are shifted so that c sits at 0, which
    // is how PrintBand and ColumnBeginsPage recognise a page start.
    const int shift = ColPos(c);
    for (int later = c; later <= FToCol; ++later) FColPos[later - FFromCol] -= shift;
  }
  return true;
}

bool TTabrixPageLayout::SplitRows(bool Limited) {
  const int limit = Limited ? FGrid.GetPrintToFitOptions()->ShrinkToPagesTall : 0;
  // With no row limit there is nothing to reject; the actual bands are built later by FillBand.
  if (limit == 0) return true;
  const bool repeat = FOptions.Contains(poRepeatFixedRows);
  int pages = 1;
  int offset = 0;
  for (int r = FFromRow + 1; r <= FToRow; ++r) {
    offset += PrintedRowHeight(FGrid, r - 1);
    const int repeated = repeat && pages > 1 ? FFixedHeight : 0;
    // Uses the same last-pixel test as for columns, but only counts pages and shifts nothing.
    if ((FGridLine + offset + PrintedRowHeight(FGrid, r) - 1 + repeated) * FScaleY <= PageRoomHeight() - 1) continue;
    if (++pages > limit) return false;
    offset = 0;
  }
  return true;
}

// ------------------------------------------------------------ bands

void TTabrixPageLayout::FillBand(int FirstRow) {
  FBandRows.clear();
  std::fill(FInBand.begin(), FInBand.end(), 0);
  int height = 0;
  auto fits = [&](int RowHeight) { return (FGridLine + height + RowHeight - 1) * FScaleY <= PageRoomHeight() - 1; };
  auto place = [&](int Row, int Position) {
    FRowPos[Row - FFromRow] = Position;
    FInBand[Row - FFromRow] = 1;
    FBandRows.push_back(Row);
  };
  // Repeated fixed rows are placed first, for as many as fit. Later rows restart their positions
  // at 0, and PrintPageCell moves them down by FFixedHeight.
  if (FResumeRow >= 0) {
    for (int r = FFromRow; r < FGrid.GetFixedRows() && r <= FToRow; ++r) {
      const int h = PrintedRowHeight(FGrid, r);
      if (!fits(h)) break;
      place(r, height);
      height += h;
    }
  }
  const size_t firstNew = FBandRows.size();
  int position = 0;
  for (int r = FirstRow; r <= FToRow; ++r) {
    const int h = PrintedRowHeight(FGrid, r);
    const bool fit = fits(h);
    // A row that does not fit ends the band, unless it would be the band's first new row.
    if (!fit && FBandRows.size() > firstNew) break;
    place(r, position);
    position += h;
    height += h;
    // A row taller than the page stands alone and is cut at the page's lower edge.
    if (!fit) break;
  }
}

void TTabrixPageLayout::PrintBand() {
  const int fixedCols = FGrid.GetFixedCols();
  // Repeating is used only when the range starts among the fixed columns.
  const bool repeatCols = FOptions.Contains(poRepeatFixedCols) && FFromCol < fixedCols;
  FResumeCol = -1;
  for (int c = FFromCol; c <= FToCol;) {
    if (FGrid.GetColWidths(c) > 0) {
      // A column at position 0 after the first one starts a new page. Example: fixed columns 0–1
      // and a break at 5. At 5 a new page starts, FResumeCol becomes 5 and c goes back to 0. After
      // column 1, c jumps to 5, which now equals FResumeCol and starts no page.
      if (c > FFromCol && ColPos(c) == 0 && c != FResumeCol) {
        FinishPrintPage();
        NewSheet();
        ++FPageIndex;
        StartPrintPage();
        if (repeatCols && c >= fixedCols) {
          FResumeCol = c;
          c = FFromCol;
          continue;
        }
      }
      // Cells are painted only on drawn pages, but the page steps still run for every page.
      if (PageDrawn()) {
        for (int row : FBandRows) PrintPageCell(c, row);
      }
    }
    // After the last fixed column, the walk returns to the column that broke the page.
    c = FResumeCol >= 0 && c + 1 == fixedCols ? FResumeCol : c + 1;
  }
}

// The range's first column also has position 0 and counts as beginning a page.
bool TTabrixPageLayout::ColumnBeginsPage(int Col) const { return Col >= FFromCol && Col <= FToCol && ColPos(Col) == 0; }

bool TTabrixPageLayout::RowBeginsBand(int Row) const { return InBand(Row) && RowPos(Row) == 0; }

// ------------------------------------------------------------ one cell on a page

bool TTabrixPageLayout::PaintsAreaFrom(const TTabrixCell* Cell, int Col, int Row) const {
  // A merged area is painted from its first column and row on each page it reaches.
  const int startCol = Cell->GetStartCol();
  const int startRow = Cell->GetStartRow();
  // Paints a position inside a merged area only if it is the latest page start within the area, up
  // to this column. Example: an area over columns 3–8 with a page starting at 6 paints at 3 and at
  // 6, but not at 4 or 7.
  if (startCol != Col) {
    // A page that repeats the fixed columns draws an area that starts among them from there, once.
    if (FResumeCol >= 0 && startCol < FGrid.GetFixedCols() && Col >= FResumeCol) return false;
    int first = -1;
    for (int c = startCol + 1; c <= Col; ++c) {
      if (ColumnBeginsPage(c)) first = c;
    }
    if (first != Col) return false;
  }
  // Works the same way for rows, with band starts in place of page starts.
  if (startRow != Row) {
    int first = -1;
    for (int r = startRow + 1; r <= Row; ++r) {
      if (RowBeginsBand(r)) first = r;
    }
    if (first != Row) return false;
  }
  return true;
}

// Extends from Col and Row to the area's last column and row that stay on this page. It stops
// before the next page or band start, or at the area's end, clipped to the range.
TGridCoord TTabrixPageLayout::AreaEndOnPage(const TTabrixCell* Cell, int Col, int Row) const {
  const int fixedCols = FGrid.GetFixedCols();
  int lastCol = Col;
  const int colLimit = std::min(Cell->GetEndCol(), FToCol);
  auto toPageEnd = [&] {
    while (lastCol < colLimit && !ColumnBeginsPage(lastCol + 1)) ++lastCol;
  };
  if (FResumeCol < 0 || Cell->GetStartCol() >= fixedCols) {
    toPageEnd();
  } else {
    // Over the repeated columns, then over the columns of this page that the area covers.
    while (lastCol < colLimit && lastCol + 1 < fixedCols) ++lastCol;
    // If the area reaches past the repeated block to the resume column, it continues from there to
    // the page's end. An area ending before FResumeCol stops at the last fixed column.
    if (colLimit >= FResumeCol) {
      lastCol = FResumeCol;
      toPageEnd();
    }
  }
  int lastRow = Row;
  const int rowLimit = std::min(Cell->GetEndRow(), FToRow);
  while (lastRow < rowLimit && InBand(lastRow + 1) && !RowBeginsBand(lastRow + 1)) ++lastRow;
  return TGridCoord{lastCol, lastRow};
}

void TTabrixPageLayout::PrintPageCell(int Col, int Row) {
  TTabrixCell* cell = FGrid.GetCells(Col, Row);
  if (!PaintsAreaFrom(cell, Col, Row)) return;
  const TGridCoord last = AreaEndOnPage(cell, Col, Row);
  const int lastCol = last.X;
  const int lastRow = last.Y;

  // Edges are in grid pixels until x and y scale them below.
  long double left = ColPos(Col);
  long double right = ColPos(lastCol) + PrintedColWidth(FGrid, lastCol);
  long double top = RowPos(Row);
  long double bottom = RowPos(lastRow) + PrintedRowHeight(FGrid, lastRow);
  // Cells after repeated fixed columns (rows) sit beside (below) them.
  if (FResumeCol >= 0 && Col >= FResumeCol) left += FFixedWidth;
  if (FResumeCol >= 0 && lastCol >= FResumeCol) right += FFixedWidth;
  if (FResumeRow >= 0 && Row >= FResumeRow) {
    top += FFixedHeight;
    bottom += FFixedHeight;
  }
  // Every edge shifts by the outer line on the left and at the top.
  left += FGridLine;
  right += FGridLine;
  top += FGridLine;
  bottom += FGridLine;
  const bool fixed = cell->GetFixed();
  long double innerRight = right;
  long double innerBottom = bottom;
  // The inner rectangle leaves out the cell's own shown right and bottom lines, so the contents
  // stop where those lines begin.
  if (PrintsGridLines(FGrid)) {
    if (ShowsHorzLines(FGrid, fixed)) innerBottom -= FGrid.RowGridLineWidth(lastRow);
    if (ShowsVertLines(FGrid, fixed)) innerRight -= FGrid.ColumnGridLineWidth(lastCol);
  }
  auto x = [this](long double X) { return X * FScaleX + FLeftMargin; };
  auto y = [this](long double Y) { return Y * FScaleY + FTopMargin + FHeaderHeight; };
  // Left and top round down and right and bottom round up, so neighbouring cells overlap rather
  // than leave a gap. Example: 10.4 becomes 10 and 20.2 becomes 21.
  const TRect outer{FloorScaled(x(left)), FloorScaled(y(top)), CeilScaled(x(right)), CeilScaled(y(bottom))};
  const TRect inner{outer.Left, outer.Top, CeilScaled(x(innerRight)), CeilScaled(y(innerBottom))};
  PrintCellContents(FGrid, FCanvas, inner, cell, FScaleX, FScaleY);
  if (PrintsGridLines(FGrid)) PrintPageGridLines(cell, Col, Row, lastCol, lastRow, outer);
}

void TTabrixPageLayout::PrintPageGridLines(TTabrixCell* Cell, int Col, int Row, int LastCol, int LastRow,
                                           const TRect& Outer) {
  const bool fixed = Cell->GetFixed();
  const bool horz = ShowsHorzLines(FGrid, fixed);
  const bool vert = ShowsVertLines(FGrid, fixed);
  const int rowLine = FGrid.RowGridLineWidth(LastRow);
  const int colLine = FGrid.ColumnGridLineWidth(LastCol);
  const TColor horzColor =
      PrintLineColor(FGrid, fixed, FGrid.GridLineColorBottom(Cell->GetEndCol(), Cell->GetEndRow()));
  const TColor vertColor = PrintLineColor(FGrid, fixed, FGrid.GridLineColorRight(Cell->GetEndCol(), Cell->GetEndRow()));
  const int l = Outer.Left, t = Outer.Top, r = Outer.Right, b = Outer.Bottom;
  const int outerX = RoundScaled(FGridLine * FScaleX);
  const int outerY = RoundScaled(FGridLine * FScaleY);
  const bool firstInBand = RowPos(Row) == 0;
  if (horz && rowLine > 0) {
    // The bottom line sits inside the outer rectangle, along its lower edge.
    FGrid.FillRectColor(FCanvas, TRect{l, b - RoundScaled(rowLine * FScaleY), r, b}, horzColor);
    // A top line is drawn in the outer-line strip above the cell, only for a band's first row, and
    // only for fixed rows or rows before the resumed part.
    if (firstInBand && (fixed || FResumeRow < 0 || Row < FResumeRow)) {
      FGrid.FillRectColor(FCanvas, TRect{l, t - outerY, r, t - 1}, horzColor);
    }
  }
  if (vert && colLine > 0) FGrid.FillRectColor(FCanvas, TRect{r - RoundScaled(colLine * FScaleX), t, r, b}, vertColor);
  // The left outer line is drawn for the first column on a page, on the same conditions as the top
  // line. A fixed first row extends it up over the corner.
  if (vert && FGridLine > 0 && ColPos(Col) == 0 && (fixed || FResumeCol < 0 || Col < FResumeCol)) {
    const int top = fixed && firstInBand ? t - outerY : t;
    FGrid.FillRectColor(FCanvas, TRect{l - outerX, top, l - 1, b}, vertColor);
  }
  // The border is drawn inside the shown bottom and right lines, and later, when the page ends.
  if (!HasBorderWidth(Cell->ReadFOuterBorder())) return;
  TRect bordered = Outer;
  if (horz && rowLine > 0) bordered.Bottom -= RoundScaled(rowLine * FScaleY);
  if (vert && colLine > 0) bordered.Right -= RoundScaled(colLine * FScaleX);
  FOuterBorders.push_back(std::make_unique<TTabrixPrintOuterBorder>(bordered, Cell));
}
