// Cells edited in controls the application hands over, one of every kind the grid knows: the
// cell's text loaded into the control, changed there with real keys and clicks, and read back
// into the cell when Enter or Tab closes it; Esc leaves the cell as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <vector>

#include "grid/core/GridInput.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/ComboBoxEx.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/TrackBar.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"
#include "support/FocusedInput.h"

namespace {

// Keys go through KeyToFocus, so they reach whichever widget holds focus: the open control while
// editing, the grid otherwise.
void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { KeyToFocus(K, Modifiers); }

// Processing events after the click lets the control's signals reach the grid before any state is
// read.
void ClickAt(QWidget* Widget, QPoint At) {
  QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, At);
  QApplication::processEvents();
}

// Sends one mouse event straight to the widget. The button that caused it is always the left one,
// and Buttons gives those still held, which is NoButton on release.
void SendMouse(QWidget* Widget, QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
  QMouseEvent event(Type, QPointF(At), Widget->mapToGlobal(QPointF(At)), Qt::LeftButton, Buttons, Qt::NoModifier);
  QApplication::sendEvent(Widget, &event);
  QApplication::processEvents();
}

// Drags a slider's knob to the right end of its groove.
void DragKnobToTheEnd(QSlider* Slider) {
  // The option is filled from the slider's own state so the style computes the handle rectangle
  // where the knob is actually drawn.
  QStyleOptionSlider option;
  option.initFrom(Slider);
  option.orientation = Slider->orientation();
  option.minimum = Slider->minimum();
  option.maximum = Slider->maximum();
  option.sliderPosition = Slider->sliderPosition();
  option.sliderValue = Slider->value();
  option.subControls = QStyle::SC_All;
  const QPoint knob =
      Slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, Slider).center();
  // Press on the knob's centre, move through the middle to the last pixel with the button held,
  // then release there.
  SendMouse(Slider, QEvent::MouseButtonPress, knob, Qt::LeftButton);
  SendMouse(Slider, QEvent::MouseMove, QPoint(Slider->width() / 2, knob.y()), Qt::LeftButton);
  SendMouse(Slider, QEvent::MouseMove, QPoint(Slider->width() - 1, knob.y()), Qt::LeftButton);
  SendMouse(Slider, QEvent::MouseButtonRelease, QPoint(Slider->width() - 1, knob.y()), Qt::NoButton);
}

// Three items at indices 0 to 2, shared by the list, combo and radio cases.
void ThreeItems(TStrings* Items) { Items->SetCommaText("One,Two,Three"); }

// Builds a form-owned grid of 5 columns and 40 rows. Its OnGetEditControl hands back whatever
// Control_ points at, so each case chooses its editor by setting Control_ before the cell opens.
class TabrixEditControlKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 640, 420);
    Grid = MakeOwned<TTabrix>(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(10, 10, 600, 380);
    Grid->SetColCount(5);
    Grid->SetRowCount(40);
    // Control_ is read at each opening, so changing it between edits changes the control the grid
    // uses.
    Grid->OnGetEditControl = [this](TObject*, int, int, TWinControl*& Control) { Control = Control_; };
    ShowActiveForm(Form);
    Grid->SetFocus();
  }
  template <class T>
  T* Make() {
    auto* control = MakeOwned<T>(&Form);
    Control_ = control;
    return control;
  }
  // Reads the stored value as text, so checks see what was committed to the cell and not what the
  // control shows.
  AnsiString CellText(int ACol = 1, int ARow = 1) { return VarToStr(Grid->GetCells(ACol, ARow)->GetValue()); }
  // Puts the text in cell 1,1, makes that cell current, focuses the grid and presses F2 to open
  // the control over it. A failed ASSERT only returns from this helper.
  void Start(const AnsiString& Text) {
    Grid->GetCells(1, 1)->SetValue(Variant(Text));
    ASSERT_TRUE(Grid->FocusCell(1, 1));
    Grid->SetFocus();
    Key(Qt::Key_F2);
  }
  // True only when the grid's current custom control is Control_ and Control_ has focus.
  bool Editing() { return Grid->GetCustomEditControl() == Control_ && Control_->Focused(); }
  // Picks the grid's own vertical bar among its direct children, so scrolling goes through it as
  // the user would.
  QScrollBar* VerticalBar() {
    for (QScrollBar* b : Grid->GetHandle()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
      if (b->orientation() == Qt::Vertical) return b;
    }
    return nullptr;
  }

  TForm Form{nullptr};
  TTabrix* Grid = nullptr;
  TWinControl* Control_ = nullptr;
};

// A kind of control: how it is made (owned by the form), the cell's text, what the user does in it and the text the
// cell then holds.
struct TKindCase {
  const char* Name;
  // Builds the control for the given owner; the loop stores the result in Control_.
  std::function<TWinControl*(TComponent* Owner)> Make;
  // Written into the cell before F2, and the text that Esc must leave there.
  const char* Start;
  // The user's action in the open control, done with real keys or clicks.
  std::function<void(TWinControl*)> Change;
  // The cell text expected after Enter and also after Tab.
  const char* Result;
};

class EditControlKindTest : public TabrixEditControlKindsTest {
 protected:
  // Opens the control over the cell with F2, changes it, and closes it with the key.
  void EditAndClose(const TKindCase& Case, Qt::Key Close) {
    Start(Case.Start);
    ASSERT_TRUE(Editing()) << Case.Name;
    Case.Change(Control_);
    // Checked again to prove that the change itself, such as a click or an arrow key, neither
    // closed the control nor took focus away.
    ASSERT_TRUE(Editing()) << Case.Name << ": the change keeps the control open";
    // Whatever the closing key, the grid must leave editor mode, hide the control and take focus
    // back.
    Key(Close);
    EXPECT_FALSE(Grid->GetEditorMode()) << Case.Name;
    EXPECT_FALSE(Control_->GetVisible()) << Case.Name;
    EXPECT_TRUE(Grid->Focused()) << Case.Name;
  }
};

// Built once on first call. Each entry's Make runs again whenever the loop needs a fresh control.
const std::vector<TKindCase>& KindCases() {
  static const std::vector<TKindCase> cases = {
      {"radio group, by key",
       [](TComponent* Owner) {
         auto* group = MakeOwned<TRadioGroup>(Owner);
         ThreeItems(group->GetItems());
         return group;
       },
       "Two", [](TWinControl*) { Key(Qt::Key_Down); }, "Three"},
      {"radio group, by click",
       [](TComponent* Owner) {
         auto* group = MakeOwned<TRadioGroup>(Owner);
         ThreeItems(group->GetItems());
         return group;
       },
       "Three",
       [](TWinControl* C) {
         // Clicks the first radio button, index 0, six pixels in near its indicator, which chooses
         // One.
         QRadioButton* first = C->GetHandle()->findChildren<QRadioButton*>().at(0);
         ClickAt(first, QPoint(6, first->height() / 2));
       },
       "One"},
      {"masked edit",
       [](TComponent* Owner) {
         auto* edit = MakeOwned<TMaskEdit>(Owner);
         edit->SetEditMask("000-0000;0;_");
         return edit;
       },
       "5550000",
       [](TWinControl*) {
         // Home puts the caret at the start, so the seven typed digits replace the start value's
         // digits.
         Key(Qt::Key_Home);
         TypeToFocus("1234567");
       },
       "123-4567"},
      {"edit box", [](TComponent* Owner) { return MakeOwned<TEdit>(Owner); }, "start",
       [](TWinControl*) { TypeToFocus("ed"); }, "started"},
      {"combo box",
       [](TComponent* Owner) {
         auto* combo = MakeOwned<TComboBox>(Owner);
         ThreeItems(combo->GetItems());
         return combo;
       },
       "Two", [](TWinControl*) { Key(Qt::Key_Down); }, "Three"},
      {"combo box, typed",
       [](TComponent* Owner) {
         // Four is not among the items, and typing appends to it, giving Fourty.
         auto* combo = MakeOwned<TComboBox>(Owner);
         ThreeItems(combo->GetItems());
         return combo;
       },
       "Four", [](TWinControl*) { TypeToFocus("ty"); }, "Fourty"},
      {"drop-down list",
       [](TComponent* Owner) {
         // Up moves one item back from the item the cell text selected, and the drop-down list
         // stores that item's text.
         auto* combo = MakeOwned<TComboBox>(Owner);
         combo->SetStyle(csDropDownList);
         ThreeItems(combo->GetItems());
         return combo;
       },
       "two", [](TWinControl*) { Key(Qt::Key_Up); }, "One"},
      {"extended combo box",
       [](TComponent* Owner) {
         auto* combo = MakeOwned<TComboBoxEx>(Owner);
         ThreeItems(combo->GetItems());
         return combo;
       },
       "One", [](TWinControl*) { Key(Qt::Key_Down); }, "Two"},
      {"date picker", [](TComponent* Owner) { return MakeOwned<TDateTimePicker>(Owner); }, "3/14/2026",
       [](TWinControl*) { Key(Qt::Key_Up); }, "4/14/2026"},
      {"time picker",
       [](TComponent* Owner) {
         // Up steps the first field: the month for the date, giving 3/14 to 4/14, and the hour for
         // the time, giving 10:30 to 11:30.
         auto* picker = MakeOwned<TDateTimePicker>(Owner);
         picker->SetKind(dtkTime);
         return picker;
       },
       "10:30:00 AM", [](TWinControl*) { Key(Qt::Key_Up); }, "11:30:00 AM"},
      {"list box, by key",
       [](TComponent* Owner) {
         auto* list = MakeOwned<TListBox>(Owner);
         ThreeItems(list->GetItems());
         return list;
       },
       "One", [](TWinControl*) { Key(Qt::Key_Down); }, "Two"},
      {"list box, by click",
       [](TComponent* Owner) {
         auto* list = MakeOwned<TListBox>(Owner);
         ThreeItems(list->GetItems());
         return list;
       },
       "One",
       [](TWinControl* C) {
         // The handle is the Qt list widget. The click goes to the centre of item 2, Three, in the
         // viewport where the items are drawn.
         auto* widget = static_cast<QListWidget*>(C->GetHandle());
         ClickAt(widget->viewport(), widget->visualItemRect(widget->item(2)).center());
       },
       "Three"},
      {"month calendar", [](TComponent* Owner) { return MakeOwned<TMonthCalendar>(Owner); }, "3/14/2026",
       [](TWinControl*) { Key(Qt::Key_Right); }, "3/15/2026"},
      {"track bar, by key", [](TComponent* Owner) { return MakeOwned<TTrackBar>(Owner); }, "4",
       [](TWinControl*) { Key(Qt::Key_Right); }, "5"},
      {"track bar, dragged", [](TComponent* Owner) { return MakeOwned<TTrackBar>(Owner); }, "4",
       [](TWinControl* C) { DragKnobToTheEnd(static_cast<QSlider*>(C->GetHandle())); }, "10"},
  };
  return cases;
}

TEST_F(EditControlKindTest, EnterAndTabStoreTheControlsTextAndEscKeepsTheCell) {
  // Each kind is edited three times on cell 1,1: Enter and Tab must each store Result, then Esc
  // must keep Start.
  for (const TKindCase& c : KindCases()) {
    // Setting Control_ makes this control the one the grid's handler returns.
    Control_ = c.Make(&Form);
    // Start refocuses cell 1,1 each time, so the Enter pass and the Tab pass edit the same cell
    // even though Tab moves on.
    for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Tab}) {
      EditAndClose(c, close);
      EXPECT_EQ(CellText(), c.Result) << c.Name << (close == Qt::Key_Tab ? ", Tab" : ", Enter");
    }
    // After the final Tab pass, the current column is 2.
    EXPECT_EQ(Grid->GetCol(), 2) << c.Name << ": Tab moved on";
    EditAndClose(c, Qt::Key_Escape);
    EXPECT_EQ(CellText(), c.Start) << c.Name << ": Esc leaves the cell as it was";
    delete Control_;
    // Cleared so that no pointer to the deleted control is left for the next kind.
    Control_ = nullptr;
  }
}

TEST_F(TabrixEditControlKindsTest, IncompleteMaskedInputKeepsTheEditorOpenAndIsReportedOncePerTry) {
  auto* edit = Make<TMaskEdit>();
  edit->SetEditMask("000-0000;1;_");
  std::vector<AnsiString> errors;
  Grid->OnEditControlValidateError = [&](TObject*, int ACol, int ARow, const AnsiString& Message) {
    EXPECT_EQ(ACol, 1);
    EXPECT_EQ(ARow, 1);
    errors.push_back(Message);
  };
  Start("");
  ASSERT_TRUE(Editing());
  // Three digits fill only part of the mask, so Enter is refused. The caret goes to position 4,
  // the first blank after "555-", and one error is reported.
  TypeToFocus("555");
  Key(Qt::Key_Return);
  EXPECT_TRUE(Editing()) << "the editor stays open";
  EXPECT_EQ(edit->GetEditText(), "555-____");
  EXPECT_EQ(static_cast<QLineEdit*>(edit->GetHandle())->cursorPosition(), 4) << "at the first missing place";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("required character is missing"), AnsiString::npos) << errors[0];
  EXPECT_EQ(CellText(), "");
  // Tab tries the close again: it gives a second error, and the column stays 1 because the refused
  // close blocks the move.
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(errors.size(), 2u) << "once per try";
  EXPECT_EQ(Grid->GetCol(), 1);
  // Four more digits complete 555-1234, so the next Enter closes, stores the text and reports
  // nothing new.
  TypeToFocus("1234");
  EXPECT_EQ(edit->GetEditText(), "555-1234");
  Key(Qt::Key_Return);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(CellText(), "555-1234");
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(TabrixEditControlKindsTest, EventsComeInTheirOrderAndARefusedExitKeepsTheControl) {
  auto* list = Make<TListBox>();
  ThreeItems(list->GetItems());
  std::vector<AnsiString> heard;
  bool allowExit = false;
  // Opening loads the cell text into the list once, which gives "text One". Every later close
  // reads the result and then raises the change event.
  Grid->OnGetEditControlText = [&](TObject*, int, int, TWinControl* C, WideString& Text, bool& DoSetText) {
    EXPECT_EQ(C, list);
    EXPECT_TRUE(DoSetText);
    heard.push_back("text " + WideToAnsi(Text));
  };
  Grid->OnGetEditControlResult = [&](TObject*, int, int, TWinControl*, WideString& Text) {
    heard.push_back("result " + WideToAnsi(Text));
  };
  Grid->OnCellChanged = [&](TObject*, int, int, const WideString& Old, WideString& New, bool& AllowExit) {
    heard.push_back("changed " + WideToAnsi(Old) + ">" + WideToAnsi(New));
    AllowExit = allowExit;
  };
  Grid->OnCellExit = [&](TObject*, int, int) { heard.push_back("exit"); };
  Start("One");
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  // The first Enter is refused by the change handler, so nothing is stored and no exit is raised.
  EXPECT_TRUE(Editing()) << "the refused exit keeps the list open";
  EXPECT_EQ(CellText(), "One");
  allowExit = true;
  // The second Enter repeats result and changed, and only this allowed close raises exit.
  Key(Qt::Key_Return);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(CellText(), "Two");
  EXPECT_EQ(heard, (std::vector<AnsiString>{"text One", "result Two", "changed One>Two", "result Two",
                                            "changed One>Two", "exit"}));
}

TEST_F(TabrixEditControlKindsTest, ATextTheChangeHandlerGivesIsLoadedIntoTheControlByItsKind) {
  auto* list = Make<TListBox>();
  ThreeItems(list->GetItems());
  bool allowExit = false;
  // The handler replaces the text with Three and refuses the exit. The grid loads that text back
  // into the list, which selects the matching item, index 2.
  Grid->OnCellChanged = [&](TObject*, int, int, const WideString&, WideString& New, bool& AllowExit) {
    New = u"Three";
    AllowExit = allowExit;
  };
  Start("One");
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(list->GetItemIndex(), 2) << "the handler's text chose its item";
  allowExit = true;
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(), "Three");
}

TEST_F(TabrixEditControlKindsTest, LeftAndRightLeaveADropDownListButMoveTheCaretOfAnEditableBox) {
  auto* combo = Make<TComboBox>();
  combo->SetStyle(csDropDownList);
  ThreeItems(combo->GetItems());
  Start("One");
  Key(Qt::Key_Down);
  // In a drop-down list Right closes the editor, stores the chosen Two and moves to column 2.
  Key(Qt::Key_Right);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(Grid->GetCol(), 2);
  EXPECT_EQ(CellText(), "Two");

  combo->SetStyle(csDropDown);
  Start("One");
  // In the editable box the caret starts after "One". Left moves it to position 2, so the typed x
  // lands between n and e, giving "Onxe".
  Key(Qt::Key_Left);
  EXPECT_TRUE(Editing()) << "Left moves the caret in the typed text";
  TypeToFocus("x");
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(), "Onxe");
}

TEST_F(TabrixEditControlKindsTest, TheControlTakesTheEditColoursAndTheCellsFontAsTheOptionsSay) {
  Grid->SetEditColor(clYellow);
  Grid->SetEditFontColor(clRed);
  Grid->GetCells(1, 1)->GetFont()->SetSize(14);
  auto* edit = Make<TEdit>();
  // ecoUseEditColor gives the grid's edit colour as the base, ecoUseEditFontColor its font colour
  // as the text colour, ecoUseCellFont the cell's 14-point font, and ecoMakeFlat takes the frame
  // away.
  Grid->SetEditControlOptions(TTabrixEditControlOptions()
                                  .Include(ecoUseEditColor)
                                  .Include(ecoUseEditFontColor)
                                  .Include(ecoUseCellFont)
                                  .Include(ecoMakeFlat));
  Start("text");
  ASSERT_TRUE(Editing());
  const QPalette palette = edit->GetHandle()->palette();
  EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(edit->GetFont()->GetSize(), 14);
  // The cell font's pixel size is kept to compare against the plain control's window font.
  const int cellFontPixels = edit->GetHandle()->font().pixelSize();
  EXPECT_FALSE(edit->GetCtl3D());
  EXPECT_FALSE(static_cast<QLineEdit*>(edit->GetHandle())->hasFrame()) << "flat";
  Key(Qt::Key_Escape);

  auto* plain = Make<TEdit>();
  // With no options the control keeps its own white base, its own font and its frame.
  Grid->SetEditControlOptions(TTabrixEditControlOptions());
  Start("text");
  ASSERT_TRUE(Editing());
  EXPECT_EQ(plain->GetHandle()->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_NE(plain->GetFont()->GetSize(), 14);
  EXPECT_LT(plain->GetHandle()->font().pixelSize(), cellFontPixels) << "the window shows the font it has";
  EXPECT_TRUE(plain->GetCtl3D());
  EXPECT_TRUE(static_cast<QLineEdit*>(plain->GetHandle())->hasFrame());
  Key(Qt::Key_Escape);
}

TEST_F(TabrixEditControlKindsTest, ACalendarGrowsItsRowAndColumnOnlyWhenTheOptionsSaySo) {
  auto* calendar = Make<TMonthCalendar>();
  // The row is fitted to the cell's text first.
  Grid->GetCells(1, 1)->SetValue(Variant(AnsiString("3/14/2026")));
  const int rowHeight = Grid->GetRowHeights(1);
  const int colWidth = Grid->GetColWidths(1);
  Grid->SetEditControlOptions(TTabrixEditControlOptions());
  Start("3/14/2026");
  ASSERT_TRUE(Editing());
  // Without the grow options, opening the calendar leaves both sizes as they were measured.
  EXPECT_EQ(Grid->GetRowHeights(1), rowHeight);
  EXPECT_EQ(Grid->GetColWidths(1), colWidth);
  Key(Qt::Key_Escape);

  Grid->SetEditControlOptions(
      TTabrixEditControlOptions().Include(ecoAutoIncreaseRowHeight).Include(ecoAutoIncreaseColumnWidth));
  Start("3/14/2026");
  ASSERT_TRUE(Editing());
  // With both options, the row and the column grow to the calendar's size plus one grid line
  // width, while the cell rect, which leaves out the line, equals the calendar's height.
  EXPECT_EQ(Grid->GetRowHeights(1), calendar->GetHeight() + Grid->GetGridLineWidth());
  EXPECT_EQ(Grid->GetColWidths(1), calendar->GetWidth() + Grid->GetGridLineWidth());
  const TRect cell = Grid->CellRect(1, 1);
  EXPECT_EQ(calendar->GetHeight(), cell.Height());
  Key(Qt::Key_Escape);
  EXPECT_EQ(Grid->GetRowHeights(1), rowHeight) << "a cancelled edit gives the row its height back";
}

TEST_F(TabrixEditControlKindsTest, TheControlFollowsItsCellWhenTheGridScrolls) {
  auto* combo = Make<TComboBox>();
  ThreeItems(combo->GetItems());
  Start("Two");
  ASSERT_TRUE(Editing());
  // The coordinates compare the control to the grid's position plus the client inset plus the
  // cell's offset, so the control covers the cell exactly.
  const auto laidOverTheCell = [&] {
    const TRect cell = Grid->CellRect(1, 1);
    const TPoint inset = Grid->ClientAreaOffset();
    return combo->GetLeft() == Grid->GetLeft() + inset.X + cell.Left &&
           combo->GetTop() == Grid->GetTop() + inset.Y + cell.Top && combo->GetHeight() == cell.Height();
  };
  EXPECT_TRUE(laidOverTheCell());
  QScrollBar* bar = VerticalBar();
  ASSERT_NE(bar, nullptr);
  // A page down scrolls row 1 out of view. The control is hidden but keeps focus, and the edit
  // stays open.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_GT(Grid->GetTopRow(), 1);
  EXPECT_FALSE(combo->GetHandle()->isVisible()) << "the cell scrolled out of view";
  EXPECT_TRUE(combo->Focused()) << "what is typed still goes into the control";
  EXPECT_TRUE(Grid->GetEditorMode());
  // A page up returns to top row 1, and the control reappears laid over the cell.
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  ASSERT_EQ(Grid->GetTopRow(), 1);
  EXPECT_TRUE(combo->GetHandle()->isVisible()) << "the cell is back in view";
  EXPECT_TRUE(laidOverTheCell());
  // Down from Two picks Three, and Enter stores it, so the scrolling lost nothing.
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(), "Three");
}

}  // namespace
