#include "platform/controls/Button.h"

#include <QPushButton>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/QtText.h"

TButton::TButton(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultButtonSize.cx, kDefaultButtonSize.cy);
  SetTabStop(true);
  // The widget reports its own clicks, from the mouse and from the keyboard alike.
  FClickEvents = false;
}

QWidget* TButton::CreateStandardWidget() {
  auto* button = new QPushButton(ToQt(GetCaption()));
  QObject::connect(button, &QPushButton::clicked, button, [this] { RunGuarded([this] { Click(); }); });
  return button;
}

void TButton::CaptionChanged() {
  if (auto* button = WidgetIfAllocated<QPushButton>()) button->setText(ToQt(GetCaption()));
}

void TButton::DefaultHandler(TMessage& Message) {
  // Enter (the keypad's too) presses the focused button, as on the window system's dialogs; with
  // a modifier held it is another key.
  const TShiftState modifiers = KeyboardShiftState() * TShiftState{ssShift, ssAlt, ssCtrl};
  if (Message.Msg == CN_KEYDOWN && Message.WParam == VK_RETURN && modifiers.Empty()) {
    Click();
    Message.Result = 1;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
