/*
 * Holds the state that all controls share (bounds, visibility, enabling, colour, font, caption and
 * hint flag) and turns each change into a message sent through Perform. Perform hands the message
 * to FWindowProc when one is set, and otherwise to WndProc and then DefaultHandler. TWinControl
 * adds a Qt widget made on first demand by GetHandle, a list of child controls kept in step with
 * the widgets' parents, layout of the children by Realign, focus, timers and the routing of dialog
 * keys. TCustomControl paints through its canvas when its window handles WM_PAINT. Parent links
 * change only through InsertControl and RemoveControl.
 */
#include "platform/controls/Control.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/controls/ControlWidget.h"
#include "platform/controls/Form.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/PopupMenu.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/QtColor.h"
#include "platform/system/MulDiv.h"

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // Each change to the font passes through FontChanged, which stops the control following its
  // parent's font and sends CM_FONTCHANGED.
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // The handler is detached first so that no font change reaches FontChanged while the control is
  // being torn down.
  FFont->OnChange = nullptr;
  if (FParent != nullptr) FParent->RemoveControl(this);
}

intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  // Result starts at 0, so a message that no handler answers returns 0.
  TMessage message{Msg, WParam, LParam, 0};
  Perform(message);
  return message.Result;
}

void TControl::Perform(TMessage& Message) {
  // A window procedure that is set replaces WndProc entirely; it must call on to WndProc itself if
  // the default handling is still wanted.
  if (FWindowProc) {
    FWindowProc(Message);
  } else {
    WndProc(Message);
  }
}

void TControl::WndProc(TMessage& Message) { DefaultHandler(Message); }

void TControl::DefaultHandler(TMessage&) {}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // InsertControl and RemoveControl set FParent, so the link and the parent's list never disagree.
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The constraints apply first and negative sizes are clamped to zero afterwards.
  AWidth = FConstraints->ConstrainWidth(AWidth);
  AHeight = FConstraints->ConstrainHeight(AHeight);
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = std::max(0, AWidth);
  FHeight = std::max(0, AHeight);
  // WM_SIZE packs the height into the high bits and the low 16 bits of the width: 300 by 200 gives
  // (200 << 16) | 300 = 13107500. A move that keeps the size sends nothing.
  if (resized) Perform(WM_SIZE, 0, (static_cast<intptr_t>(FHeight) << 16) | (FWidth & 0xFFFF));
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  VisibleChanging();
  FVisible = Value;
  // Hiding or disabling first hands the focus on. HandFocusOn reads the field through a reference,
  // so if a handler frees the control or sets the value back during that step, the rest is
  // skipped.
  if (!Value && !HandFocusOn(FVisible)) return;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    // A parentless control's window is only ever hidden here; this code never shows it.
    if (self->FWidget != nullptr && (FParent != nullptr || !Value)) self->FWidget->setVisible(Value);
    self->ShowingChanged();
  }
  // Realign skips hidden controls, so showing or hiding one changes how its siblings are laid out.
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  if (!Value && !HandFocusOn(FEnabled)) return;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::HandFocusOn(const bool& Setting) {
  auto* self = dynamic_cast<TWinControl*>(this);
  if (self == nullptr) return true;
  // The guard notices if a handler run by PassFocusOn frees this control; no member is read after
  // that.
  const TComponentGuard alive(this);
  self->PassFocusOn();
  return alive.Exists() && !Setting;
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // An explicit colour ends the following of the parent's colour.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value && FParent != nullptr) {
    FColor = FParent->GetColor();
    Perform(CM_COLORCHANGED, 0, 0);
  }
}

void TControl::SetFont(TFont* Value) { FFont->Assign(Value); }

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value && FParent != nullptr) FFont->Assign(FParent->GetFont());
}

void TControl::FontChanged() {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::SetCaption(const AnsiString& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The menu announced its freeing through the FreeNotification registered in SetPopupMenu, so the
  // pointer is dropped here instead of being left dangling.
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Invalidate() {
  // A control without its own window redraws by marking its bounds in the parent's client area.
  if (FParent != nullptr) FParent->InvalidateRect(GetBoundsRect(), true);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // Handled stays false unless the handler sets it, and false lets the caller handle the wheel
  // itself.
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::ChangeScale(int M, int D) {
  if (M == D) return;
  // MulDiv scales each value; for example, a left of 10 with M 144 and D 96 becomes 15.
  SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FWidth, M, D), MulDiv(FHeight, M, D));
  // A font that follows the parent is left alone here. An explicit font is scaled but never goes
  // below size 1.
  if (!FParentFont) FFont->SetSize(std::max(1, MulDiv(FFont->GetSize(), M, D)));
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The order matters: the entered chain is left while the children are still attached, the
  // children are detached, and the widget that holds their widgets goes last.
  Destroying();
  LeaveEnteredChain();
  // Children that are owned elsewhere only lose their parent.
  while (!FControls.empty()) RemoveControl(FControls.back());
  ReleaseWidget();
}

void TWinControl::ReleaseWidget() {
  QWidget* widget = std::exchange(FWidget, nullptr);
  // FEventsUnderWay counts events that are still being delivered to the widget. With none under
  // way, the widget can be deleted at once.
  if (FEventsUnderWay == 0) {
    delete widget;  // NOLINT(cppcoreguidelines-owning-memory): the control owns its window
    return;
  }
  // A handler of an event to the window freed this control while Qt still holds the window: it
  // stays until the event is done, without the focus, out of sight and silent.
  QWidget* focus = QApplication::focusWidget();
  // Clearing the focus keeps Qt from leaving it on a widget that is about to be deleted.
  if (focus != nullptr && (focus == widget || widget->isAncestorOf(focus))) focus->clearFocus();
  widget->hide();
  widget->blockSignals(true);
  for (QObject* part : widget->findChildren<QObject*>()) part->blockSignals(true);
  // deleteLater deletes the widget once control is back in the event loop, after the event under
  // way has finished.
  widget->deleteLater();
}

QWidget* TWinControl::GetHandle() {
  if (FWidget == nullptr) {
    QWidget* parentWidget = FParent != nullptr ? FParent->GetHandle() : nullptr;
    // Making the parent's window makes its children's windows, this one among them.
    if (FWidget != nullptr) return FWidget;
    FWidget = CreateWidget();
    // Enabling is set before the widget joins a parent, so it is never briefly enabled in a
    // disabled window.
    FWidget->setEnabled(GetEnabled());
    if (parentWidget != nullptr) FWidget->setParent(parentWidget);
    ApplyGeometry();
    // Only child widgets take the visible flag here; a top-level widget stays hidden until it is
    // shown elsewhere.
    if (parentWidget != nullptr) FWidget->setVisible(GetVisible());
    CreateWnd();
    // Each windowed child gets its widget now, parented to this one.
    for (TControl* child : FControls) {
      if (auto* win = dynamic_cast<TWinControl*>(child)) win->GetHandle();
    }
  }
  return FWidget;
}

QWidget* TWinControl::CreateWidget() { return new TControlWidgetBridge(this); }

void TWinControl::ApplyGeometry() {
  if (FWidget == nullptr) return;
  if (FWidget->isWindow()) {
    // A window's place is its frame's, so that its title bar shows; the size is the client's.
    FWidget->move(FLeft, FTop);
    FWidget->resize(FWidth, FHeight);
  } else {
    // A child's bounds are relative to its parent's widget.
    FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
  }
}

TPoint TWinControl::ClientToScreen(const TPoint& P) {
  // The offset moves a point from client coordinates into widget coordinates before Qt maps it to
  // the screen.
  const TPoint offset = ClientAreaOffset();
  const QPoint global = GetHandle()->mapToGlobal(QPoint(P.X + offset.X, P.Y + offset.Y));
  return TPoint{global.x(), global.y()};
}

bool TWinControl::GetShowing() const {
  // A control is showing only if it and each parent are visible, and the top-level widget is
  // actually on screen.
  if (!GetVisible()) return false;
  if (FParent != nullptr) return FParent->GetShowing();
  return FWidget != nullptr && FWidget->isVisible();
}

void TWinControl::ShowingChanged() {
  const bool showing = GetShowing();
  // CM_SHOWINGCHANGED is sent only on a real change, but the children are always walked, since
  // their showing follows this control's.
  if (showing != FLastShowing) {
    FLastShowing = showing;
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
  for (TControl* child : FControls) {
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->ShowingChanged();
  }
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    // What was entered in the control's own tree was never entered in this one.
    win->FEnteredControl = nullptr;
    if (FWidget != nullptr) {
      QWidget* child = win->GetHandle();
      child->setParent(FWidget);
      win->ApplyGeometry();
      child->setVisible(win->GetVisible());
    }
    // The child's showing now depends on this control's, so it is worked out again.
    win->ShowingChanged();
  }
  // A child that follows the parent's font takes it on insertion.
  if (AControl->FParentFont) AControl->FFont->Assign(GetFont());
  Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  auto* win = dynamic_cast<TWinControl*>(AControl);
  // The entered chain is left before the child goes, so nothing in this tree still points into the
  // removed subtree.
  if (win != nullptr) win->LeaveEnteredChain();
  FControls.erase(it);
  AControl->FParent = nullptr;
  if (win != nullptr) {
    // In Qt a widget taken from its parent becomes a hidden top-level window.
    if (win->FWidget != nullptr) win->FWidget->setParent(nullptr);
    win->ShowingChanged();
  }
  Realign();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  ApplyGeometry();
}

void TWinControl::WindowBoundsChanged(int ALeft, int ATop, int AWidth, int AHeight) {
  // Not handed back to the window: a window system that places top-level windows by its own
  // rules would answer with another move, and so on without end.
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::Realign() {
  // Each pass takes its edge in list order and shrinks the rectangle that remains. For a client of
  // 400 by 300 with a top control 30 high, a bottom one 20 high and a left one 100 wide, the left
  // control is placed at (0, 30), 100 by 250, and alClient fills (100, 30) to (400, 280).
  TRect client = GetClientRect();
  auto place = [](TControl* c, int l, int t, int w, int h) { c->SetBounds(l, t, w, h); };
  for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      // Controls with alNone and hidden controls keep their bounds. Each alClient control gets the
      // same remaining rectangle.
      if (c->GetAlign() != pass || !c->GetVisible()) continue;
      switch (pass) {
        case alTop:
          place(c, client.Left, client.Top, client.Width(), c->GetHeight());
          client.Top += c->GetHeight();
          break;
        case alBottom:
          client.Bottom -= c->GetHeight();
          place(c, client.Left, client.Bottom, client.Width(), c->GetHeight());
          break;
        case alLeft:
          place(c, client.Left, client.Top, c->GetWidth(), client.Height());
          client.Left += c->GetWidth();
          break;
        case alRight:
          client.Right -= c->GetWidth();
          place(c, client.Right, client.Top, c->GetWidth(), client.Height());
          break;
        default: place(c, client.Left, client.Top, client.Width(), client.Height()); break;
      }
    }
  }
}

bool TWinControl::Focused() { return FWidget != nullptr && FWidget->hasFocus(); }

bool TWinControl::CanFocus() const {
  // A control can take the focus only if it and every parent are visible and enabled.
  for (const TControl* c = this; c != nullptr; c = c->GetParent()) {
    if (!c->GetVisible() || !c->GetEnabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (CanFocus()) GetHandle()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::Invalidate() {
  if (FWidget != nullptr) FWidget->update();
}

void TWinControl::InvalidateRect(const TRect& R, bool) {
  if (FWidget == nullptr || IsRectEmpty(R)) return;
  const TPoint offset = ClientAreaOffset();
  FWidget->update(R.Left + offset.X, R.Top + offset.Y, R.Width(), R.Height());
}

void TWinControl::Update() {
  // repaint draws at once, so it is skipped while redraw is off or the widget is not visible.
  if (FWidget != nullptr && FRedrawEnabled && FWidget->isVisible()) FWidget->repaint();
}

void TWinControl::SetTimer(uintptr_t Id, unsigned Milliseconds) {
  // Killing first lets an Id be reused: the old Qt timer stops and the new one takes its place.
  // GetHandle makes the widget if there is none yet.
  KillTimer(Id);
  FTimers[Id] = GetHandle()->startTimer(static_cast<int>(Milliseconds));
}

void TWinControl::KillTimer(uintptr_t Id) {
  auto it = FTimers.find(Id);
  if (it == FTimers.end()) return;
  // Without a widget, only the record is dropped.
  if (FWidget != nullptr) FWidget->killTimer(it->second);
  FTimers.erase(it);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETREDRAW:
      FRedrawEnabled = Message.WParam != 0;
      // Qt stops painting the widget while updates are disabled, which matches WM_SETREDRAW.
      if (FWidget != nullptr) FWidget->setUpdatesEnabled(FRedrawEnabled);
      break;
    case WM_SIZE:
      // The children are placed for the new size before OnResize runs, so the handler sees them in
      // their new places.
      Realign();
      Resize();
      break;
    case WM_PAINT: PaintWindow(); break;
    case WM_ERASEBKGND:
      // WParam is the painter of the paint under way: the client area takes the control's colour.
      if (auto* painter = reinterpret_cast<QPainter*>(Message.WParam)) {
        painter->fillRect(0, 0, GetClientWidth(), GetClientHeight(), ToQColor(GetColor()));
      }
      Message.Result = 1;
      break;
    case WM_CHAR: {
      char16_t key = static_cast<char16_t>(Message.WParam);
      KeyPress(key);
      // KeyPress may change the character or clear it, and the result goes back to the sender
      // through WParam.
      Message.WParam = key;
      break;
    }
    case CM_ENABLEDCHANGED:
      // A disabled window takes no mouse, keys or focus, and looks disabled.
      if (FWidget != nullptr) FWidget->setEnabled(GetEnabled());
      break;
    // A result of 1 means the key was taken as a dialog key.
    case CN_KEYDOWN: Message.Result = IsDialogKey(static_cast<uint16_t>(Message.WParam)) ? 1 : 0; break;
    case CM_ENTER: DoEnter(); break;
    case CM_EXIT: DoExit(); break;
    default: TControl::DefaultHandler(Message); break;
  }
}

bool TWinControl::IsDialogKey(uint16_t Key) {
  intptr_t wanted = 0;
  switch (Key) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_ESCAPE: wanted = DLGC_WANTALLKEYS; break;
    // Only Tab, the arrows, Enter and Escape can be dialog keys.
    default: return false;
  }
  // A control that claims the key keeps it. For example, a combo box answers WM_GETDLGCODE with
  // DLGC_WANTARROWS, so VK_DOWN stays in the box while VK_TAB goes on to the form.
  if (Perform(CM_WANTSPECIALKEY, Key, 0) != 0 || (Perform(WM_GETDLGCODE, 0, 0) & wanted) != 0) return false;
  // A key posted to the form itself is the form's to take too.
  TForm* form = GetParentForm(static_cast<TControl*>(this));
  // The form's CM_DIALOGKEY answer decides; with no form, the key is not a dialog key.
  return form != nullptr && form->Perform(CM_DIALOGKEY, Key, 0) != 0;
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::ChangeScale(int M, int D) {
  TControl::ChangeScale(M, D);
  // The children are scaled after the parent, and their positions, which are relative to the
  // parent, scale with it.
  for (TControl* child : FControls) child->ChangeScale(M, D);
}

// ---------------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow() {
  // The bridge binds the canvas to the widget's painter around this call.
  FCanvas->GetFont()->Assign(GetFont());
  Paint();
}
