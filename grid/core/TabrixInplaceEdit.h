#pragma once
// The editor that opens over a cell to edit its text in place.
#include "platform/controls/RichEdit.h"

class TTabrix;

class TTabrixInplaceEdit : public TRichEdit {
 public:
  explicit TTabrixInplaceEdit(TTabrix* AGrid);
  AnsiString ClassName() const override { return "TTabrixInplaceEdit"; }
  TTabrix* GetGrid() const { return FGrid; }
  void SetVerticalScrollBar(bool Value) { SetScrollBars(Value ? ssVertical : ssNone); }

 private:
  TTabrix* FGrid;
};
