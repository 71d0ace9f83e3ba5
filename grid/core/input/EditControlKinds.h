#pragma once
// What the grid knows of each kind of control an application may edit a cell in: how its text
// is read and set, how a cell's text is loaded into it and how its result is read back.
#include "platform/controls/Control.h"
#include "platform/system/SysTypes.h"

// The control's window text: what an edit box or a combo box holds, what a date-time picker
// shows, else its caption.
AnsiString EditControlWindowText(TWinControl* Control);
// Sets the window text; a date-time picker's shows its date and is not set.
void SetEditControlWindowText(TWinControl* Control, const AnsiString& Text);
// Buttons, check boxes, group boxes and panels show no text to load (a radio group shows its
// chosen item, and is loaded).
bool EditControlShowsNoText(TWinControl* Control);
// Loads a cell's text into the control by its kind: the item of that text chosen, the date or
// the position it reads as, else the text itself.
void LoadEditControlByKind(TWinControl* Control, const WideString& Text);
// The text the control gives back by its kind: the chosen item, the date as short date text,
// the position as a number, else its window text.
WideString EditControlResultByKind(TWinControl* Control);
// A month calendar and an extended combo box take the arrows, which they do not ask for.
bool EditControlTakesArrows(TWinControl* Control);
// A drop-down list has no caret for Left and Right to move.
bool EditControlIsDropDownList(TWinControl* Control);
