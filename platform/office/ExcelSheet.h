#pragma once
// What one worksheet holds: cells with their formats, column and row sizes, merged areas,
// frozen panes and comments. The automation objects read and change it; the .xlsx writer and
// reader turn it into a file and back. Rows and columns are 1-based, as the sheet counts them.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/office/ExcelCellStore.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

namespace xl {
constexpr int MaxRows = 1048576;
constexpr int MaxCols = 16384;
constexpr int Top = -4160, Center = -4108, Bottom = -4107, Left = -4131, Right = -4152, General = 1;
constexpr int Fill = 5, Justify = -4130, CenterAcrossSelection = 7, Distributed = -4117;
constexpr int None = -4142, Continuous = 1, Dash = -4115, Dot = -4118, Double = -4119;
// The borders a range's Borders(Index) names; index 0 stands for the four edges.
constexpr int EdgeLeft = 7, EdgeTop = 8, EdgeBottom = 9, EdgeRight = 10, InsideVertical = 11, InsideHorizontal = 12;
constexpr int Hairline = 1, Thin = 2, Medium = -4138, Thick = 4;
constexpr int UnderlineSingle = 2;
// A colour is red + 256 x green + 65536 x blue; the bits above those are dropped.
constexpr int ColorMask = 0xFFFFFF;
// The font size a new sheet's cells have, and the largest a font can be given (points).
constexpr double StandardFontSize = 11;
constexpr double MaxFontSize = 409;
// A date serial counts 29 February 1900, a day that never was, as serial 60; dates before it are
// one less than the day numbers of a TDateTime.
constexpr int LeapDaySerial = 60;
// A column width of this many characters is this many points wide (the standard width).
constexpr double StandardWidthChars = 8.43;
constexpr double StandardWidthPoints = 48.0;
constexpr double StandardRowHeight = 15.0;
// The widest column (characters) and the tallest row (points) a sheet can have.
constexpr double MaxColumnWidthChars = 255;
constexpr double MaxRowHeight = 409.5;
// Areas walked position by position, and the cells a sheet read from a file holds, stay below
// this, so that a stray whole-sheet call or a huge file fails instead of filling memory.
constexpr long long MaxWalkedPositions = 4'000'000;
}  // namespace xl

// A date from 31 December 1899 (day 1) to 28 February 1900 has a serial one less than its day
// number, since the sheet counts a 29 February 1900 that never was; a time of day (day 0) keeps
// its value.
inline double SheetSerialOfDate(double Date) { return Date >= 1 && Date < xl::LeapDaySerial + 1 ? Date - 1 : Date; }

// LineStyle 0 is a line never set: it reads as none, but a colour given to it draws it, while a
// line set to none stays none when coloured.
struct TExcelBorderLine {
  int LineStyle = 0;
  bool Drawn() const { return LineStyle != 0 && LineStyle != xl::None; }
  int Weight = xl::Thin;
  int Color = 0;  // red + 256 x green + 65536 x blue
  bool operator==(const TExcelBorderLine&) const = default;
};

enum TExcelEdge { xeLeft, xeTop, xeBottom, xeRight };

struct TExcelStyle {
  AnsiString FontName = "Calibri";
  double FontSize = xl::StandardFontSize;
  int FontColor = 0;
  bool Bold = false;
  bool Italic = false;
  int Underline = xl::None;
  bool StrikeThrough = false;
  int FillColor = -1;  // -1: no fill
  int HorizontalAlignment = xl::General;
  int VerticalAlignment = xl::Bottom;
  bool WrapText = false;
  bool ShrinkToFit = false;
  WideString NumberFormat = u"General";
  TExcelBorderLine Borders[4];  // by TExcelEdge
  bool operator==(const TExcelStyle&) const = default;
};

// A position's format as a record shared by the positions formatted alike: a file names a few
// formats for many cells, so a cell holds its format's record instead of a copy of its texts, and
// positions that hold one record answer alike without being read. Changing a shared record gives
// the changed position a record of its own.
class TSharedExcelStyle {
 public:
  TSharedExcelStyle() noexcept;
  // A record of its own for Style.
  TSharedExcelStyle(const TExcelStyle& Style);  // NOLINT(google-explicit-constructor): a format converts alike
  TSharedExcelStyle(const TSharedExcelStyle& Other) noexcept : FRecord(Other.FRecord) { Hold(); }
  TSharedExcelStyle(TSharedExcelStyle&& Other) noexcept;
  TSharedExcelStyle& operator=(const TSharedExcelStyle& Other) noexcept {
    if (this != &Other) {
      Other.Hold();
      Release();
      FRecord = Other.FRecord;
    }
    return *this;
  }
  TSharedExcelStyle& operator=(TSharedExcelStyle&& Other) noexcept;
  ~TSharedExcelStyle() { Release(); }

  operator const TExcelStyle&() const { return FRecord->Style; }  // NOLINT(google-explicit-constructor)
  const TExcelStyle& operator*() const { return FRecord->Style; }
  const TExcelStyle* operator->() const { return &FRecord->Style; }
  // The record to change: the position's own, copied first when others hold it too.
  TExcelStyle& Edit();
  bool Shared() const { return FRecord->Holders != 1; }

 private:
  // A sheet is used by one thread, and its positions take their records from one another many
  // times as areas are formatted: the holders are counted without the cost of a count that
  // threads could share. The standard record, which every sheet shares, is never counted (0).
  struct TRecord {
    TExcelStyle Style;
    unsigned Holders;
  };
  static TRecord* StandardRecord();
  void Hold() const {
    if (FRecord->Holders != 0) ++FRecord->Holders;
  }
  void Release() noexcept {
    if (FRecord->Holders != 0 && --FRecord->Holders == 0)
      delete FRecord;  // NOLINT(cppcoreguidelines-owning-memory): the last holder frees the record
  }
  TRecord* FRecord;  // counted among its holders
};

// A formula filled over several cells, as a file keeps it for each cell but the first: the first
// cell's formula and how far this cell lies below and right of it. The cell's own formula is that
// one with its relative references moved by the distance.
struct TExcelSharedFormula {
  WideString Formula;  // with its "=", empty when the cell shares none
  int Rows = 0, Cols = 0;
};

// What few cells hold besides a format and a value.
struct TExcelCellExtras {
  WideString Formula;  // with its "=", empty for a constant
  TExcelSharedFormula Shared;
  bool HasComment = false;
  WideString Comment;
};

// A cell's format and value, and its formula and comment kept apart, so that the many cells
// without them stay small: a sheet's cells are walked whole several times as it is formatted and
// written.
class TExcelCell {
 public:
  TSharedExcelStyle Style;
  Variant Value;

  TExcelCell() = default;
  TExcelCell(const TExcelCell& Other);
  TExcelCell& operator=(const TExcelCell& Other);
  TExcelCell(TExcelCell&&) noexcept = default;
  TExcelCell& operator=(TExcelCell&&) noexcept = default;
  ~TExcelCell() = default;

  // With its "=", empty for a constant.
  const WideString& Formula() const { return FExtras ? FExtras->Formula : NoExtras().Formula; }
  void SetFormula(const WideString& Value) { Extras().Formula = Value; }
  const TExcelSharedFormula& Shared() const { return FExtras ? FExtras->Shared : NoExtras().Shared; }
  void SetShared(const TExcelSharedFormula& Value) { Extras().Shared = Value; }
  // Both the formula and the formula shared from another cell go.
  void ClearFormulas();
  bool HasComment() const { return FExtras && FExtras->HasComment; }
  const WideString& Comment() const { return FExtras ? FExtras->Comment : NoExtras().Comment; }
  void SetComment(const WideString& Text);

 private:
  static const TExcelCellExtras& NoExtras();
  TExcelCellExtras& Extras();
  std::unique_ptr<TExcelCellExtras> FExtras;  // null while the cell has none
};

using TExcelCellStore = TSheetCellStore<TExcelCell>;

struct TExcelArea {
  int Row1 = 1, Col1 = 1, Row2 = 1, Col2 = 1;
  bool Contains(int Row, int Col) const { return Row >= Row1 && Row <= Row2 && Col >= Col1 && Col <= Col2; }
  bool Overlaps(const TExcelArea& Other) const {
    return Other.Col2 >= Col1 && Other.Col1 <= Col2 && Other.Row2 >= Row1 && Other.Row1 <= Row2;
  }
  bool operator==(const TExcelArea&) const = default;
};

struct TExcelColumnInfo {
  double Width = -1;  // characters; below 0: the standard width
  bool Hidden = false;
  bool HasStyle = false;
  TSharedExcelStyle Style;
};

// A picture floating over the sheet: the bytes of a PNG or JPEG file, anchored at the cell under
// its top-left corner, so that it moves with that cell when columns or rows before it change or
// hide, and sized in points.
struct TExcelPicture {
  std::string Bytes;
  bool Jpeg = false;
  int PixelWidth = 0, PixelHeight = 0;
  int Col = 1, Row = 1;
  double OffsetX = 0, OffsetY = 0;  // points from the anchor cell's top-left corner
  double Width = 0, Height = 0;
};

struct TExcelRowInfo {
  double Height = -1;  // points; below 0: the sheet's default height
  bool Hidden = false;
};

struct TExcelSheetData {
  AnsiString Name;
  TExcelCellStore Cells;
  std::map<int, TExcelColumnInfo> Columns;
  std::map<int, TExcelRowInfo> Rows;
  double DefaultRowHeight = xl::StandardRowHeight;
  double DefaultColumnWidth = xl::StandardWidthChars;  // characters, of the columns that give none
  TSharedExcelStyle DefaultStyle;
  std::vector<TExcelArea> Merges;
  bool FreezePanes = false;
  int SplitRow = 0;
  int SplitColumn = 0;
  std::vector<TExcelPicture> Pictures;
  // Counts the changes that can give positions other format records once the sheet is read:
  // formats set, cells added, moved or removed. The records of the area asked last are kept, so
  // that asking an area one format property after another walks its cells once, while the count
  // stays.
  unsigned long long FormatChanges = 0;
  struct TAreaRecords {
    TExcelArea Area;
    unsigned long long FormatChanges = 0;
    // Each record once, in the order of the first position holding it.
    std::vector<const TExcelStyle*> Records;
  };
  std::optional<TAreaRecords> KeptRecords;

  // The format a position shows: its cell's, else its column's, else the sheet's.
  const TExcelStyle& EffectiveStyle(int Row, int Col) const;
  // The format a position without a cell shows: its column's, else the sheet's.
  const TSharedExcelStyle& ColumnStyle(int Col) const;
  // The cell at a position, made with the position's format when missing.
  TExcelCell& CellAt(int Row, int Col);
  const TExcelCell* FindCell(int Row, int Col) const;
  const TExcelArea* MergeAreaOf(int Row, int Col) const;
  double ColumnWidthChars(int Col) const;
  double ColumnWidthPoints(int Col) const {
    return ColumnWidthChars(Col) * xl::StandardWidthPoints / xl::StandardWidthChars;
  }
  double RowHeightPoints(int Row) const;
  bool ColumnHidden(int Col) const;
  bool RowHidden(int Row) const;
  // The room a column or row takes on the sheet: none while it is hidden.
  double ShownColumnPoints(int Col) const { return ColumnHidden(Col) ? 0 : ColumnWidthPoints(Col); }
  double ShownRowPoints(int Row) const { return RowHidden(Row) ? 0 : RowHeightPoints(Row); }
  // The same for a row the sheet keeps facts of.
  double ShownRowPoints(const TExcelRowInfo& Info) const {
    return Info.Hidden ? 0 : Info.Height >= 0 ? Info.Height : DefaultRowHeight;
  }
  // Points from the sheet's top-left corner to a column's left (a row's top) edge; hidden columns
  // and rows take no room.
  double ColumnLeft(int Col) const;
  double RowTop(int Row) const;
  // The sheet position of a point from the sheet's top-left corner: the column and row it falls
  // in and its distance in points from their top-left corner.
  void CellAtPoint(double X, double Y, int& Col, int& Row, double& DX, double& DY) const;
};

// Calls Visit(Key, Cell) for the cells of Cells (a sheet's, changeable or not) within Area, row by
// row, until it returns false. A row's cells outside the area are passed over by a search, so that
// asking one column of a wide sheet costs a search per row, not every cell of the sheet.
template <typename TCells, typename TVisit>
void VisitCellsIn(TCells& Cells, const TExcelArea& Area, TVisit&& Visit) {
  Cells.VisitArea(Area.Row1, Area.Col1, Area.Row2, Area.Col2,
                  [&](auto& Entry) { return Visit(std::as_const(Entry.Key), Entry.Cell); });
}
