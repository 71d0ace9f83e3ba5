/*
 * Shows a caption in a QLabel built from the control's caption and border style. Changes to either
 * reach the label only once it exists; before that they wait in the control until the label is
 * created.
 */
#include "platform/controls/StaticText.h"

#include <QLabel>

#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TStaticText::TStaticText(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultStaticTextSize.cx, kDefaultStaticTextSize.cy);
}

QWidget* TStaticText::CreateStandardWidget() {
  auto* label = new QLabel(ToQt(GetCaption()));
  label->setIndent(2);
  ApplyBorder(label);
  return label;
}

void TStaticText::CaptionChanged() {
  if (auto* label = WidgetIfAllocated<QLabel>()) label->setText(ToQt(GetCaption()));
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
  FBorderStyle = Value;
  if (auto* label = WidgetIfAllocated<QLabel>()) ApplyBorder(label);
}

// Any style other than sunken and single, sbsNone included, removes the frame.
void TStaticText::ApplyBorder(QLabel* Label) const {
  switch (FBorderStyle) {
    case sbsSunken: Label->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case sbsSingle: Label->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    default: Label->setFrameStyle(QFrame::NoFrame); break;
  }
}
