// The grid's cell: its life in the store's room, copying, its name and its moves.
#include "grid/core/store/TabrixCell.h"

#include <memory>
#include <string>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextEncoding.h"

// A grid holds millions of cells, and each byte here is a megabyte there.
constexpr std::size_t kLargestCellBytes = 40;
// Fails the build when the cell, with everything its bases add, outgrows kLargestCellBytes, so any
// new field must fit in what is left.
static_assert(sizeof(TTabrixCell) <= kLargestCellBytes);

TTabrixCell::TTabrixCell(TTabrixDualCollection* ACollection) : TTabrixStoredCell(ACollection) {}

// The static_cast takes the store's model owner to be the grid; every member here that reaches the
// grid goes through this.
TTabrix* TTabrixCell::GetGrid() const { return static_cast<TTabrix*>(GetTabrixCollection()->GetModelOwner()); }

TTabrixCell::~TTabrixCell() {
  // A cell with no record (FRecord 0) owns nothing, so the grid is only asked for
  // tbxoFreeCellObjects when there is something to free.
  if (FRecord != 0) FreeOwnedObjects(GetGrid()->GetOptions().Contains(tbxoFreeCellObjects));
}

// Used by Factory as new (c) TTabrixCell(c): the memory comes from the pool of the same store the
// cell is built for.
void* TTabrixCell::operator new(std::size_t Size, TTabrixDualCollection* Store) {
  return Store->GetItemPool().Allocate(Size);
}

// Returns the memory to the pool when the constructor raised.
void TTabrixCell::operator delete(void* Cell, TTabrixDualCollection* Store) { Store->GetItemPool().Free(Cell); }

// Plain delete of a cell lands here: the store is read before the destructor runs, because
// afterwards the cell's members can no longer be read, and the memory then goes back to that
// store's pool.
void TTabrixCell::operator delete(TTabrixCell* Cell, std::destroying_delete_t) {
  TTabrixDualCollection* store = Cell->GetDualCollection();
  Cell->~TTabrixCell();
  store->GetItemPool().Free(Cell);
}

// Gives the store a maker that puts each new cell in the store's own pool.
TTabrixDualItemFactory TTabrixCell::Factory() {
  return [](TTabrixDualCollection* c) -> TTabrixDualCollectionItem* { return new (c) TTabrixCell(c); };
}

// The cast is taken before the base copy; a source that is no cell gets only the base part copied.
// Raw fields are copied, not effective values, so 0 ("inherit") stays 0 and the copy keeps
// following its column.
void TTabrixCell::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TTabrixCell*>(Source);
  TTabrixDualCollectionItem::Assign(Source);
  if (other == nullptr) return;
  StoreValue(other->GetValue());
  WriteFFormula(other->ReadFFormula());
  WriteFFormat(other->ReadFFormat());
  WriteFHint(other->ReadFHint());
  // GetFont makes an own font when there is none, and the source's font is then assigned into it.
  // The font-used flag is written again further down, so it ends as the source's whatever this
  // step did.
  if (TFont* font = other->ReadFFont()) {
    GetFont()->Assign(font);
  } else if (ReadFFont() != nullptr) {
    WriteFFont(nullptr);
  }
  if (TPicture* picture = other->ReadFPicture()) {
    GetPicture()->Assign(picture);
  } else if (ReadFPicture() != nullptr) {
    WriteFPicture(nullptr);
  }
  if (TTabrixCellInnerBorder* border = other->ReadFInnerBorder()) {
    GetInnerBorder()->AssignRaw(*border);
  } else {
    FreeInnerBorder();
  }
  if (TTabrixCellOuterBorder* border = other->ReadFOuterBorder()) {
    GetOuterBorder()->AssignRaw(*border);
  } else {
    FreeOuterBorder();
  }
  WriteFObject(other->ReadFObject());
  WriteFTag(other->ReadFTag());
  WriteFColor(other->ReadFColor());
  WriteFButtonColor(other->ReadFButtonColor());
  WriteFSelectedColor(other->ReadFSelectedColor());
  WriteFSelectedFontColor(other->ReadFSelectedFontColor());
  WriteFMaxLength(other->ReadFMaxLength());
  WriteFReadOnly(other->ReadFReadOnly());
  WriteFEnabled(other->ReadFEnabled());
  WriteFWordWrap(other->ReadFWordWrap());
  WriteFCheckBox(other->ReadFCheckBox());
  WriteFCheckBoxAlignment(other->ReadFCheckBoxAlignment());
  WriteFCheckBoxChecked(other->ReadFCheckBoxChecked());
  WriteFButton(other->ReadFButton());
  WriteFHorizontalAlignment(other->ReadFHorizontalAlignment());
  WriteFTextLayout(other->ReadFTextLayout());
  WriteFGraphicAlignment(other->ReadFGraphicAlignment());
  WriteFGraphicLayout(other->ReadFGraphicLayout());
  WriteFFontUsed(other->ReadFFontUsed());
  WriteFButtonPushed(other->ReadFButtonPushed());
  WriteFError(other->ReadFError());
  WriteFCalculated(other->ReadFCalculated());
  WriteFCustomData(other->ReadFCustomData());
}

// Heading numbers are taken off both positions: with headers 1, the cell at column 1, row 1 gets
// column number 1 and row text "1"; with headers 0, the cell at column 0, row 0 gets the same.
WideString TTabrixCell::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  if (IsHeadingCell()) return WideString();
  return ColumnNumberToLetters(GetID() + 1 - headers) + AnsiToWide(std::to_string(GetID2() + 1 - headers));
}

// While loading, the column is set as read and the store is told its positions were set from
// outside. At design time, an unchanged or out-of-range column does nothing, and so does a move
// the store refuses. After a move the spans are checked against the last column so a merged cell
// cannot reach past the grid.
void TTabrixCell::SetAbsoluteCol(int Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    SetID(Value);
    GetDualCollection()->PositionsSetOutside();
    return;
  }
  if (!grid->IsDesigning() || Value == GetID() || Value < 0 || Value >= grid->GetColCount()) return;
  if (!GetDualCollection()->DesignReposition(GetID(), GetID2(), Value, GetID2())) return;
  GetDualCollection()->CheckAllSpans(grid->GetColCount() - 1, grid->GetRowCount() - 1, TGridAxis::Col);
  grid->Invalidate();
}

// The row twin of SetAbsoluteCol: the same loading, design-time and range rules, with spans
// checked against the last row.
void TTabrixCell::SetAbsoluteRow(int Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    SetID2(Value);
    GetDualCollection()->PositionsSetOutside();
    return;
  }
  if (!grid->IsDesigning() || Value == GetID2() || Value < 0 || Value >= grid->GetRowCount()) return;
  if (!GetDualCollection()->DesignReposition(GetID(), GetID2(), GetID(), Value)) return;
  GetDualCollection()->CheckAllSpans(grid->GetColCount() - 1, grid->GetRowCount() - 1, TGridAxis::Row);
  grid->Invalidate();
}
