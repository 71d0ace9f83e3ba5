/*
 * Keeps position, range and page size in the control and mirrors them into a QSlider when one
 * exists. User moves come back through valueChanged into SetPosition, which clamps, stores,
 * updates the slider and runs OnChange; changes made by code take the same path. ShowState blocks
 * the slider's signals, so mirroring a value never re-enters SetPosition.
 */
#include "platform/controls/TrackBar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"

TTrackBar::TTrackBar(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultTrackBarSize.cx, kDefaultTrackBarSize.cy);
  SetTabStop(true);
}

QWidget* TTrackBar::CreateStandardWidget() {
  auto* slider = MakeOwned<QSlider>(Qt::Horizontal);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setRange(FMin, FMax);
  slider->setPageStep(FPageSize);
  slider->setValue(FPosition);
  QObject::connect(slider, &QSlider::valueChanged, slider,
                   [this](int Value) { RunGuarded([&] { SetPosition(Value); }); });
  return slider;
}

void TTrackBar::SetMin(int Value) {
  FMin = Value;
  // Raising Min above Max pulls Max up with it, so the range stays ordered. The position is then
  // re-clamped into the range, and OnChange runs only if that moves it.
  FMax = std::max(FMax, FMin);
  ShowState();
  SetPosition(FPosition);
}

void TTrackBar::SetMax(int Value) {
  FMax = Value;
  FMin = std::min(FMin, FMax);
  ShowState();
  SetPosition(FPosition);
}

void TTrackBar::SetPageSize(int Value) {
  FPageSize = Value;
  ShowState();
}

void TTrackBar::SetPosition(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  ShowState();
  if (OnChange) OnChange(this);
}

void TTrackBar::ShowState() {
  auto* slider = WidgetIfAllocated<QSlider>();
  if (slider == nullptr) return;
  const QSignalBlocker quiet(slider);
  slider->setRange(FMin, FMax);
  slider->setPageStep(FPageSize);
  slider->setValue(FPosition);
}

void TTrackBar::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The arrows move the knob; Tab, Enter and Esc go to the form.
    Message.Result = DLGC_WANTARROWS;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
