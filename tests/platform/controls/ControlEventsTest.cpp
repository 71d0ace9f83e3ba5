// What the window system reports reaches every control as the class library's events, and an
// exception raised by a handler is shown by the application object while the program goes on.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/RichEdit.h"
#include "platform/graphics/Canvas.h"
#include "support/FocusedInput.h"
#include "support/Hover.h"
#include "support/Popups.h"
#include "support/Waiting.h"

namespace {

// A form shown and active, with the message boxes the application shows written down.
class ShownFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each message box's text goes into Shown in order and is answered IDOK at once, so the tests
    // can count what the application showed.
    MessageBoxHook = [this](const AnsiString& Text, const AnsiString&, uint32_t) {
      Shown.push_back(Text);
      return IDOK;
    };
    Form.SetBounds(0, 0, 400, 300);
  }
  // The hook captures this, so it is cleared before the fixture is gone.
  void TearDown() override { MessageBoxHook = nullptr; }

  template <class T>
  T* Add(int Top) {
    // Every control is 150 by 30 at left 10, with only the top given.
    auto* control = MakeOwned<T>(&Form);
    control->SetParent(&Form);
    control->SetBounds(10, Top, 150, 30);
    return control;
  }
  void ShowForm() { ShowActiveForm(Form); }
  static void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { KeyToFocus(K, Modifiers); }

  // Declared before Form, so the application object is built first and destroyed last.
  TApplication App;
  TForm Form{nullptr};
  std::vector<AnsiString> Shown;
};

// ---------------------------------------------------------------- standard controls' events

using StandardControlEventsTest = ShownFormTest;

TEST_F(StandardControlEventsTest, FocusMovesFireExitThenEnter) {
  auto* edit = Add<TEdit>(10);
  auto* memo = Add<TMemo>(50);
  auto* box = Add<TCheckBox>(90);
  auto* button = Add<TButton>(130);
  std::vector<AnsiString> log;
  // Name is captured by value because the handlers outlive each call of watch.
  auto watch = [&](TWinControl* Control, const AnsiString& Name) {
    Control->OnEnter = [&log, Name](TObject*) { log.push_back("enter " + Name); };
    Control->OnExit = [&log, Name](TObject*) { log.push_back("exit " + Name); };
  };
  watch(edit, "edit");
  watch(memo, "memo");
  watch(box, "box");
  watch(button, "button");
  ShowForm();
  edit->SetFocus();
  // The two Tabs go from the edit to the memo and then to the box. SetFocus moves to the button,
  // and Shift+Tab goes back to the box. Each move logs the exit before the enter.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  button->SetFocus();
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(log, (std::vector<AnsiString>{"enter edit", "exit edit", "enter memo", "exit memo", "enter box", "exit box",
                                          "enter button", "exit button", "enter box"}));
  EXPECT_TRUE(box->Focused());
}

// A control of its own that takes the focus and may hold other controls.
class TFocusableBox : public TCustomControl {
 public:
  // The tab stop makes the box a place the focus can go, not only a container.
  explicit TFocusableBox(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
};

TEST_F(StandardControlEventsTest, FocusLeavesAndEntersEveryControlAlongTheParentChain) {
  auto* frame = Add<TGroupBox>(10);
  // Add's 30-pixel height is replaced here so that the frame can hold its children.
  frame->SetBounds(10, 10, 300, 150);
  auto* first = MakeOwned<TEdit>(&Form);
  auto* second = MakeOwned<TEdit>(&Form);
  auto* box = MakeOwned<TFocusableBox>(&Form);
  auto* inBox = MakeOwned<TEdit>(&Form);
  // The children are made with the form, while SetParent places them inside the frame or the box.
  first->SetParent(frame);
  first->SetBounds(10, 20, 100, 24);
  second->SetParent(frame);
  second->SetBounds(10, 60, 100, 24);
  box->SetParent(frame);
  box->SetBounds(150, 20, 120, 100);
  inBox->SetParent(box);
  inBox->SetBounds(5, 5, 100, 24);
  auto* outside = Add<TButton>(200);
  std::vector<AnsiString> log;
  auto watch = [&](TWinControl* Control, const AnsiString& Name) {
    Control->OnEnter = [&log, Name](TObject*) { log.push_back("enter " + Name); };
    Control->OnExit = [&log, Name](TObject*) { log.push_back("exit " + Name); };
  };
  watch(frame, "frame");
  watch(first, "first");
  watch(second, "second");
  watch(box, "box");
  watch(inBox, "inBox");
  watch(outside, "outside");
  ShowForm();
  outside->SetFocus();
  QApplication::processEvents();
  // Each row gives where the focus goes next and exactly the events expected for that move, in
  // order.
  const struct {
    TWinControl* To;
    std::vector<AnsiString> Heard;
  } moves[] = {
      {first, {"exit outside", "enter frame", "enter first"}},
      {second, {"exit first", "enter second"}},
      {box, {"exit second", "enter box"}},
      // Into a control's own child and back: the control is neither left nor entered.
      {inBox, {"enter inBox"}},
      {box, {"exit inBox"}},
      {inBox, {"enter inBox"}},
      {outside, {"exit inBox", "exit box", "exit frame", "enter outside"}},
  };
  // The step number in the failure message tells which move failed.
  int step = 0;
  for (const auto& move : moves) {
    log.clear();
    move.To->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(log, move.Heard) << "move " << step++;
  }
}

// A rich edit that writes down the focus messages it hears.
class TFocusLoggingRichEdit : public TRichEdit {
 public:
  explicit TFocusLoggingRichEdit(TComponent* AOwner) : TRichEdit(AOwner) {}
  // Stays null until the test sets it, so focus messages that come earlier are not logged.
  std::vector<AnsiString>* Log = nullptr;

 protected:
  // The message is recorded before the base class handles it, so it comes before the enter or exit
  // that it leads to.
  void WndProc(TMessage& Message) override {
    if (Log != nullptr && Message.Msg == WM_SETFOCUS) Log->push_back("WM_SETFOCUS");
    if (Log != nullptr && Message.Msg == WM_KILLFOCUS) Log->push_back("WM_KILLFOCUS");
    TRichEdit::WndProc(Message);
  }
};

TEST_F(StandardControlEventsTest, AControlsOwnMenuLeavesItTheFocusWhileItShows) {
  auto* edit = Add<TFocusLoggingRichEdit>(10);
  auto* other = Add<TEdit>(60);
  auto* menu = MakeOwned<TPopupMenu>(&Form);
  auto* item = MakeOwned<TMenuItem>(menu);
  item->SetCaption("Select All");
  std::vector<AnsiString> log;
  // What the edit heard up to the item's click: the offscreen platform may take the activation
  // from the form once the popup is gone, which a desktop's window manager does not.
  std::vector<AnsiString> untilClick;
  item->OnClick = [&](TObject*) {
    log.push_back("click, focused " + AnsiString(edit->Focused() ? "yes" : "no"));
    // A copy of the log at the moment of the click, since the log goes on growing afterwards.
    untilClick = log;
  };
  menu->GetItems()->Add(item);
  edit->SetPopupMenu(menu);
  edit->OnEnter = [&](TObject*) { log.push_back("enter"); };
  edit->OnExit = [&](TObject*) { log.push_back("exit"); };
  edit->Log = &log;
  ShowForm();
  // The same round runs twice: the item is chosen first by mouse and then by keyboard.
  for (const bool byMouse : {true, false}) {
    SCOPED_TRACE(byMouse ? "chosen by mouse" : "chosen by key");
    edit->SetFocus();
    QApplication::processEvents();
    // Cleared after the focus is set, so the log holds only the menu round.
    log.clear();
    // Plays the user: it polls every 10 ms for a visible QMenu and stops once it finds one and
    // chooses the item. The wait below watches for that stop.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* shown = qobject_cast<QMenu*>(window);
        if (shown == nullptr || !shown->isVisible()) continue;
        user.stop();
        log.push_back("menu up, focused " + AnsiString(edit->Focused() ? "yes" : "no"));
        if (byMouse) {
          QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier,
                            shown->actionGeometry(shown->actions().at(0)).center());
        } else {
          // Down highlights the menu's only item, and Return triggers it.
          QTest::keyClick(shown, Qt::Key_Down);
          QTest::keyClick(shown, Qt::Key_Return);
        }
      }
    });
    user.start(10);
    // A right click through the window system, which asks the edit for its menu.
    QWidget* widget = edit->GetHandle();
    // mapTo turns the edit's point 5,5 into the window's coordinates, as the QWindow expects them.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), QPoint(5, 5)));
    // Fails if no menu showed up and no item was chosen within kPatienceMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.isActive(); }, kPatienceMs));
    QApplication::processEvents();
    // "yes" both times, with no exit or WM_KILLFOCUS before them, means the edit kept the focus
    // while its menu was up.
    EXPECT_EQ(untilClick, (std::vector<AnsiString>{"menu up, focused yes", "click, focused yes"}));
    ASSERT_TRUE(ReactivateAfterPopup(Form.GetHandle()));
    // Once the form is active again, the focus must come back to the edit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->Focused(); }, kPatienceMs));
    // Leaving for another control afterwards is a real exit.
    log.clear();
    other->SetFocus();
    QApplication::processEvents();
    // Exactly one WM_KILLFOCUS and one exit show that the menu round left no earlier exit behind.
    EXPECT_EQ(log, (std::vector<AnsiString>{"WM_KILLFOCUS", "exit"}));
  }
}

TEST_F(StandardControlEventsTest, AnExitThatTakesTheFocusBackKeepsTheClickFromTheButton) {
  auto* edit = Add<TEdit>(10);
  auto* button = Add<TButton>(50);
  bool keep = true;
  int clicks = 0;
  int entered = 0;
  edit->OnExit = [&](TObject*) {
    // Taking the focus back inside OnExit cancels the move, so the button is neither entered nor
    // clicked.
    if (keep) edit->SetFocus();
  };
  button->OnEnter = [&](TObject*) { ++entered; };
  button->OnClick = [&](TObject*) { ++clicks; };
  ShowForm();
  edit->SetFocus();
  QTest::mouseClick(button->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(clicks, 0);
  // Once OnExit no longer takes the focus back, the same click enters and clicks the button once.
  keep = false;
  QTest::mouseClick(button->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
  EXPECT_TRUE(button->Focused());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(StandardControlEventsTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  auto* edit = Add<TEdit>(10);
  auto* button = Add<TButton>(50);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  ShowForm();
  const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Clicks;
  } keys[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, 1}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
      {"Space", Qt::Key_Space, Qt::NoModifier, 1},  {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 0},
      {"A", Qt::Key_A, Qt::NoModifier, 0},
  };
  for (const auto& key : keys) {
    edit->SetFocus();
    // Each round tabs from the edit to put the focus on the button again.
    Key(Qt::Key_Tab);
    ASSERT_TRUE(button->Focused()) << key.Name;
    // Reset after the Tab, so only the key under test is counted.
    clicks = 0;
    Key(key.Key, key.Modifiers);
    EXPECT_EQ(clicks, key.Clicks) << key.Name;
  }
  edit->SetFocus();
  clicks = 0;
  Key(Qt::Key_Return);
  EXPECT_EQ(clicks, 0) << "Enter in another control presses no button";
}

TEST_F(StandardControlEventsTest, ACheckBoxAndAButtonShowTheFocus) {
  auto* edit = Add<TEdit>(10);
  auto* box = Add<TCheckBox>(50);
  box->SetCaption("10K");
  auto* button = Add<TButton>(90);
  button->SetCaption("Store");
  ShowForm();
  const struct {
    const char* Way;
    std::function<void(TWinControl*)> Focus;
  } ways[] = {
      {"by the program", [](TWinControl* Control) { Control->SetFocus(); }},
      {"by a click", [](TWinControl* Control) { QTest::mouseClick(Control->GetHandle(), Qt::LeftButton); }},
  };
  for (TWinControl* control : {static_cast<TWinControl*>(box), static_cast<TWinControl*>(button)}) {
    for (const auto& way : ways) {
      way.Focus(control);
      QApplication::processEvents();
      ASSERT_TRUE(control->Focused());
      // An image of the control while it holds the focus. Once the focus leaves, the image must
      // differ, which shows that the focus was drawn.
      const QImage focused = Snapshot(control->GetHandle());
      edit->SetFocus();
      QApplication::processEvents();
      EXPECT_TRUE(Snapshot(control->GetHandle()) != focused) << control->ClassName() << " focused " << way.Way;
    }
  }
}

TEST_F(StandardControlEventsTest, EveryControlSeesItsKeysAndCharacters) {
  auto* memo = Add<TMemo>(10);
  auto* box = Add<TCheckBox>(50);
  auto* button = Add<TButton>(90);
  std::vector<AnsiString> log;
  auto watch = [&](TWinControl* Control, const AnsiString& Name) {
    Control->OnKeyDown = [&log, Name](TObject*, uint16_t& Key, TShiftState) {
      // Key is the virtual key code, the upper-case letter: A is 65, X is 88, B is 66 and C is 67.
      log.push_back(Name + " down " + std::to_string(Key));
    };
    Control->OnKeyPress = [&log, Name](TObject*, char16_t& Key) {
      // The character is lower case, because no Shift was held.
      log.push_back(Name + " press " + AnsiString(1, static_cast<char>(Key)));
      // Setting the character to 0 swallows it, so the memo holds "a" and not "ax".
      if (Key == u'x') Key = 0;
    };
  };
  watch(memo, "memo");
  watch(box, "box");
  watch(button, "button");
  ShowForm();
  memo->SetFocus();
  Key(Qt::Key_A);
  Key(Qt::Key_X);
  box->SetFocus();
  Key(Qt::Key_B);
  button->SetFocus();
  Key(Qt::Key_C);
  EXPECT_EQ(log, (std::vector<AnsiString>{"memo down 65", "memo press a", "memo down 88", "memo press x", "box down 66",
                                          "box press b", "button down 67", "button press c"}));
  EXPECT_EQ(memo->GetText(), "a") << "a character the handler took is not typed";
}

TEST_F(StandardControlEventsTest, AltLettersTypeNothingIntoEditsAndMemos) {
  auto* edit = Add<TEdit>(10);
  auto* memo = Add<TMemo>(50);
  std::vector<AnsiString> pressed;
  for (TWinControl* control : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(memo)}) {
    control->OnKeyPress = [&pressed](TObject*, char16_t& Key) {
      pressed.push_back(AnsiString(1, static_cast<char>(Key)));
    };
  }
  ShowForm();
  // The key as the X server reports it: Alt+X carries the text "x".
  auto altX = [] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    // Sent straight to the focused widget rather than through KeyToFocus, so the event carries Alt
    // together with the text "x".
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  };
  edit->SetFocus();
  Key(Qt::Key_A);
  altX();
  memo->SetFocus();
  Key(Qt::Key_B);
  altX();
  EXPECT_EQ(edit->GetText(), "a");
  EXPECT_EQ(memo->GetText(), "b");
  // Only a and b reach OnKeyPress; the Alt+X presses deliver no character.
  EXPECT_EQ(pressed, (std::vector<AnsiString>{"a", "b"})) << "an Alt key is no character";
}

TEST_F(StandardControlEventsTest, MouseReachesStandardControlsOnceEach) {
  auto* edit = Add<TEdit>(10);
  auto* button = Add<TButton>(50);
  int downs = 0;
  int ups = 0;
  int clicks = 0;
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
    ++downs;
    // X and Y are the point given to the click, taken in the edit's own coordinates.
    EXPECT_EQ((TPoint{X, Y}), (TPoint{12, 7}));
  };
  edit->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
  button->OnClick = [&](TObject*) { ++clicks; };
  ShowForm();
  QTest::mouseClick(edit->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
  QTest::mouseClick(button->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1) << "a button's click is reported once";
}

// ---------------------------------------------------------------- exceptions in handlers

// Raises from its paint, mouse and timer handlers while told to.
class TFailingControl : public TCustomControl {
 public:
  explicit TFailingControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
  // Starts true, so the control fails until the test turns it off.
  bool Fail = true;
  // Counts every WM_TIMER, including those that throw.
  int Ticks = 0;
  // Counted before the throw, so a failed press still counts, which is why two are expected later.
  int MouseDowns = 0;

 protected:
  void Paint() override {
    if (Fail) throw EConvertError("paint failed");
    GetCanvas()->GetBrush()->SetColor(clWhite);
    // Paints white once it no longer fails, which the pixel check at 5,5 reads.
    GetCanvas()->FillRect(GetClientRect());
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    ++MouseDowns;
    if (Fail) throw EConvertError("mouse failed");
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_TIMER) {
      ++Ticks;
      // Throws before the base class sees the tick.
      if (Fail) throw EConvertError("timer failed");
    }
    TCustomControl::WndProc(Message);
  }
};

using HandlerExceptionTest = ShownFormTest;

TEST_F(HandlerExceptionTest, ApplicationShowsTheExceptionAndEventsGoOn) {
  auto* control = Add<TFailingControl>(10);
  auto* edit = Add<TEdit>(50);
  int keys = 0;
  control->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) {
    // Only the first key throws. The later count of 2 shows that the handler still ran after its
    // failure.
    if (++keys == 1) throw Exception("key failed");
  };
  edit->OnKeyPress = [&](TObject*, char16_t&) { throw Exception("typing failed"); };
  ShowForm();
  QWidget* window = control->GetHandle();

  (void)Snapshot(window);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // Counts how many message boxes showed exactly this text.
  auto times = [&](const char* Text) { return std::count(Shown.begin(), Shown.end(), AnsiString(Text)); };
  control->SetTimer(1, 10);
  // Timer 1 ticks every 10 ms. Two failures show that ticking goes on after a failed tick.
  EXPECT_TRUE(QTest::qWaitFor([&] { return times("timer failed") >= 2; }, kPatienceMs))
      << "the timer ticks on after a failed tick";
  // Stopped before the keys, so later counts are not disturbed by ticks.
  control->KillTimer(1);
  control->SetFocus();
  Key(Qt::Key_A);
  edit->SetFocus();
  Key(Qt::Key_B);
  // At least one, because the paint may run and fail more than once.
  EXPECT_GE(times("paint failed"), 1);
  EXPECT_EQ(times("mouse failed"), 1);
  EXPECT_EQ(times("key failed"), 1);
  EXPECT_EQ(times("typing failed"), 1);

  // The window works on: it paints, takes clicks, keys and ticks.
  control->Fail = false;
  EXPECT_EQ(Snapshot(window).pixelColor(5, 5), QColor(Qt::white));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The failed press and this one.
  EXPECT_EQ(control->MouseDowns, 2);
  control->SetFocus();
  Key(Qt::Key_A);
  EXPECT_EQ(keys, 2);
  // The count so far, so only ticks from the restarted timer pass the wait.
  const int ticks = control->Ticks;
  control->SetTimer(1, 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return control->Ticks > ticks; }, kPatienceMs));
}

TEST_F(HandlerExceptionTest, AMenuItemsFailureIsShownAndTheMenuCloses) {
  // The menu lives on the stack, with the form given as owner.
  TPopupMenu menu(&Form);
  auto* item = MakeOwned<TMenuItem>(&menu);
  item->SetCaption("Paste");
  item->OnClick = [](TObject*) { throw Exception("paste failed"); };
  menu.GetItems()->Add(item);
  ShowForm();
  // The user clicks the item once the menu is up, however long it takes to come up.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&user] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* shown = qobject_cast<QMenu*>(window);
      if (shown == nullptr || !shown->isVisible()) continue;
      user.stop();
      const QPoint at = shown->actionGeometry(shown->actions().at(0)).center();
      QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, at);
    }
  });
  user.start(10);
  // Popup is expected to return once the item's click has run, since Shown is checked right after
  // it with the single message.
  menu.Popup(20, 20);
  EXPECT_EQ(Shown, (std::vector<AnsiString>{"paste failed"}));
  // No QMenu may still be visible among the top-level widgets.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<QMenu*>(window) != nullptr && window->isVisible()) << "the menu is closed";
  }
}

}  // namespace
