/*
 * Wraps a QLabel whose text follows the caption: it is set at creation and updated on each later
 * caption change once the widget exists.
 */
#include "platform/controls/Label.h"

#include <QLabel>

#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TLabel::TLabel(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultLabelSize.cx, kDefaultLabelSize.cy);
}

QWidget* TLabel::CreateStandardWidget() { return new QLabel(ToQt(GetCaption())); }

void TLabel::CaptionChanged() {
  if (auto* label = WidgetIfAllocated<QLabel>()) label->setText(ToQt(GetCaption()));
}
