#pragma once
// The editor that opens over a cell to edit its text in place. It keeps the keys that move within
// its text and hands the others (leaving the cell, paging, Esc) back to the grid; it grows the row
// with its contents and insets its text by the grid's cell margins, so that the text stays where
// the cell paints it.
#include "platform/controls/RichEdit.h"

class TTabrix;

class TTabrixInplaceEdit : public TRichEdit {
 public:
  // The owner must be a TTabrix (EInvalidCast otherwise); it becomes the parent too.
  explicit TTabrixInplaceEdit(TComponent* AOwner);
  AnsiString ClassName() const override { return "TTabrixInplaceEdit"; }
  TTabrix* GetGrid() const { return FGrid; }
  void SetVerticalScrollBar(bool Value) { SetScrollBars(Value ? ssVertical : ssNone); }
  // Without the grid's rich-text mode only plain text is pasted, whatever the clipboard offers.
  void PasteFromClipboard() override;

 protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SelectionChange() override;
  void RequestSize(const TRect& Rect) override;

 private:
  void WMNCCalcSize(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMSysCommand(TMessage& Message);
  void CMCancelMode(TMessage& Message);
  // Runs the grid's OnKeyDown handler, as the grid would for its own keys.
  void FireGridKeyDown(uint16_t& Key, TShiftState Shift);

  TTabrix* FGrid;
  int FLastRequestedHeight = 0;
  bool FShowScrollBar = false;
};
