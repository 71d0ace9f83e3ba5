#pragma once
// Measures, colours, addresses, number formats and formula separators as the Office exchange
// converts them between the grid and Word or Excel.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/system/SysTypes.h"

class TCanvas;
class TGraphic;

// Grid pixels to points at the canvas's logical resolution, rounded to single precision.
float PixelsToPointsX(TCanvas* Canvas, int Pixels);
float PixelsToPointsY(TCanvas* Canvas, int Pixels);
// Points back to pixels: nearest integer, halves to the even neighbour; beyond the range of int
// the nearest end of it, and 0 for no number.
int PointsToPixels(double Points, int PixelsPerInch);

// Word's 16 named colours (1..16) for an RGB value; 0 (automatic) for any other.
int ColorToWordColorIndex(TColor Color);
// Border line width in eighths of a point.
int PointsToWordLineWidth(float Points);

// "A1:C9" -> 1, 1, 3, 9; one reference gives both corners; a part without letters (whole rows,
// "1:5") gives column 0, a part without digits (whole columns, "A:B") row 0.
void ParseRangeAddress(const WideString& Address, int& FirstCol, int& FirstRow, int& LastCol, int& LastRow);
bool IsUpperChar(WideChar C);
bool IsLowerChar(WideChar C);
// "General" and its translations: an upper-case first letter, lower-case letters after it.
bool IsGeneralFormatName(const WideString& Format);
// An Excel number format as a grid format that shows Value as Excel showed it (Shown).
WideString ExcelNumberFormatToGrid(const WideString& Format, const WideString& Shown, double Value);
// Formula separators between the invariant form Excel takes ("," and ".") and the locale's.
void FormulaSeparatorsToLocal(WideString& Formula);
void FormulaSeparatorsToInvariant(WideString& Formula);
// The graphic in its own file format, in a new temporary file that goes with this object.
class TTemporaryGraphicFile {
 public:
  explicit TTemporaryGraphicFile(TGraphic* Graphic);
  ~TTemporaryGraphicFile();
  TTemporaryGraphicFile(const TTemporaryGraphicFile&) = delete;
  TTemporaryGraphicFile& operator=(const TTemporaryGraphicFile&) = delete;

  const AnsiString& Name() const { return FName; }

 private:
  void Remove() const;

  AnsiString FName;
};
