#pragma once
// Controls: TControl is anything on a form; TWinControl has a window of its own (a Qt widget made
// on first need) and children; TCustomControl adds a canvas to paint itself on.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/controls/Messages.h"
#include "platform/controls/MouseState.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Geometry.h"
#include "platform/system/Set.h"

class QWidget;
class TFont;
class TCanvas;
class TWinControl;
class TPopupMenu;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateFlag, uint8_t>;
// The modifier keys held now, as the window system knows them.
TShiftState KeyboardShiftState();
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// The frame of a window; controls use the first two.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
// Dragging and docking settings and mouse cursors are kept as settings only: nothing here drags,
// docks or changes the pointer's shape.
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  AnsiString ClassName() const override { return "TControl"; }

  // Sends a message to the control now; its WindowProc (by default WndProc) answers it.
  intptr_t Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam);
  // The same with a message the caller reads back afterwards (a handler may change WParam).
  void Perform(TMessage& Message);
  virtual void WndProc(TMessage& Message);
  // The handler messages reach first: another object may put its own handler in front and pass
  // on to the saved one. Empty means WndProc.
  using TWndMethod = std::function<void(TMessage& Message)>;
  TWndMethod GetWindowProc() const { return FWindowProc; }
  void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }

  TWinControl* GetParent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int GetLeft() const { return FLeft; }
  int GetTop() const { return FTop; }
  int GetWidth() const { return FWidth; }
  int GetHeight() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect GetBoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  // Where the client area starts inside the control (a frame may surround it).
  virtual TPoint ClientAreaOffset() const { return TPoint{}; }
  virtual int GetClientWidth() const { return FWidth; }
  virtual int GetClientHeight() const { return FHeight; }
  TRect GetClientRect() const { return Rect(0, 0, GetClientWidth(), GetClientHeight()); }
  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign Value);

  // A window control that has the keyboard focus, or holds the control that has it, hands it on
  // as it hides or is disabled: to the next control in tab order that takes it, or to the form.
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // The hint text; a "|" divides the short hint shown over the control from a longer one.
  const AnsiString& GetHint() const { return FHint; }
  void SetHint(const AnsiString& Value) { FHint = Value; }
  TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  const AnsiString& GetCaption() const { return FCaption; }
  void SetCaption(const AnsiString& Value);
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  TDragMode GetDragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TCursor GetDragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TDragKind GetDragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TSizeConstraints* GetConstraints() const { return FConstraints.get(); }

  virtual void Invalidate();
  virtual void Update() {}
  virtual void Repaint();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TContextPopupEvent OnContextPopup;

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void Resize();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // Called before the visibility changes.
  virtual void VisibleChanging() {}
  virtual void ChangeScale(int M, int D);
  // What happens to a message no handler took.
  virtual void DefaultHandler(TMessage& Message);
  virtual void FontChanged();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) { WndProc(Message); }
  // A window control that can no longer take the focus (Setting, its visible or enabled flag, was
  // just cleared) hands the focus on. False when a handler on the way freed the control or set
  // Setting again: the change goes no further.
  bool HandFocusOn(const bool& Setting);

  TWinControl* FParent = nullptr;
  // Whether a left release fires Click and a double click fires DblClick; controls that decide
  // themselves what a click means (grids) clear it.
  bool FClickEvents = true;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;

 private:
  friend class TWinControl;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = false;
  bool FShowHint = false;
  AnsiString FHint;
  AnsiString FCaption;
  TPopupMenu* FPopupMenu = nullptr;
  TAlign FAlign = alNone;
  TWndMethod FWindowProc;
  TCursor FCursor = crDefault;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  std::unique_ptr<TSizeConstraints> FConstraints = std::make_unique<TSizeConstraints>();
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  AnsiString ClassName() const override { return "TWinControl"; }

  // The control's window, made (with its parents' windows) on first need.
  QWidget* GetHandle();
  bool HandleAllocated() const { return FWidget != nullptr; }
  // Visible, and every parent too; a control without a parent shows when its window is shown.
  bool GetShowing() const;
  // A point of the client area in screen coordinates.
  TPoint ClientToScreen(const TPoint& P);

  int GetControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* GetControls(int Index) const { return FControls.at(Index); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // The place among the parent's children that Tab walks; until one is set, the order the
  // children were put on the parent.
  int GetTabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  // Every window control inside this one in tab order, each before the controls it holds.
  std::vector<TWinControl*> GetTabOrderList() const;
  // The control after (or before) CurControl in tab order, going round, that can take the
  // focus: a tab stop when CheckTabStop, a child of this control when CheckParent. Null when
  // none is found; a CurControl outside the list starts from the end (the start going back).
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  // Gives the focus to the next control in tab order, as Tab does.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Hides the control as the window system hides a window: the keyboard focus, when it is inside,
  // stays there (a grid's editor scrolled out of view keeps what is typed into it).
  void HideKeepingFocus();
  // Whether a control is being hidden that way now: its form does not move the focus on.
  static bool HidingKeepsFocus();
  virtual bool Focused();
  virtual void SetFocus();
  // Whether Control is this control or lies inside it.
  bool ContainsControl(const TControl* Control) const;
  // Visible and enabled, and every parent too.
  virtual bool CanFocus() const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Invalidate() override;
  void Update() override;
  // Marks part of the window for repainting.
  void InvalidateRect(const TRect& R, bool Erase);
  // Whether the window paints at all (WM_SETREDRAW).
  bool GetRedrawEnabled() const { return FRedrawEnabled; }
  // Lays out the children that are aligned to the edges or the client area.
  void Realign();
  // Kept as settings: painting is always buffered by Qt, and the frame is drawn as the control's
  // own painting decides.
  bool GetDoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
  bool GetCtl3D() const { return FCtl3D; }
  // A change is told with CM_CTL3DCHANGED.
  void SetCtl3D(bool Value);
  // Paints the whole control, frame included, onto the canvas with its top-left corner at (X, Y).
  void PaintTo(TCanvas* ACanvas, int X, int Y);

  // Window timers: WM_TIMER with the identifier in WParam.
  void SetTimer(uintptr_t Id, unsigned Milliseconds);
  void KillTimer(uintptr_t Id);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  // Makes the widget: the default is a plain window that routes its events into messages.
  // Whatever it makes, the window follows the control's enabled state.
  virtual QWidget* CreateWidget();
  virtual void CreateWnd() {}
  void DefaultHandler(TMessage& Message) override;
  virtual void PaintWindow() {}
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  void ChangeScale(int M, int D) override;

 private:
  friend class TControl;
  friend class TControlWidgetBridge;
  friend class TControlInput;
  friend class TControlDelivery;
  void ShowingChanged();
  void ApplyGeometry();
  // The window system moved or sized the window: the control takes the bounds it reports.
  void WindowBoundsChanged(int ALeft, int ATop, int AWidth, int AHeight);
  // Tab, an arrow, Enter or Esc that the control does not want for itself goes to its form,
  // which may take it (Tab moves the focus); true when the form took it.
  bool IsDialogKey(uint16_t Key);
  // The keyboard focus reached this control's window: CM_EXIT goes to every control from the one
  // entered last up to (not including) the closest parent it shares with this one, then CM_ENTER
  // down from there to this one. False when an exit or enter handler moved the focus on
  // meanwhile: the rest of the way belongs to that move.
  bool FocusArrived();
  // This control leaves its parent: a chain of entered controls that reached into it now ends at
  // the parent.
  void LeaveEnteredChain();
  // The keyboard focus is inside this control, which can no longer take it: it moves on to the
  // next control of the form in tab order that takes it, or, when none does, leaves every control
  // for the form itself; the controls left hear CM_EXIT either way.
  void PassFocusOn();
  // Deletes the window of a control being freed: now, or once Qt has finished delivering the
  // events under way to it.
  void ReleaseWidget();
  QWidget* FWidget = nullptr;
  // Events Qt is delivering to the window now.
  int FEventsUnderWay = 0;
  // Kept by a control without a parent: the innermost control of its tree entered last.
  TWinControl* FEnteredControl = nullptr;
  std::vector<TControl*> FControls;
  std::map<uintptr_t, int> FTimers;
  bool FTabStop = false;
  int FTabOrder = -1;
  bool FRedrawEnabled = true;
  bool FLastShowing = false;
  bool FKeepingFocus = false;
  // The wheel's angle delta received and not yet a whole notch.
  int FWheelDelta = 0;
  bool FDoubleBuffered = false;
  bool FCtl3D = true;
};

// A window control that paints itself on its canvas.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  AnsiString ClassName() const override { return "TCustomControl"; }
  TCanvas* GetCanvas() const { return FCanvas.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow() override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
};
