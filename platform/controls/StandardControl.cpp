#include "platform/controls/StandardControl.h"

#include <QWidget>

#include "platform/controls/ControlEventFilter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtFont.h"

namespace {

void ShowTextAreaColors(QWidget* Widget, TColor Color, TColor FontColor) {
  QPalette palette = Widget->palette();
  palette.setColor(QPalette::Base, ToQColor(Color));
  palette.setColor(QPalette::Text, ToQColor(FontColor));
  Widget->setPalette(palette);
}

}  // namespace

TStandardControl::TStandardControl(TComponent* AOwner) : TWinControl(AOwner) { SetParentFont(true); }

QWidget* TStandardControl::CreateWidget() {
  QWidget* widget = CreateStandardWidget();
  widget->setFont(ToQFont(*GetFont()));
  if (FColorsTextArea) ShowTextAreaColors(widget, GetColor(), GetFont()->GetColor());
  new TControlEventFilter(widget, this);
  return widget;
}

void TStandardControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CaptionChanged(); break;
    case CM_FONTCHANGED:
      if (!HandleAllocated()) break;
      GetHandle()->setFont(ToQFont(*GetFont()));
      if (FColorsTextArea) ShowTextAreaColors(GetHandle(), GetColor(), GetFont()->GetColor());
      break;
    case CM_COLORCHANGED:
      if (FColorsTextArea && HandleAllocated()) ShowTextAreaColors(GetHandle(), GetColor(), GetFont()->GetColor());
      TWinControl::DefaultHandler(Message);
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}
