#include "platform/controls/GroupBox.h"

#include <QGroupBox>

#include "platform/controls/QtText.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TStandardControl(AOwner) { SetBounds(0, 0, 185, 105); }

QWidget* TGroupBox::CreateStandardWidget() { return new QGroupBox(ToQt(GetCaption())); }

void TGroupBox::CaptionChanged() {
  if (auto* box = WidgetIfAllocated<QGroupBox>()) box->setTitle(ToQt(GetCaption()));
}
