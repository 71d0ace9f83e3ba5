/*
 * Builds the Qt widget of a standard control from the control's current state and keeps it in step
 * through messages. Creation applies the font and, for text areas, the fill and text colours and
 * the flat look without Ctl3D. It then attaches an event filter that passes the widget's input to
 * the control. Later font, colour and Ctl3D messages reapply the same settings only once the
 * widget exists, so changes made before that are picked up at creation.
 */
#include "platform/controls/StandardControl.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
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

// Each widget kind turns its frame on and off by its own call; a widget of none of these kinds
// keeps its frame as it is.
void ShowFrame(QWidget* Widget, bool Framed) {
  if (auto* edit = qobject_cast<QLineEdit*>(Widget)) {
    edit->setFrame(Framed);
  } else if (auto* combo = qobject_cast<QComboBox*>(Widget)) {
    combo->setFrame(Framed);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Widget)) {
    spin->setFrame(Framed);
  } else if (auto* frame = qobject_cast<QFrame*>(Widget)) {
    frame->setFrameShape(Framed ? QFrame::StyledPanel : QFrame::NoFrame);
  }
}

}  // namespace

TStandardControl::TStandardControl(TComponent* AOwner) : TWinControl(AOwner) { SetParentFont(true); }

QWidget* TStandardControl::CreateWidget() {
  QWidget* widget = CreateStandardWidget();
  widget->setFont(ToQFont(*GetFont()));
  if (FTextArea) ShowTextAreaColors(widget, GetColor(), GetFont()->GetColor());
  if (FTextArea && !GetCtl3D()) ShowFrame(widget, false);
  new TControlEventFilter(widget, this);
  return widget;
}

void TStandardControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CaptionChanged(); break;
    case CM_FONTCHANGED:
      if (!HandleAllocated()) break;
      GetHandle()->setFont(ToQFont(*GetFont()));
      // The font colour lives in the palette set here, so a font change repaints the text of text
      // areas too.
      if (FTextArea) ShowTextAreaColors(GetHandle(), GetColor(), GetFont()->GetColor());
      break;
    case CM_CTL3DCHANGED:
      if (FTextArea && HandleAllocated()) ShowFrame(GetHandle(), GetCtl3D());
      break;
    case CM_COLORCHANGED:
      // The palette is updated before the base handler runs, and only for text areas that already
      // have a widget.
      if (FTextArea && HandleAllocated()) ShowTextAreaColors(GetHandle(), GetColor(), GetFont()->GetColor());
      TWinControl::DefaultHandler(Message);
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}
