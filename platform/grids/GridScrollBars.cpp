/*
 * Creates the horizontal and vertical Qt bars and a corner box as children of the grid's widget,
 * all hidden until the first Sync. Each bar's user actions go to SendAction, which performs them
 * on the grid as scroll messages. SendAction then moves the thumb to where the grid's scroll info
 * puts it. Sync places the bars along the client area's right and bottom edges. It copies the
 * grid's range, page and position onto them through ShowInfo, then shows or hides them, and shows
 * the corner box only when both bars show.
 */
#include "platform/grids/GridScrollBars.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/controls/Messages.h"
#include "platform/grids/CachedScrollBar.h"

int ScrollBarExtent() {
  // This thickness is used when no QApplication exists, because there is no style to ask then.
  constexpr int kFallbackExtent = 17;
  if (QApplication::instance() == nullptr) return kFallbackExtent;
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

namespace {

intptr_t ScrollWParam(int Code, int Position) {
  // Packs the position into the high 16 bits and the code into the low 16 bits, and keeps only the
  // low 16 bits of the position; position 5 gives 0x0005 in the high word whatever the code.
  return static_cast<intptr_t>((static_cast<uint32_t>(Position & 0xFFFF) << 16) | static_cast<uint32_t>(Code));
}

}  // namespace

TGridScrollBars::TGridScrollBars(TCustomGrid* AGrid)
    : FGrid(AGrid),
      FHorz(new TCachedScrollBar(Qt::Horizontal, AGrid->GetHandle())),
      FVert(new TCachedScrollBar(Qt::Vertical, AGrid->GetHandle())),
      FCorner(new QWidget(AGrid->GetHandle())) {
  FCorner->setAutoFillBackground(true);
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    QScrollBar* bar = Bar(kind);
    // The grid decides where the view is; the thumb shows the position only once it is let go.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    // The bar is the connection's context, so the handler ends with the bar.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [this, kind](int action) { RunGuarded([&] { SendAction(kind, action); }); });
  }
  FCorner->hide();
}

TGridScrollBars::~TGridScrollBars() = default;

void TGridScrollBars::SendAction(TScrollBarKind Kind, int Action) {
  QScrollBar* bar = Bar(Kind);
  const uint32_t msg = Kind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL;
  const int position = bar->sliderPosition();
  switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd: FGrid->Perform(msg, ScrollWParam(SB_LINEDOWN, 0), 0); break;
    case QAbstractSlider::SliderSingleStepSub: FGrid->Perform(msg, ScrollWParam(SB_LINEUP, 0), 0); break;
    case QAbstractSlider::SliderPageStepAdd: FGrid->Perform(msg, ScrollWParam(SB_PAGEDOWN, 0), 0); break;
    case QAbstractSlider::SliderPageStepSub: FGrid->Perform(msg, ScrollWParam(SB_PAGEUP, 0), 0); break;
    case QAbstractSlider::SliderToMinimum: FGrid->Perform(msg, ScrollWParam(SB_TOP, 0), 0); break;
    case QAbstractSlider::SliderToMaximum: FGrid->Perform(msg, ScrollWParam(SB_BOTTOM, 0), 0); break;
    case QAbstractSlider::SliderMove:
      if (bar->isSliderDown()) {
        // While the thumb is dragged it follows the pointer, whatever the grid does.
        FGrid->Perform(msg, ScrollWParam(SB_THUMBTRACK, position), 0);
        return;
      }
      FGrid->Perform(msg, ScrollWParam(SB_THUMBPOSITION, position), 0);
      break;
    default: return;
  }
  // Every handled action ends with SB_ENDSCROLL, except a drag in progress.
  FGrid->Perform(msg, ScrollWParam(SB_ENDSCROLL, 0), 0);
  // The thumb goes where the grid put it, not where the bar's own step would.
  bar->setSliderPosition(FGrid->GetScrollInfo(Kind).Pos);
}

void TGridScrollBars::ShowInfo(TScrollBarKind Kind) {
  QScrollBar* bar = Bar(Kind);
  // A bar being dragged is left alone, so its thumb keeps following the pointer.
  if (bar->isSliderDown()) return;
  const TScrollInfo info = FGrid->GetScrollInfo(Kind);
  const int page = std::max(0, info.Page);
  // No signal of the bar fires while its values are set.
  const QSignalBlocker blocker(bar);
  // The bar's maximum is the top position at which the last page still fits: Min 0, Max 99 and
  // Page 10 give a range of 0 to 90 with a page step of 10.
  bar->setRange(info.Min, std::max(info.Min, info.Max - std::max(0, page - 1)));
  bar->setPageStep(std::max(1, page));
  bar->setSingleStep(1);
  bar->setValue(info.Pos);
}

void TGridScrollBars::Sync(bool HorzShown, bool VertShown) {
  const TPoint offset = FGrid->ClientAreaOffset();
  const int clientWidth = FGrid->GetClientWidth();
  const int clientHeight = FGrid->GetClientHeight();
  const int extent = ScrollBarExtent();
  FHorz->setGeometry(offset.X, offset.Y + clientHeight, clientWidth, extent);
  FVert->setGeometry(offset.X + clientWidth, offset.Y, extent, clientHeight);
  FCorner->setGeometry(offset.X + clientWidth, offset.Y + clientHeight, extent, extent);
  ShowInfo(sbHorizontal);
  ShowInfo(sbVertical);
  FHorz->setVisible(HorzShown);
  FVert->setVisible(VertShown);
  FCorner->setVisible(HorzShown && VertShown);
}
