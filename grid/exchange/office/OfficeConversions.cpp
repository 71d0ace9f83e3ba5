#include "grid/exchange/office/OfficeConversions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "grid/core/TabrixUtils.h"
#include "platform/classes/Stream.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
WideString ReplaceAll(const WideString& Text, const WideString& Pattern, const WideString& NewText) {
  WideString Result;
  WideStringReplace(Text, Pattern, NewText, Result, rfReplaceAll);
  return Result;
}
}  // namespace

float PixelsToPointsX(TCanvas* Canvas, int Pixels) {
  return static_cast<float>(static_cast<double>(Pixels) / CanvasPixelsPerInchX(Canvas) * 72);
}

float PixelsToPointsY(TCanvas* Canvas, int Pixels) {
  return static_cast<float>(static_cast<double>(Pixels) / CanvasPixelsPerInchY(Canvas) * 72);
}

int PointsToPixels(double Points, int PixelsPerInch) {
  const double Pixels = std::nearbyint(Points / 72 * PixelsPerInch);
  if (std::isnan(Pixels)) return 0;
  return static_cast<int>(std::clamp<double>(Pixels, INT_MIN, INT_MAX));
}

int ColorToWordColorIndex(TColor Color) {
  static const TColor Table[16] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
                                   0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
  TColor Rgb = ColorToRGB(Color);
  for (int I = 0; I < 16; ++I)
    if (Table[I] == Rgb) return I + 1;
  return 0;
}

int PointsToWordLineWidth(float Points) {
  static const struct {
    float UpTo;
    int Code;
  } Table[] = {{0.75f, 6}, {1.0f, 8}, {1.5f, 12}, {2.25f, 18}, {3.0f, 24}, {4.5f, 36}};
  if (std::isnan(Points)) return 6;
  for (auto& Row : Table)
    if (Points <= Row.UpTo) return Row.Code;
  return 48;
}

void ParseRangeAddress(const WideString& Address, int& FirstCol, int& FirstRow, int& LastCol, int& LastRow) {
  auto Corner = [](const WideString& Part, int& Col, int& Row) {
    Col = Row = 0;
    if (!ParseA1Name(Part, Col, Row)) Col = Row = 0;
  };
  size_t Colon = Address.find(u':');
  if (Colon == WideString::npos) {
    Corner(Address, FirstCol, FirstRow);
    LastCol = FirstCol, LastRow = FirstRow;
    return;
  }
  Corner(Address.substr(0, Colon), FirstCol, FirstRow);
  Corner(Address.substr(Colon + 1), LastCol, LastRow);
}

bool IsUpperChar(WideChar C) { return WideCharLower(C) != C; }
bool IsLowerChar(WideChar C) { return WideCharUpper(C) != C; }

bool IsGeneralFormatName(const WideString& Format) {
  if (Format.empty() || !IsUpperChar(Format[0])) return false;
  for (size_t I = 1; I < Format.size(); ++I)
    if (!IsLowerChar(Format[I])) return false;
  return true;
}

WideString ExcelNumberFormatToGrid(const WideString& Format, const WideString& Shown, double Value) {
  WideString Text =
      ReplaceAll(ReplaceAll(ReplaceAll(ReplaceAll(Format, u"_)", u" "), u"_(", u" "), u"??", u"  "), u"[Red]", u"");
  if (Text.find(u"* ") == WideString::npos) return Text;
  // Excel fills the width with spaces; find the count that reproduces what it showed.
  for (int Count = 0; Count <= 17; ++Count) {
    WideString Candidate = ReplaceAll(Text, u"* ", WideString(Count, u' '));
    if (AnsiToWide(FormatFloat(WideToAnsi(Candidate), Value)) == Shown) return Candidate;
  }
  return Text;
}

void FormulaSeparatorsToLocal(WideString& Formula) {
  bool InString = false;
  for (WideChar& C : Formula) {
    if (C == u'"')
      InString = !InString;
    else if (!InString && C == u',')
      C = WideListSeparator();
    else if (!InString && C == u'.')
      C = WideDecimalSeparator();
  }
}

void FormulaSeparatorsToInvariant(WideString& Formula) {
  bool InString = false;
  for (WideChar& C : Formula) {
    if (C == u'"')
      InString = !InString;
    else if (!InString && C == WideListSeparator())
      C = u',';
    else if (!InString && C == WideDecimalSeparator())
      C = u'.';
  }
}

AnsiString SaveGraphicToTemporaryFile(TGraphic* Graphic) {
  AnsiString FileName = MakeTempFileName();
  TMemoryStream Bytes;
  Graphic->SaveToStream(&Bytes);
  std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
  File.write(reinterpret_cast<const char*>(Bytes.GetBytes().data()),
             static_cast<std::streamsize>(Bytes.GetBytes().size()));
  if (!File) throw EFCreateError("Cannot create file \"" + FileName + "\"");
  return FileName;
}
