#include "platform/controls/StandardControl.h"

#include <QWidget>

#include "platform/controls/ControlEventFilter.h"
#include "platform/graphics/QtFont.h"

TStandardControl::TStandardControl(TComponent* AOwner) : TWinControl(AOwner) { SetParentFont(true); }

QWidget* TStandardControl::CreateWidget() {
  QWidget* widget = CreateStandardWidget();
  widget->setFont(ToQFont(*GetFont()));
  new TControlEventFilter(widget, this);
  return widget;
}

void TStandardControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CaptionChanged(); break;
    case CM_FONTCHANGED:
      if (HandleAllocated()) GetHandle()->setFont(ToQFont(*GetFont()));
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}
