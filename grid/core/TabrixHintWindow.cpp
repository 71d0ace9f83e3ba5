#include "grid/core/TabrixHintWindow.h"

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

}  // namespace

TTabrixHintWindow::TTabrixHintWindow(TComponent* AOwner) : THintWindow(AOwner) {
  SetBorderWidth(kCommentBorder);
  SetAnimate(false);
}

TRect TTabrixHintWindow::CalcCommentRect() { return Rect(0, 0, 159, 101); }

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
  DC->FillRect(Rect(kCommentBorder, kCommentBorder, 143, 89));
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
  DC->Polygon({TPoint{0, 27}, TPoint{2, 21}, TPoint{6, 26}});
  DC->GetBrush()->SetColor(boxColor);
  line(5, 22, 15, 15);
  line(15, 15, 15, 89);
  line(15, 15, 143, 15);
  line(15, 89, 143, 89);
  line(143, 15, 143, 90);
  line(18, 90, 146, 90);
  line(18, 91, 146, 91);
  line(144, 18, 144, 90);
  line(145, 18, 145, 90);
}
