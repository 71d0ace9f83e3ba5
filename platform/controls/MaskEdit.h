#pragma once
// An edit box that takes its input through a mask (EditMask, see EditMask.h): EditText is what
// the box shows, literals and blanks included, and is its window text; Text is the input with
// a blank as a space, and the literals only when the mask keeps them. Leaving the box after
// typing input that misses a required character raises EMaskEditError, with the caret on the
// first missing place.
#include "platform/controls/Edit.h"
#include "platform/controls/EditMask.h"
#include "platform/system/Exceptions.h"

class EMaskEditError : public Exception {
 public:
  using Exception::Exception;
};

class TMaskEdit : public TEdit {
 public:
  explicit TMaskEdit(TComponent* AOwner);
  AnsiString ClassName() const override { return "TMaskEdit"; }

  const AnsiString& GetEditMask() const { return FEditMask; }
  void SetEditMask(const AnsiString& Value);
  AnsiString GetEditText() const { return TEdit::GetText(); }
  // Text from the program is no input of the user's: leaving the box then checks nothing. The
  // caret goes to the first place.
  void SetEditText(const AnsiString& Value);
  AnsiString GetText() const;
  void SetText(const AnsiString& Value);
  // Whether the user typed since the text was last set.
  bool GetModified() const { return FModified; }
  // Raises EMaskEditError when the typed input misses a required character.
  void ValidateEdit();

 protected:
  void PrepareLineEdit(QLineEdit& Edit) override;
  QString WindowText(const QLineEdit& Edit) const override;
  void DoExit() override;

 private:
  AnsiString FEditMask;
  TEditMask FMask{AnsiString()};
  bool FModified = false;
};
