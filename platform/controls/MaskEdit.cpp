/*
 * Puts a TEditMask on a TEdit's QLineEdit. The widget gets the mask's window form as its input
 * mask, and its textEdited signal sets FModified; every text set by the program clears the flag
 * again. GetText and SetText convert between the shown edit text and the mask's text. Leaving the
 * box runs ValidateEdit before the plain edit's exit handling, so a failed check stops that
 * handling.
 */
#include "platform/controls/MaskEdit.h"

#include <QLineEdit>

#include "platform/controls/QtText.h"
#include "platform/system/TextEncoding.h"

TMaskEdit::TMaskEdit(TComponent* AOwner) : TEdit(AOwner) {}

void TMaskEdit::SetEditMask(const AnsiString& Value) {
  FEditMask = Value;
  FMask = TEditMask(Value);
  if (auto* edit = WidgetIfAllocated<QLineEdit>()) {
    // The widget reformats its contents for the new mask. The shown text is read back, so the edit
    // text matches what the box now displays, and SetEditText clears FModified.
    edit->setInputMask(ToQt(WideToAnsi(FMask.WindowMask())));
    SetEditText(FromQt(WindowText(*edit)));
  }
}

void TMaskEdit::SetEditText(const AnsiString& Value) {
  TEdit::SetText(Value);
  FModified = false;
  // Typing goes into the places from the first on, never past the last.
  if (auto* edit = WidgetIfAllocated<QLineEdit>(); edit != nullptr && !FMask.Empty()) edit->setCursorPosition(0);
}

AnsiString TMaskEdit::GetText() const {
  if (FMask.Empty()) return GetEditText();
  return WideToAnsi(FMask.TextFrom(AnsiToWide(GetEditText())));
}

void TMaskEdit::SetText(const AnsiString& Value) {
  SetEditText(FMask.Empty() ? Value : WideToAnsi(FMask.EditTextFrom(AnsiToWide(Value))));
}

void TMaskEdit::PrepareLineEdit(QLineEdit& Edit) {
  Edit.setInputMask(ToQt(WideToAnsi(FMask.WindowMask())));
  // textEdited fires only on the user's edits, so text set by the program leaves FModified false.
  QObject::connect(&Edit, &QLineEdit::textEdited, &Edit, [this] { FModified = true; });
}

QString TMaskEdit::WindowText(const QLineEdit& Edit) const {
  // With a mask the window shows the literals and the blanks still to fill.
  return FMask.Empty() ? Edit.text() : Edit.displayText();
}

void TMaskEdit::ValidateEdit() {
  if (FMask.Empty() || !FModified) return;
  const int missing = FMask.FirstMissing(AnsiToWide(GetEditText()));
  // A negative position means every required place is filled.
  if (missing < 0) return;
  if (auto* edit = WidgetIfAllocated<QLineEdit>()) edit->setCursorPosition(missing);
  throw EMaskEditError("Invalid input value: a required character is missing. Press Esc to abandon the changes");
}

void TMaskEdit::DoExit() {
  ValidateEdit();
  TEdit::DoExit();
}
