#pragma once
// One run of the page layout: a range of the grid split into bands of rows that fit a page
// height, each band printed on as many pages across as its columns need, with margins, header
// and footer, fit-to-pages scaling and repeated fixed rows and columns. It draws on the
// printer's canvas or on a preview recording and lives for one print call.
#include <memory>
#include <vector>

#include "grid/exchange/print/PrintSupport.h"
#include "grid/exchange/print/TabrixPrintOuterBorder.h"

class TCanvas;
class TPrinter;
class TTabrixCell;
class TTabrixPrintHeaderFooter;

// Which part of a print job one run draws, numbered as the grid's DoPrint takes it: a whole job,
// or the first, a further or the last of several grids printed one below the other in one job.
enum TPrintJobPart : int { pjWholeJob, pjFirstGrid, pjNextGrid, pjLastGrid };

class TTabrixPageLayout {
 public:
  // Page -1 draws every page, n >= 1 only the n-th; a grid after the first of a job starts at
  // Position (screen pixels) below the top of the sheet, plus Space (a part of the page height).
  TTabrixPageLayout(TTabrix& Grid, TCanvas* Canvas, int Page, TPrintJobPart Part, int Position, long double Space);
  // Lays out and draws the range (visible numbers, inclusive); the result DoPrint gives.
  int Run(int FromCol, int FromRow, int ToCol, int ToRow);

 private:
  // ---- page steps
  void StartPrintPage();
  void ContinuePrintPage();
  void CalcPageMargins();
  void PrintPageHeader();
  void PrintPageFooter();
  void FinishPrintPage();
  void FinishLastPrintPage();
  // Outer borders go over every cell of the page, so they are drawn when the page is complete.
  void PrintCollectedOuterBorders();
  void NewSheet();
  // The drawing surface of the page.
  TRect PageClipRect();
  bool PageDrawn() const { return FPage == -1 || FPage == FPageIndex + 1; }
  // The first band of a grid that continues a job of several grids: no header, own top.
  bool ContinuedBand() const { return Continuing() && FBandCount == 0; }
  // A grid after the first of a job: the job is open already.
  bool Continuing() const { return FPart == pjNextGrid || FPart == pjLastGrid; }
  // A grid before the last of a job: the job stays open, without a footer on its last page.
  bool LeavesJobOpen() const { return FPart == pjFirstGrid || FPart == pjNextGrid; }
  bool EndsJob() const { return FPart == pjWholeJob || FPart == pjLastGrid; }
  // Header or footer text with its font at the printer's resolution; the text's height in the box.
  int DrawHeaderFooterText(TTabrixPrintHeaderFooter* Part, TRect Box, bool Draw);

  // ---- fitting and splitting
  void MeasureRange();
  void Fit();
  void FitFactors(int PagesWide, int PagesTall, bool Expand);
  // Marks the columns (checks the rows) that begin a page; with Limited, false as soon as more
  // pages are needed than the shrink settings allow.
  bool SplitColumns(bool Limited);
  bool SplitRows(bool Limited);
  void BuildColumnPositions();

  // ---- bands
  void FillBand(int FirstRow);
  void PrintBand();
  bool ColumnBeginsPage(int Col) const;
  bool RowBeginsBand(int Row) const;
  int ColPos(int Col) const { return FColPos[Col - FFromCol]; }
  int RowPos(int Row) const { return FRowPos[Row - FFromRow]; }
  bool InBand(int Row) const { return Row >= FFromRow && Row <= FToRow && FInBand[Row - FFromRow]; }

  // ---- one cell on a page
  void PrintPageCell(int Col, int Row);
  // Whether the cell at Col, Row paints its (merged) area on this page: the area's first column
  // and row there, or where the page or band begins within it.
  bool PaintsAreaFrom(const TTabrixCell* Cell, int Col, int Row) const;
  // The last column and row of the area that this page shows from Col, Row on.
  TGridCoord AreaEndOnPage(const TTabrixCell* Cell, int Col, int Row) const;
  void PrintPageGridLines(TTabrixCell* Cell, int Col, int Row, int LastCol, int LastRow, const TRect& Outer);

  TTabrix& FGrid;
  TCanvas* FCanvas;
  TPrinter& FPrinter;
  const bool FOnPrinter;
  const int FPage;
  const TPrintJobPart FPart;
  const int FPosition;
  const long double FSpace;
  TTabrixPrintOptions FOptions;

  int FFromCol = 0, FFromRow = 0, FToCol = 0, FToRow = 0;
  int FPageWidth = 0, FPageHeight = 0;
  // Printer pixels per screen pixel, across and down, and how they compare (X over Y).
  long double FResolutionX = 1, FResolutionY = 1, FAspect = 1;
  // Printer pixels per screen pixel once fitted to pages: the resolution, grown or shrunk
  // keeping the aspect.
  long double FScaleX = 1, FScaleY = 1;
  int FGridLine = 0;
  // Range measures in grid pixels: all columns (rows), and those below the fixed count.
  int FRangeWidth = 0, FFixedWidth = 0, FRangeHeight = 0, FFixedHeight = 0;

  // The frame of the current page in printer pixels.
  int FLeftMargin = 0, FRightMargin = 0, FTopMargin = 0, FBottomMargin = 0;
  int FHeaderHeight = 0, FFooterTextHeight = 0, FFooterHeight = 0;
  // The room the cells have on a page.
  int PageRoomWidth() const { return FPageWidth - FLeftMargin - FRightMargin; }
  int PageRoomHeight() const { return FPageHeight - FTopMargin - FBottomMargin - FHeaderHeight - FFooterHeight; }

  int FPageIndex = 0;
  int FBandCount = 0;
  int FResumeRow = -1;
  int FResumeCol = -1;
  // Offsets in grid pixels of the columns on their page and of the rows in their band.
  std::vector<int> FColPos;
  std::vector<int> FRowPos;
  std::vector<char> FInBand;
  // The rows of the current band in printing order: repeated fixed rows first.
  std::vector<int> FBandRows;
  std::vector<std::unique_ptr<TTabrixPrintOuterBorder>> FOuterBorders;
};
