/*
 * Wraps a Qt check box and keeps FChecked as the state: the widget's toggles and calls from code
 * both pass through SetChecked, which runs Click once for each real change.
 */
#include "platform/controls/CheckBox.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TCheckBox::TCheckBox(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultCheckBoxSize.cx, kDefaultCheckBoxSize.cy);
  SetTabStop(true);
  // The widget reports its own clicks, from the mouse and from the keyboard alike.
  FClickEvents = false;
}

QWidget* TCheckBox::CreateStandardWidget() {
  auto* box = new QCheckBox(ToQt(GetCaption()));
  box->setChecked(FChecked);
  QObject::connect(box, &QCheckBox::toggled, box, [this](bool On) { RunGuarded([&] { SetChecked(On); }); });
  return box;
}

void TCheckBox::CaptionChanged() {
  if (auto* box = WidgetIfAllocated<QCheckBox>()) box->setText(ToQt(GetCaption()));
}

void TCheckBox::SetChecked(bool Value) {
  // Setting the value the box already has returns here, so Click runs only when the tick actually
  // changes.
  if (Value == FChecked) return;
  FChecked = Value;
  if (auto* box = WidgetIfAllocated<QCheckBox>()) {
    // Signals are blocked so that a change made from code does not run the widget's toggled
    // handler while the widget is brought in line.
    const QSignalBlocker quiet(box);
    box->setChecked(Value);
  }
  Click();
}
