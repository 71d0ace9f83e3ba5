/*
 * Tells the grid how to read, set, load and read back the text of each kind of control it edits
 * in, by trying a cast to each kind in a fixed order until one fits. The window-text pair is the
 * base the other functions build on. Loading sets the window text first, then reads it back: a
 * control whose text reads back differently goes to LoadNotTaken, any other goes to LoadTaken,
 * which chooses an item, a date or a position. Reading back takes the chosen item, the date or the
 * position, else the window text.
 */
#include "grid/core/input/EditControlKinds.h"

#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBoxEx.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/TrackBar.h"
#include "platform/system/DateTime.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

template <class T>
T* As(TWinControl* Control) {
  // Gives null when Control is not a T, so each chain of tests falls through to the next kind.
  return dynamic_cast<T*>(Control);
}

// The item chosen by Index, empty when none is.
WideString ItemAt(const TStrings* Items, int Index) {
  // An Index of -1 (nothing chosen) or one past the last item gives the empty text rather than
  // reading outside the list.
  return Index < 0 || Index >= Items->GetCount() ? WideString() : AnsiToWide(Items->Get(Index));
}

TDateTime DateOrToday(const AnsiString& Text) {
  TDateTime value = 0;
  // Any text that does not read as a date, the empty one included, gives today's date.
  return TryStrToDate(Text, value) ? value : Date();
}

// After the window text was set: what the control makes of a text it did not take as it is, or
// of the text it took.
void LoadNotTaken(TWinControl* Control, const AnsiString& Text) {
  if (auto* combo = As<TComboBox>(Control)) {
    // The item equal to Text is chosen; a text no item holds passes IndexOf's not-found index on
    // to SetItemIndex.
    combo->SetItemIndex(combo->GetItems()->IndexOf(Text));
  } else if (auto* picker = As<TDateTimePicker>(Control)) {
    TDateTime value = 0;
    if (picker->GetKind() == dtkDate) {
      picker->SetDate(DateOrToday(Text));
    } else {
      // A time picker takes the time of a text that reads as a date and time, else time 0.
      picker->SetTime(TryStrToDateTime(Text, value) ? value : 0);
    }
  }
}

void LoadTaken(TWinControl* Control, const AnsiString& Text) {
  if (auto* list = As<TListBox>(Control)) {
    list->SetItemIndex(list->GetItems()->IndexOf(Text));
  } else if (auto* combo = As<TComboBoxEx>(Control)) {
    combo->SetItemIndex(combo->GetItems()->IndexOf(Text));
  } else if (auto* calendar = As<TMonthCalendar>(Control)) {
    calendar->SetDate(DateOrToday(Text));
  } else if (auto* bar = As<TTrackBar>(Control)) {
    int32_t position = 0;
    // A text that is not a whole number leaves the position where it was.
    if (TryStrToInt(Text, position)) bar->SetPosition(position);
  }
}

}  // namespace

AnsiString EditControlWindowText(TWinControl* Control) {
  if (auto* edit = As<TEdit>(Control)) return edit->GetText();
  if (auto* memo = As<TMemo>(Control)) return memo->GetText();
  if (auto* combo = As<TComboBox>(Control)) return combo->GetText();
  if (auto* picker = As<TDateTimePicker>(Control)) return picker->GetText();
  // Every other kind, a list box or a track bar among them, answers with its caption.
  return Control->GetCaption();
}

void SetEditControlWindowText(TWinControl* Control, const AnsiString& Text) {
  if (auto* edit = As<TEdit>(Control)) {
    edit->SetText(Text);
  } else if (auto* memo = As<TMemo>(Control)) {
    memo->SetText(Text);
  } else if (auto* combo = As<TComboBox>(Control)) {
    combo->SetText(Text);
  } else if (As<TDateTimePicker>(Control) == nullptr) {
    Control->SetCaption(Text);
  }
}

bool EditControlShowsNoText(TWinControl* Control) {
  return As<TButton>(Control) != nullptr || As<TCheckBox>(Control) != nullptr || As<TGroupBox>(Control) != nullptr ||
         As<TPanel>(Control) != nullptr;
}

void LoadEditControlByKind(TWinControl* Control, const WideString& Text) {
  const AnsiString text = WideToAnsi(Text);
  if (auto* group = As<TRadioGroup>(Control)) {
    group->SetItemIndex(group->GetItems()->IndexOf(text));
  } else if (auto* mask = As<TMaskEdit>(Control)) {
    mask->SetEditText(text);
  } else if (As<TEdit>(Control) != nullptr || As<TMemo>(Control) != nullptr) {
    // Emptied first, so that the control's change notice sees the new text arrive.
    SetEditControlWindowText(Control, AnsiString());
    SetEditControlWindowText(Control, text);
  } else {
    // The text is set first and read back: a date-time picker ignores the set, so it reads back
    // its own shown text, which differs, and LoadNotTaken sets its date instead.
    SetEditControlWindowText(Control, text);
    if (EditControlWindowText(Control) != text) {
      LoadNotTaken(Control, text);
    } else {
      LoadTaken(Control, text);
    }
  }
}

WideString EditControlResultByKind(TWinControl* Control) {
  // Each item-based kind goes through ItemAt, so nothing chosen reads as the empty text.
  if (auto* list = As<TListBox>(Control)) return ItemAt(list->GetItems(), list->GetItemIndex());
  if (auto* group = As<TRadioGroup>(Control)) return ItemAt(group->GetItems(), group->GetItemIndex());
  // A month calendar gives its date in the short date form that DateToStr writes, which
  // DateOrToday reads when the text is loaded back.
  if (auto* calendar = As<TMonthCalendar>(Control)) return AnsiToWide(DateToStr(calendar->GetDate()));
  if (auto* bar = As<TTrackBar>(Control)) return AnsiToWide(IntToStr(bar->GetPosition()));
  if (auto* combo = As<TComboBoxEx>(Control)) return ItemAt(combo->GetItems(), combo->GetItemIndex());
  return AnsiToWide(EditControlWindowText(Control));
}

bool EditControlTakesArrows(TWinControl* Control) {
  return As<TMonthCalendar>(Control) != nullptr || As<TComboBoxEx>(Control) != nullptr;
}

bool EditControlIsDropDownList(TWinControl* Control) {
  auto* combo = As<TComboBox>(Control);
  // A combo box of any other style, or a control that is no combo box, is not a drop-down list.
  return combo != nullptr && combo->GetStyle() == csDropDownList;
}
