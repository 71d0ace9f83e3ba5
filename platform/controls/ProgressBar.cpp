/*
 * Mirrors Min, Max and Position onto a Qt progress bar. The fields keep Min ≤ Position ≤ Max
 * whether or not the bar exists yet.
 */
#include "platform/controls/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/controls/DefaultSizes.h"

TProgressBar::TProgressBar(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultProgressBarSize.cx, kDefaultProgressBarSize.cy);
}

QWidget* TProgressBar::CreateStandardWidget() {
  auto* bar = MakeOwned<QProgressBar>();
  bar->setTextVisible(false);
  bar->setRange(FMin, FMax);
  bar->setValue(FPosition);
  return bar;
}

void TProgressBar::SetMin(int Value) {
  FMin = Value;
  // Raising Min above Max pulls Max up with it; for example Min 150 with Max 100 gives the range
  // 150..150.
  FMax = std::max(FMax, FMin);
  // Clamps the position again into the new range and shows it.
  SetPosition(FPosition);
}

void TProgressBar::SetMax(int Value) {
  FMax = Value;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
}

void TProgressBar::SetPosition(int Value) {
  // std::clamp needs FMin ≤ FMax, which SetMin and SetMax keep.
  FPosition = std::clamp(Value, FMin, FMax);
  ShowState();
}

void TProgressBar::ShowState() {
  if (auto* bar = WidgetIfAllocated<QProgressBar>()) {
    bar->setRange(FMin, FMax);
    bar->setValue(FPosition);
  }
}
