#include "platform/controls/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "platform/controls/Application.h"
#include "platform/controls/ControlWidget.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/QtText.h"

namespace {

// How long a form shown to be painted at once waits for the window system to put it on the
// screen, and how often it looks.
constexpr qint64 kScreenWaitMilliseconds = 500;
constexpr unsigned long kScreenWaitStep = 5;

// The window of a form: the window system's close button goes through the form's Close.
class TFormWidget : public TControlWidgetBridge {
 public:
  explicit TFormWidget(TForm* AForm) : TControlWidgetBridge(AForm), FForm(AForm) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void closeEvent(QCloseEvent* Event) override {
    Event->ignore();
    RunGuarded([this] { FForm->Close(); });
  }
  // Keyboard focus moves between the form's controls with Tab, as in any dialog: the window's
  // own handling, not the one the bridge gives a control. A control hidden while it keeps the
  // focus keeps it.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  bool focusNextPrevChild(bool Next) override {
    return !TWinControl::HidingKeepsFocus() && QWidget::focusNextPrevChild(Next);
  }
  void keyPressEvent(QKeyEvent* Event) override { QWidget::keyPressEvent(Event); }
  // NOLINTEND(bugprone-parent-virtual-call)

 private:
  TForm* FForm;
};

Qt::WindowFlags FlagsOf(TFormBorderStyle Style) {
  switch (Style) {
    case bsNone: return Qt::Window | Qt::FramelessWindowHint;
    case bsDialog:
    case bsSingle: return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
    case bsToolWindow:
    case bsSizeToolWin: return Qt::Tool;
    default: return Qt::Window;
  }
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetColor(clBtnFace);
}

TForm::~TForm() = default;

QWidget* TForm::CreateWidget() {
  auto* widget = MakeOwned<TFormWidget>(this);
  widget->setWindowFlags(FlagsOf(FBorderStyle));
  widget->setWindowTitle(ToQt(GetCaption()));
  return widget;
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  if (HandleAllocated()) GetHandle()->setWindowFlags(FlagsOf(Value));
}

void TForm::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      if (HandleAllocated()) GetHandle()->setWindowTitle(ToQt(GetCaption()));
      break;
    case CM_DIALOGKEY:
      // Tab that no control wants moves the focus on in tab order; Shift+Tab moves it back.
      if (Message.WParam == VK_TAB) {
        SelectNext(GetActiveControl(), !KeyboardShiftState().Contains(ssShift), true);
        Message.Result = 1;
      }
      break;
    case CM_VISIBLECHANGED:
      // A top-level window shows only when asked; hiding is done by the control itself.
      if (Message.WParam != 0) {
        if (FPosition == poScreenCenter) CenterOnScreen();
        GetHandle()->show();
      }
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}

void TForm::CenterOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  SetBounds(area.x() + (area.width() - GetWidth()) / 2, area.y() + (area.height() - GetHeight()) / 2, GetWidth(),
            GetHeight());
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TForm::ShowPainted() {
  Show();
  QWidget* widget = GetHandle();
  const QWindow* window = widget->windowHandle();
  QElapsedTimer waited;
  waited.start();
  while (window != nullptr && !window->isExposed() && waited.elapsed() < kScreenWaitMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(kScreenWaitStep);
  }
  widget->repaint();
  // What was painted goes to the window system now, not when the program next lets messages run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm::Close() {
  // The focused control, and the controls it sits in (an editor in its grid), may hold a drag or
  // an open editor that has a say in closing.
  for (TWinControl* c = GetActiveControl(); c != nullptr && c != this; c = c->GetParent()) {
    c->Perform(CM_CANCELMODE, 0, 0);
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  Hide();
  if (FModalResult == mrNone) FModalResult = mrCancel;
  if (FModalLoop != nullptr) FModalLoop->quit();
  if (Application != nullptr && Application->GetMainForm() == this) Application->Terminate();
}

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (Value != mrNone && FModalLoop != nullptr) Close();
}

int TForm::ShowModal() {
  FModalResult = mrNone;
  QWidget* widget = GetHandle();
  widget->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  FModalLoop = &loop;
  Show();
  if (GetVisible()) loop.exec();
  FModalLoop = nullptr;
  widget->setWindowModality(Qt::NonModal);
  return FModalResult;
}

TForm* GetParentForm(const TControl* Control) {
  for (TWinControl* parent = Control != nullptr ? Control->GetParent() : nullptr; parent != nullptr;
       parent = parent->GetParent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) return form;
  }
  return nullptr;
}

// ---------------------------------------------------------------- focus inside the form

namespace {

// The innermost control of the tree whose window is Widget or holds it.
TWinControl* ControlHolding(TWinControl* Root, QWidget* Widget) {
  if (!Root->HandleAllocated() || !Root->GetHandle()->isAncestorOf(Widget)) {
    if (!Root->HandleAllocated() || Root->GetHandle() != Widget) return nullptr;
  }
  for (int i = 0; i < Root->GetControlCount(); ++i) {
    if (auto* child = dynamic_cast<TWinControl*>(Root->GetControls(i))) {
      if (TWinControl* inner = ControlHolding(child, Widget)) return inner;
    }
  }
  return Root;
}

}  // namespace

TForm* GetParentForm(TControl* Control) {
  for (TControl* c = Control; c != nullptr; c = c->GetParent()) {
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  }
  return nullptr;
}

bool FocusIsWithin(TWinControl* Control) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || !Control->HandleAllocated()) return false;
  QWidget* window = Control->GetHandle();
  return focus == window || window->isAncestorOf(focus);
}

TWinControl* TForm::GetActiveControl() const {
  // The form's own focus child: it stays the active control while another window is active.
  QWidget* focus = HandleAllocated() ? const_cast<TForm*>(this)->GetHandle()->focusWidget() : nullptr;
  if (focus == nullptr) return nullptr;
  TWinControl* holder = ControlHolding(const_cast<TForm*>(this), focus);
  return holder == this ? nullptr : holder;
}

void TForm::FocusControl(TWinControl* Control) {
  // The window itself takes the focus: a control's SetFocus may come back here.
  if (Control != nullptr && Control->CanFocus()) Control->GetHandle()->setFocus(Qt::OtherFocusReason);
}
