#pragma once
// One cell of the grid, keyed by absolute column (ID) and absolute row (ID2). A cell exists only
// once something was stored in it; a merged cell covers AddCols further columns and AddRows
// further rows.
#include "grid/core/TabrixCollectionItem.h"
#include "grid/core/TabrixDualCollection.h"

class TTabrix;

class TTabrixCell : public TTabrixDualCollectionItem {
 public:
  explicit TTabrixCell(TTabrixDualCollection* ACollection);
  ~TTabrixCell() override;
  AnsiString ClassName() const override { return "TTabrixCell"; }
  static TTabrixDualItemFactory Factory();
  void Assign(TPersistent* Source) override;

  TTabrix* GetGrid() const { return GetTabrixCollection()->GetGrid(); }
  int GetAbsoluteCol() const { return GetID(); }
  int GetAbsoluteRow() const { return GetID2(); }
  uint16_t GetAddCols() const { return GetSpan1(); }
  uint16_t GetAddRows() const { return GetSpan2(); }
  // Visible numbers of the cell's first and last column and row (its merged area); -1 while the
  // start column or row is hidden.
  int GetStartCol() const;
  int GetEndCol() const;
  int GetStartRow() const;
  int GetEndRow() const;

  // An object of the application's, not owned by the cell.
  TObject* GetObject() const { return FObject; }
  void SetObject(TObject* Value) { FObject = Value; }

  // True when the cell holds nothing a row or column must make room for.
  bool IsEmpty() const { return FObject == nullptr; }

  // Repaints the cell's merged area.
  void Invalidate();

 private:
  TObject* FObject = nullptr;
};
