#include "grid/core/view/TabrixHintWindow.h"

#include <iterator>
#include <vector>

#include "grid/core/TabrixUtils.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"

namespace {

// The box sits 15 pixels in from the window's top-left corner, where the pointer starts.
constexpr int kCommentBorder = 15;
constexpr uint32_t kCommentTextFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
// The window's size and the box's lines within it.
constexpr int kCommentWindowWidth = 159;
constexpr int kCommentWindowHeight = 101;
constexpr int kBoxLeft = kCommentBorder;
constexpr int kBoxTop = kCommentBorder;
constexpr int kBoxRight = 143;
constexpr int kBoxBottom = 89;
// The shadow's lines start this far past the box's left and top lines.
constexpr int kShadowOffset = 3;
// The pointer: a filled tip at the window's left edge, and a line from beside it to the box.
constexpr TPoint kPointerTip[] = {{0, 27}, {2, 21}, {6, 26}};
constexpr TPoint kPointerLineStart = {5, 22};

}  // namespace

TTabrixHintWindow::TTabrixHintWindow(TComponent* AOwner) : THintWindow(AOwner) {
  SetBorderWidth(kCommentBorder);
  SetAnimate(false);
}

TRect TTabrixHintWindow::CalcCommentRect() { return Rect(0, 0, kCommentWindowWidth, kCommentWindowHeight); }

void TTabrixHintWindow::Paint() {
  TCanvas* canvas = GetCanvas();
  TRect r = GetClientRect();
  r.Left += 2;
  canvas->GetFont()->SetColor(clInfoText);
  // The frame has filled the box; the letters alone go on it, leaving the box's lines whole.
  canvas->GetBrush()->SetStyle(bsClear);
  DrawTextWide(canvas, AnsiToWide(GetCaption()), r, kCommentTextFlags);
}

void TTabrixHintWindow::NCPaint(TCanvas* DC) {
  // Outside the box the window shows what a transparent window would: the grid's window colour.
  DC->GetBrush()->SetColor(clWindow);
  DC->FillRect(Rect(0, 0, GetWidth(), GetHeight()));
  DC->GetBrush()->SetColor(GetColor());
  DC->FillRect(Rect(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom));
  PaintCommentFrame(DC);
}

void TTabrixHintWindow::PaintCommentFrame(TCanvas* DC) {
  auto line = [DC](int x1, int y1, int x2, int y2) {
    DC->MoveTo(x1, y1);
    DC->LineTo(x2, y2);
  };
  // The pointer's tip is filled black; the brush is left as it was found for what comes after.
  const TColor boxColor = DC->GetBrush()->GetColor();
  DC->GetBrush()->SetColor(clBlack);
  DC->Polygon(std::vector<TPoint>(std::begin(kPointerTip), std::end(kPointerTip)));
  DC->GetBrush()->SetColor(boxColor);
  line(kPointerLineStart.X, kPointerLineStart.Y, kBoxLeft, kBoxTop);
  line(kBoxLeft, kBoxTop, kBoxLeft, kBoxBottom);
  line(kBoxLeft, kBoxTop, kBoxRight, kBoxTop);
  line(kBoxLeft, kBoxBottom, kBoxRight, kBoxBottom);
  line(kBoxRight, kBoxTop, kBoxRight, kBoxBottom + 1);
  // The shadow, two lines below the box and two right of it.
  for (int i = 1; i <= 2; ++i) {
    line(kBoxLeft + kShadowOffset, kBoxBottom + i, kBoxRight + kShadowOffset, kBoxBottom + i);
  }
  for (int i = 1; i <= 2; ++i) line(kBoxRight + i, kBoxTop + kShadowOffset, kBoxRight + i, kBoxBottom + 1);
}
