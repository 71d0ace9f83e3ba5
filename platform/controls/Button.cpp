#include "platform/controls/Button.h"

#include <QPushButton>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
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
