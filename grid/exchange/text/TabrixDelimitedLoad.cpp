// Loading CSV and tab-delimited text into the grid: every field lands in a cell, typed as the
// editor would type it, and the grid grows to hold the last one.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/core/DrawingHold.h"
#include "grid/core/FormulaPause.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/text/DelimitedText.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/FileBytes.h"
#include "platform/system/TextEncoding.h"

namespace {
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Grows the grid until the absolute position exists; hidden rows and columns count.
void GrowToHold(TTabrix& Grid, int AbsoluteCol, int AbsoluteRow) {
  if (Grid.GetAbsoluteRowCount() < AbsoluteRow + 1) Grid.SetRowCount(AbsoluteRow + 1 - Grid.GetHiddenRowCount());
  if (Grid.GetAbsoluteColCount() < AbsoluteCol + 1) Grid.SetColCount(AbsoluteCol + 1 - Grid.GetHiddenColCount());
}

TTabrixCell* FieldCell(TTabrix& Grid, int AbsoluteCol, int AbsoluteRow) {
  GrowToHold(Grid, AbsoluteCol, AbsoluteRow);
  return Grid.GetAbsoluteCells(AbsoluteCol, AbsoluteRow);
}

bool KeepsText(const TTabrixCell& Cell) { return Cell.GetFormat() == u"@"; }

// Which cells keep a field as typed: those formatted as text. A cell without settings of its own
// outside the fixed rows takes its column's format, so each column is asked once for them.
class TTextFormattedCells {
 public:
  explicit TTextFormattedCells(const TTabrix& Grid) : FFixedRows(Grid.GetAbsoluteFixedRows()) {}
  bool Contains(const TTabrixCell& Cell) {
    if (Cell.GetProperties() != nullptr || Cell.GetID2() < FFixedRows) return KeepsText(Cell);
    const auto col = static_cast<size_t>(Cell.GetID());
    if (col >= FColumns.size()) FColumns.resize(col + 1, kUnknown);
    if (FColumns[col] == kUnknown) FColumns[col] = KeepsText(Cell) ? kText : kTyped;
    return FColumns[col] == kText;
  }

 private:
  enum TColumnKind : uint8_t { kUnknown, kText, kTyped };
  int FFixedRows;
  std::vector<TColumnKind> FColumns;  // by absolute column
};

void StoreText(TTabrixCell& Cell, const WideString& Field, bool AsTyped) {
  if (AsTyped) {
    Cell.SetValue(Variant(Field));
    return;
  }
  Variant value;
  TextToVariant(value, Field, -1, false);
  if (VarType(value) == varBoolean && Cell.GetCheckBox()) {
    Cell.SetValue(Unassigned);
    Cell.SetCheckBoxChecked(value.AsBoolean());
  } else {
    Cell.SetValue(std::move(value));
  }
}

void StoreField(TTabrix& Grid, int AbsoluteCol, int AbsoluteRow, const WideString& Field) {
  TTabrixCell& cell = *FieldCell(Grid, AbsoluteCol, AbsoluteRow);
  StoreText(cell, Field, KeepsText(cell));
}

// Most fields of a file are plain numbers: they are read from their bytes, with no wide text. The
// others are widened into Wide, one buffer for every field.
void StoreField(TTabrix& Grid, int AbsoluteCol, int AbsoluteRow, std::string_view Field, bool Utf8, WideString& Wide,
                TTextFormattedCells& TextCells) {
  TTabrixCell& cell = *FieldCell(Grid, AbsoluteCol, AbsoluteRow);
  const bool keepsText = TextCells.Contains(cell);
  if (double plain; !keepsText && ReadPlainDecimalEntry(Field, plain)) {
    cell.SetValue(Variant(plain));
  } else {
    AnsiToWideInto(Field, Utf8, Wide);
    StoreText(cell, Wide, keepsText);
  }
}

}  // namespace

bool TTabrix::LoadFromCSV(const AnsiString& FileName, int ACol, int ARow) {
  return DoLoadFromASCII(kDelimitedCSV, FileName, ACol, ARow);
}

bool TTabrix::LoadFromTabDelimited(const AnsiString& FileName, int ACol, int ARow) {
  return DoLoadFromASCII(kDelimitedTab, FileName, ACol, ARow);
}

bool TTabrix::DoLoadFromASCII(int Mode, const AnsiString& FileName, int ACol, int ARow) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return false;
  // A field cannot land before the first data column or row.
  if (ACol < 0 || ARow < 0) return false;
  if (CheckEditorMode()) return false;
  const WideChar separator = DelimitedSeparator(Mode);
  const TFileBytes file(FileName);
  // Office programs start UTF-8 text with a byte-order mark, which is no part of the first field.
  std::string_view bytes = file.GetBytes();
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  const int firstCol = ACol + GetSpreadsheetHeaders();
  const int firstRow = ARow + GetSpreadsheetHeaders();
  // The grid grows once to hold every field before the first is stored, not line by line: each
  // growth checks the selection and the scroll range again. The cell store takes room for every
  // field at once as well, in the row by row order it would turn to at the second record: put in
  // order then, it would make its list anew, without that room.
  const auto makeRoom = [&](TDelimitedExtent Extent) {
    if (Extent.LastRow >= 0) GrowToHold(*this, firstCol + Extent.LastCol, firstRow + Extent.LastRow);
    if (Extent.LastRow > 0) GetUsedCells()->SetSortByID2(true);
    GetUsedCells()->ReserveItems(Extent.Fields);
  };
  // Drawing and formulas wait for the whole load, also when storing a field raises.
  const TDrawingHold hold(*this, TDrawingHold::rsRefit);
  const TFormulaPause formulas(*this);
  // Text that is not UTF-8 is taken as the older 8-bit code page. Cut at an ASCII separator, the
  // text decodes field by field, so that no wide copy of the whole file is held.
  if (separator < 0x80) {
    const char byteSeparator = static_cast<char>(separator);
    makeRoom(DelimitedExtent(bytes, byteSeparator));
    const bool utf8 = IsValidUtf8(bytes);
    WideString wide;
    TTextFormattedCells textCells(*this);
    ScanDelimitedBytes(bytes, byteSeparator, [&](int Col, int Row, std::string_view Field) {
      StoreField(*this, firstCol + Col, firstRow + Row, Field, utf8, wide, textCells);
    });
  } else {
    const WideString text = AnsiToWide(bytes);
    makeRoom(DelimitedExtent(text, separator));
    ScanDelimitedText(text, separator, [&](int Col, int Row, const WideString& Field) {
      StoreField(*this, firstCol + Col, firstRow + Row, Field);
    });
  }
  return true;
}
