/*
 * Fills a grid with sample content of many kinds and draws the small picture that one of its cells
 * shows. FillSampleGrid sets the grid's size and turns spreadsheet headings and formula evaluation
 * on. It then writes values, formats and formulas, styles one cell, adds a check box, a button, a
 * merge, borders and the picture, and resizes and hides lines. DrawSamplePicture is called from
 * FillSampleGrid and can also be used on its own.
 */
#include "fuzz/support/SampleGrid.h"

#include <cstdint>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"

namespace {

// The fill covers the whole picture, and the ellipse is inset by one pixel on each side.
constexpr int kPictureWidth = 12;
constexpr int kPictureHeight = 10;
// A value of each kind.
constexpr int kSampleInteger = 42;
constexpr double kSampleFraction = 3.25;
constexpr double kSampleDateTime = 45000.5;       // 15 March 2023, noon
constexpr int64_t kSampleAmountScaled = 1234567;  // 123.4567
constexpr int kNotedFontSize = 14;
constexpr int kWideColumn = 120;
constexpr int kTallRow = 40;

}  // namespace

void DrawSamplePicture(TBitmap& Bitmap) {
  Bitmap.SetSize(kPictureWidth, kPictureHeight);
  TCanvas* canvas = Bitmap.GetCanvas();
  canvas->GetBrush()->SetColor(clYellow);
  canvas->FillRect(TRect{0, 0, kPictureWidth, kPictureHeight});
  canvas->GetPen()->SetColor(clBlue);
  canvas->Ellipse(1, 1, kPictureWidth - 1, kPictureHeight - 1);
  // The corner pixel is set last, so its red stays on top of the yellow fill.
  canvas->SetPixels(0, 0, clRed);
}

void FillSampleGrid(TTabrix& Grid) {
  // Column 7 and row 7 get a value and are hidden at the end, so the counts must be at least 8.
  Grid.SetColCount(8);
  Grid.SetRowCount(9);
  Grid.SetSpreadsheetHeaders(true);
  Grid.SetSpreadsheetEnabled(true);
  // Shortens each GetCells call. All content starts at column 1 and row 1.
  auto cell = [&](int ACol, int ARow) { return Grid.GetCells(ACol, ARow); };
  cell(1, 1)->SetValue(Variant(WideString(u"Kestrel \u00e9\u4e2d")));
  cell(2, 1)->SetValue(Variant(kSampleInteger));
  cell(3, 1)->SetValue(Variant(kSampleFraction));
  cell(3, 1)->SetFormat(u"0.00");
  cell(4, 1)->SetValue(Variant::FromDateTime(kSampleDateTime));
  cell(4, 1)->SetFormat(u"yyyy-mm-dd hh:mm");
  cell(5, 1)->SetValue(Variant(true));
  cell(6, 1)->SetValue(Variant(Currency::FromScaled(kSampleAmountScaled)));
  cell(1, 2)->SetValue(Variant(WideString(u"two\r\nlines, \"quoted\"\tand tabbed")));
  // The formulas mix references, a range, text joining and a condition. Formula evaluation was
  // switched on above, before any of them is written.
  cell(2, 2)->SetFormula(u"B1*2+C1");
  cell(3, 2)->SetFormula(u"SUM(B1:C1,B2)");
  cell(4, 2)->SetFormula(u"CONCATENATE(A1,\"!\")");
  cell(5, 2)->SetFormula(u"IF(E1,ROUND(C1,1),0)");
  // Hint, colour, font and alignment all go on this one cell.
  TTabrixCell* noted = cell(1, 3);
  noted->SetValue(Variant(WideString(u"noted")));
  noted->SetHint("a note");
  noted->SetColor(clAqua);
  TFont font;
  font.SetName("Liberation Serif");
  font.SetSize(kNotedFontSize);
  font.SetStyle(TFontStyles{fsBold, fsItalic});
  font.SetColor(clRed);
  noted->SetFont(&font);
  noted->SetHorizontalAlignment(haRight);
  cell(2, 3)->SetCheckBox(true);
  cell(2, 3)->SetCheckBoxChecked(true);
  cell(3, 3)->SetButton(true);
  cell(3, 3)->SetValue(Variant(WideString(u"Go")));
  Grid.DoMergeAbsolute(4, 3, 4, 5);
  // The text goes to (4, 3), the first corner given to the merge, and is written after merging.
  cell(4, 3)->SetValue(Variant(WideString(u"merged")));
  TTabrixCellInnerBorder* inner = cell(1, 4)->GetInnerBorder();
  inner->SetColor(clGreen);
  inner->SetWidth(2);
  // The outlined block spans columns 1 to 3 and rows 5 to 6. The picture cell (2, 5) lies inside
  // it.
  Grid.BorderAround(TGridRect{1, 5, 3, 6}, clNavy, 1);
  TBitmap picture;
  DrawSamplePicture(picture);
  cell(2, 5)->GetPicture()->SetGraphic(&picture);
  Grid.SetColWidths(2, kWideColumn);
  Grid.SetRowHeights(3, kTallRow);
  // The value is written before its row and column are hidden, so the hidden lines still carry
  // content.
  cell(7, 7)->SetValue(Variant(-0.5));
  Grid.HideRow(7);
  Grid.HideColumn(7);
}
