// The application's hints: which control the mouse rests on, the pause before its hint shows,
// the control's say in what shows (CM_HINTSHOW), and the ways the hint goes away again.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <climits>

#include "platform/controls/Application.h"
#include "platform/controls/HintWindow.h"

namespace {

// A hint shows below the pointer, clear of the cursor's shape.
constexpr int kCursorHeight = 20;

// The short hint: the text before a "|".
AnsiString ShortHint(const AnsiString& Hint) { return Hint.substr(0, Hint.find('|')); }

// The control whose hint the mouse over Control asks for: Control or the nearest parent that
// shows hints.
TWinControl* HintControlOf(TWinControl* Control) {
  TWinControl* c = Control;
  while (c != nullptr && !c->GetShowHint()) c = c->GetParent();
  return c;
}

TRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Rect(0, 0, INT_MAX / 2, INT_MAX / 2);
  const QRect r = screen->geometry();
  return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Moves the window rectangle back onto the screen where it would stick out.
TRect KeptOnScreen(TRect R) {
  const TRect screen = ScreenArea();
  if (R.Right > screen.Right) OffsetRect(R, screen.Right - R.Right, 0);
  if (R.Bottom > screen.Bottom) OffsetRect(R, 0, screen.Bottom - R.Bottom);
  if (R.Left < screen.Left) OffsetRect(R, screen.Left - R.Left, 0);
  if (R.Top < screen.Top) OffsetRect(R, 0, screen.Top - R.Top);
  return R;
}

}  // namespace

void TApplication::SetShowHint(bool Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

void TApplication::SetHintControl(TWinControl* Control) {
  if (FHintControl != nullptr) FHintControl->RemoveFreeNotification(this);
  FHintControl = Control;
  if (Control != nullptr) Control->FreeNotification(this);
}

bool TApplication::HintShowing() const { return FHintWindow != nullptr && FHintWindow->GetVisible(); }

void TApplication::HintMouseMessage(TWinControl* Control, TPoint ClientPos) {
  TWinControl* target = FShowHint ? HintControlOf(Control) : nullptr;
  if (target == nullptr) {
    CancelHint();
    return;
  }
  FHintCursorPos = Control->ClientToScreen(ClientPos);
  // Once the control has answered, its hint stays (or stays away, once hidden) while the mouse
  // keeps within the hint's cursor rectangle.
  if (target == FHintControl && FHintAnswered) {
    const TPoint origin = target->ClientToScreen(TPoint{});
    if (PtInRect(FHintCursorRect, TPoint{FHintCursorPos.X - origin.X, FHintCursorPos.Y - origin.Y})) return;
  }
  // Until then every move starts the pause again: the hint shows where the mouse rests.
  const bool wasShowing = HintShowing();
  CancelHint();
  SetHintControl(target);
  FHintTimer->start(wasShowing ? FHintShortPause : FHintPause);
}

void TApplication::HintMouseLeave(TWinControl* Control) {
  if (FHintControl != nullptr && HintControlOf(Control) == FHintControl) CancelHint();
}

void TApplication::ActivateHint(TPoint CursorPos) {
  FHintTimer->stop();
  TWinControl* control = FHintControl;
  if (control == nullptr || !FShowHint) return;
  const TPoint origin = control->ClientToScreen(TPoint{});
  THintInfo info;
  info.HintControl = control;
  info.HintWindowClass = FHintWindowClass;
  info.HintPos = TPoint{CursorPos.X, CursorPos.Y + kCursorHeight};
  info.HintMaxWidth = ScreenArea().Width();
  info.HintColor = FHintColor;
  info.CursorRect = control->GetClientRect();
  info.CursorPos = TPoint{CursorPos.X - origin.X, CursorPos.Y - origin.Y};
  info.HideTimeout = FHintHidePause;
  info.HintStr = ShortHint(control->GetHint());
  const bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) == 0;
  // The control may have gone while it answered.
  if (FHintControl != control) return;
  FHintAnswered = true;
  FHintCursorRect = info.CursorRect;
  if (!canShow || info.HintStr.empty()) {
    HideHint();
    return;
  }
  THintWindow* window = HintWindowOf(info.HintWindowClass != nullptr ? info.HintWindowClass : FHintWindowClass);
  TRect bounds = window->CalcHintRect(info.HintMaxWidth, info.HintStr, nullptr);
  OffsetRect(bounds, info.HintPos.X, info.HintPos.Y);
  window->SetColor(info.HintColor);
  window->ActivateHint(KeptOnScreen(bounds), info.HintStr);
  // A time-out of the largest integer keeps the hint until the mouse leaves.
  if (info.HideTimeout > 0 && info.HideTimeout < INT_MAX) FHideTimer->start(info.HideTimeout);
}

void TApplication::CancelHint() {
  if (FHintTimer) FHintTimer->stop();
  HideHint();
  SetHintControl(nullptr);
  FHintAnswered = false;
}

void TApplication::HideHint() {
  if (FHideTimer) FHideTimer->stop();
  if (FHintWindow != nullptr) FHintWindow->ReleaseHandle();
}

THintWindow* TApplication::HintWindowOf(THintWindowClass Class) {
  if (FHintWindow == nullptr || FHintWindowMadeBy != Class) {
    FHintWindow.reset(Class(nullptr));
    FHintWindowMadeBy = Class;
  }
  return FHintWindow.get();
}
