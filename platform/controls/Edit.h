#pragma once
// A single-line text box.
#include "platform/controls/StandardControl.h"

class TEdit : public TStandardControl {
 public:
  explicit TEdit(TComponent* AOwner);
  AnsiString ClassName() const override { return "TEdit"; }

  const AnsiString& GetText() const { return FText; }
  // A different text runs OnChange, as typing does.
  void SetText(const AnsiString& Value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  virtual void Change();

 private:
  AnsiString FText;
  bool FReadOnly = false;
};
