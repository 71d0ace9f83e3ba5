#include "platform/controls/Edit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/controls/Application.h"
#include "platform/controls/KeyPressFilter.h"
#include "platform/controls/QtText.h"

TEdit::TEdit(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
}

QWidget* TEdit::CreateStandardWidget() {
  auto* edit = new QLineEdit(ToQt(FText));
  edit->setReadOnly(FReadOnly);
  edit->installEventFilter(new TKeyPressFilter(edit, [this](char16_t& Key) { KeyPress(Key); }));
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& Text) {
    RunGuarded([&] {
      FText = FromQt(Text);
      Change();
    });
  });
  return edit;
}

void TEdit::SetText(const AnsiString& Value) {
  if (Value == FText) return;
  FText = Value;
  if (auto* edit = WidgetIfAllocated<QLineEdit>()) {
    const QSignalBlocker quiet(edit);
    edit->setText(ToQt(Value));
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
