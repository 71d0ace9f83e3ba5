#pragma once
// A multi-line text editor control. Its text and selection live in the control until its window
// exists, so it can be used and measured before it is ever shown.
#include "platform/controls/Control.h"
#include "platform/grids/CustomGrid.h"

class TRichEdit : public TWinControl {
 public:
  explicit TRichEdit(TComponent* AOwner);
  ~TRichEdit() override;
  AnsiString ClassName() const override { return "TRichEdit"; }

  WideString GetText() const;
  void SetText(const WideString& Value);
  int GetSelStart() const;
  void SetSelStart(int Value);
  int GetSelLength() const;
  void SetSelLength(int Value);
  WideString GetSelText() const;
  void SelectAll();
  void ClearSelection();
  void CutToClipboard();
  void CopyToClipboard();
  virtual void PasteFromClipboard();
  void Undo();
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  class TEditorState;
  TEditorState& State() const;
  mutable std::unique_ptr<TEditorState> FState;
  TScrollStyle FScrollBars = ssNone;
};
