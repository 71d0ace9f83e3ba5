#include "platform/controls/HintWindow.h"

#include <algorithm>

#include "platform/controls/ControlWidget.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"

namespace {

constexpr int kTextPadding = 2;
constexpr uint32_t kHintTextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;

}  // namespace

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  GetFont()->SetColor(clInfoText);
  SetVisible(false);
}

QWidget* THintWindow::CreateWidget() {
  auto* widget = MakeOwned<TControlWidgetBridge>(this);
  widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  // The mouse reaches what lies under the hint, which therefore never takes it from the control.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setFocusPolicy(Qt::NoFocus);
  return widget;
}

void THintWindow::SetBorderWidth(int Value) {
  FBorderWidth = std::max(0, Value);
  Invalidate();
}

void THintWindow::ActivateHint(const TRect& Rect, const AnsiString& AHint) {
  SetCaption(AHint);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  SetVisible(true);
  // A hint window stays above the other windows by its kind.
  GetHandle()->show();
  Invalidate();
}

void THintWindow::ReleaseHandle() { SetVisible(false); }

TRect THintWindow::CalcHintRect(int MaxWidth, const AnsiString& AHint, void*) {
  TRect text = Rect(0, 0, std::max(1, MaxWidth), 0);
  DrawText(GetCanvas(), AHint, text, kHintTextFlags | DT_CALCRECT);
  return Rect(0, 0, text.Right + 2 * (FBorderWidth + kTextPadding) + 2, text.Bottom + 2 * FBorderWidth + kTextPadding);
}

void THintWindow::WndProc(TMessage& Message) {
  if (Message.Msg == WM_NCPAINT) {
    if (GetCanvas()->HandleAllocated()) NCPaint(GetCanvas());
    return;
  }
  if (Message.Msg == WM_ERASEBKGND) {
    // The frame's painting has filled the whole window, the client area too: erasing it again
    // would wipe what the frame drew along the client area's edges.
    Message.Result = 1;
    return;
  }
  TCustomControl::WndProc(Message);
}

void THintWindow::NCPaint(TCanvas* DC) {
  DC->GetBrush()->SetColor(GetColor());
  DC->FillRect(Rect(0, 0, GetWidth(), GetHeight()));
  DC->GetBrush()->SetColor(clWindowFrame);
  DC->FrameRect(Rect(0, 0, GetWidth(), GetHeight()));
}

void THintWindow::Paint() {
  TCanvas* canvas = GetCanvas();
  TRect r = GetClientRect();
  r.Left += kTextPadding;
  canvas->GetFont()->SetColor(clInfoText);
  canvas->GetBrush()->SetColor(GetColor());
  DrawText(canvas, GetCaption(), r, kHintTextFlags);
}
