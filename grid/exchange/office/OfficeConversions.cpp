/*
 * Stateless conversions the Office exchange shares: pixel and point measures, Word colour indexes
 * and line widths, range addresses, Excel number formats and formula separators, each computed
 * from its arguments and the locale's settings. TTemporaryGraphicFile owns a temporary file
 * holding a graphic, from its constructor, which writes the file, to its destructor, which deletes
 * it.
 */
#include "grid/exchange/office/OfficeConversions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "grid/exchange/office/SheetFormats.h"
#include "grid/model/SheetText.h"
#include "grid/model/ValueConversion.h"
#include "platform/classes/Stream.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
// Word's widest border line, six points, in eighths of a point.
constexpr int kWidestWordLine = 48;
// The most spaces a fill in an Excel number format is tried with.
constexpr int kMostFillSpaces = 17;

}  // namespace

float PixelsToPointsX(TCanvas* Canvas, int Pixels) {
  return static_cast<float>(static_cast<double>(Pixels) / CanvasPixelsPerInchX(Canvas) * PointsPerInch);
}

float PixelsToPointsY(TCanvas* Canvas, int Pixels) {
  return static_cast<float>(static_cast<double>(Pixels) / CanvasPixelsPerInchY(Canvas) * PointsPerInch);
}

int PointsToPixels(double Points, int PixelsPerInch) {
  const double pixels = std::nearbyint(Points / PointsPerInch * PixelsPerInch);
  if (std::isnan(pixels)) return 0;
  // The clamp comes before the cast because converting a double outside int's range to int is
  // undefined behaviour.
  return static_cast<int>(std::clamp<double>(pixels, INT_MIN, INT_MAX));
}

int ColorToWordColorIndex(TColor Color) {
  static const TColor table[16] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
                                   0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
  TColor rgb = ColorToRGB(Color);
  // Only an exact RGB match counts, and the result is the table position plus one.
  for (int i = 0; i < 16; ++i)
    if (table[i] == rgb) return i + 1;
  return 0;
}

int PointsToWordLineWidth(float Points) {
  static const struct {
    float UpTo;
    int Code;
  } table[] = {{0.75f, 6}, {1.0f, 8}, {1.5f, 12}, {2.25f, 18}, {3.0f, 24}, {4.5f, 36}};
  // NaN fails every <= test below and would reach the widest line, so it takes the thinnest code
  // instead.
  if (std::isnan(Points)) return 6;
  // The first bound at or above Points wins: 1.2 passes 1.0 and stops at 1.5, giving 12.
  for (auto& row : table)
    if (Points <= row.UpTo) return row.Code;
  return kWidestWordLine;
}

void ParseRangeAddress(const WideString& Address, int& FirstCol, int& FirstRow, int& LastCol, int& LastRow) {
  auto corner = [](const WideString& Part, int& Col, int& Row) {
    Col = Row = 0;
    // A whole column ("B") has no row part: it reads as its first cell, without the row.
    const bool wholeColumn = Part.find_first_of(u"0123456789") == WideString::npos;
    // A part that does not parse gives 0 for both; "B:D" reads "B1" and "D1" and gives 2, 0, 4, 0.
    if (!ParseA1Name(wholeColumn ? Part + u"1" : Part, Col, Row)) Col = Row = 0;
    if (wholeColumn) Row = 0;
  };
  size_t colon = Address.find(u':');
  if (colon == WideString::npos) {
    corner(Address, FirstCol, FirstRow);
    LastCol = FirstCol, LastRow = FirstRow;
    return;
  }
  corner(Address.substr(0, colon), FirstCol, FirstRow);
  corner(Address.substr(colon + 1), LastCol, LastRow);
}

bool IsUpperChar(WideChar C) { return WideCharLower(C) != C; }
bool IsLowerChar(WideChar C) { return WideCharUpper(C) != C; }

bool IsGeneralFormatName(const WideString& Format) {
  // "General" passes; "GENERAL" and "General 2" fail, as upper-casing changes neither the 'E' nor
  // the space.
  if (Format.empty() || !IsUpperChar(Format[0])) return false;
  for (size_t i = 1; i < Format.size(); ++i)
    if (!IsLowerChar(Format[i])) return false;
  return true;
}

WideString ExcelNumberFormatToGrid(const WideString& Format, const WideString& Shown, double Value) {
  bool exact = true;
  if (Format.find(u'*') == WideString::npos) return ExcelFormatToGrid(Format, 0, exact);
  // Excel fills the width with spaces; find the count that reproduces what it showed.
  for (int count = 0; count <= kMostFillSpaces; ++count) {
    WideString candidate = ExcelFormatToGrid(Format, count, exact);
    // The first fill count whose output equals Shown exactly is kept; the -1 below keeps the fill
    // as '*' and its character.
    if (FormatFloatWithPercent(candidate, Value) == Shown) return candidate;
  }
  return ExcelFormatToGrid(Format, -1, exact);
}

void FormulaSeparatorsToLocal(WideString& Formula) {
  bool inString = false;
  for (WideChar& c : Formula) {
    // A double quote opens or closes a string literal, whose commas and points stay as text. Each
    // character is visited once, so with ';' and ',' in the locale "SUM(1.5,2)" becomes
    // "SUM(1,5;2)".
    if (c == u'"')
      inString = !inString;
    else if (!inString && c == u',')
      c = WideListSeparator();
    else if (!inString && c == u'.')
      c = WideDecimalSeparator();
  }
}

void FormulaSeparatorsToInvariant(WideString& Formula) {
  bool inString = false;
  // The list separator is tested first, so in that locale "SUM(1,5;2)" goes back to "SUM(1.5,2)".
  for (WideChar& c : Formula) {
    if (c == u'"')
      inString = !inString;
    else if (!inString && c == WideListSeparator())
      c = u',';
    else if (!inString && c == WideDecimalSeparator())
      c = u'.';
  }
}

TTemporaryGraphicFile::TTemporaryGraphicFile(TGraphic* Graphic) : FName(MakeTempFileName()) {
  TMemoryStream bytes;
  Graphic->SaveToStream(&bytes);
  std::ofstream file(FName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.GetBytes().data()),
             static_cast<std::streamsize>(bytes.GetBytes().size()));
  // The partial file is removed here because the destructor does not run when the constructor
  // throws.
  if (!file) {
    file.close();
    Remove();
    throw EFCreateError("Cannot create file \"" + FName + "\"");
  }
}

TTemporaryGraphicFile::~TTemporaryGraphicFile() { Remove(); }

void TTemporaryGraphicFile::Remove() const {
  // A file that cannot be removed stays in the temporary folder, where it harms nothing.
  std::error_code ignored;
  std::filesystem::remove(FName, ignored);
}
