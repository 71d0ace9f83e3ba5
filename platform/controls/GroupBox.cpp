/*
 * Wraps a QGroupBox whose title follows the caption: it is set when the widget is made and updated
 * on later caption changes only while the widget exists.
 */
#include "platform/controls/GroupBox.h"

#include <QGroupBox>

#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultGroupBoxSize.cx, kDefaultGroupBoxSize.cy);
}

QWidget* TGroupBox::CreateStandardWidget() { return new QGroupBox(ToQt(GetCaption())); }

void TGroupBox::CaptionChanged() {
  if (auto* box = WidgetIfAllocated<QGroupBox>()) box->setTitle(ToQt(GetCaption()));
}
