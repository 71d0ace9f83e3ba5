#pragma once
// A single-line text box.
#include "platform/controls/StandardControl.h"

class QLineEdit;
class QString;

class TEdit : public TStandardControl {
 public:
  explicit TEdit(TComponent* AOwner);
  AnsiString ClassName() const override { return "TEdit"; }

  const AnsiString& GetText() const { return FText; }
  // A different text runs OnChange, as typing does.
  void SetText(const AnsiString& Value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Where the selection starts (the caret when nothing is selected) and how long it is, in
  // wide characters; 0 while the box has no window.
  int GetSelStart() const;
  int GetSelLength() const;

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  // Sets up a new window before it shows the text (a masked edit gives it its mask).
  virtual void PrepareLineEdit(QLineEdit& /*Edit*/) {}
  // The text the window holds: what was typed, and the blanks still to fill of a masked edit.
  virtual QString WindowText(const QLineEdit& Edit) const;
  // An edit box keeps the arrows and characters; Tab, Enter and Esc go to its form.
  void DefaultHandler(TMessage& Message) override;
  virtual void Change();

 private:
  AnsiString FText;
  bool FReadOnly = false;
};
