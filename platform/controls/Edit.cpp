/*
 * Keeps the text in FText and copies it into the QLineEdit once that exists; typing flows back
 * through textChanged into FText and OnChange. After each copy into the window, FText is read
 * back, so it holds what the window made of the text.
 */
#include "platform/controls/Edit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TEdit::TEdit(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultEditSize.cx, kDefaultEditSize.cy);
  SetTabStop(true);
  FTextArea = true;
}

QWidget* TEdit::CreateStandardWidget() {
  auto* edit = MakeOwned<QLineEdit>();
  PrepareLineEdit(*edit);
  edit->setText(ToQt(FText));
  // Read back through WindowText so a subclass's window text replaces what was stored.
  FText = FromQt(WindowText(*edit));
  edit->setReadOnly(FReadOnly);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] {
    RunGuarded([&] {
      FText = FromQt(WindowText(*edit));
      Change();
    });
  });
  return edit;
}

QString TEdit::WindowText(const QLineEdit& Edit) const { return Edit.text(); }

void TEdit::SetText(const AnsiString& Value) {
  // An unchanged text returns early and runs no OnChange.
  if (Value == FText) return;
  FText = Value;
  if (auto* edit = WidgetIfAllocated<QLineEdit>()) {
    // The blocker stops textChanged from running Change, so OnChange fires once, from the call
    // below.
    const QSignalBlocker quiet(edit);
    edit->setText(ToQt(Value));
    FText = FromQt(WindowText(*edit));
  }
  Change();
}

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (auto* edit = WidgetIfAllocated<QLineEdit>()) edit->setReadOnly(Value);
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

int TEdit::GetSelStart() const {
  const auto* edit = WidgetIfAllocated<QLineEdit>();
  if (edit == nullptr) return 0;
  // With nothing selected the start is the caret and GetSelLength gives 0.
  return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TEdit::GetSelLength() const {
  const auto* edit = WidgetIfAllocated<QLineEdit>();
  return edit != nullptr ? static_cast<int>(edit->selectedText().size()) : 0;
}

void TEdit::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
