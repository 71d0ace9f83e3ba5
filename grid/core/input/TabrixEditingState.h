#pragma once
// What an edit in place keeps from its opening to its close; only the editing files use it.
#include "platform/controls/Control.h"
#include "platform/system/SysTypes.h"

struct TTabrixEditingState {
  // The text, rich text and row height the editor opened with: the close stores only a changed
  // text, and a cancelled edit gives the row its height back.
  WideString StartText;
  AnsiString StartRTF;
  int StartRowHeight = 0;
  // The selection last reported through OnEditorSelectionChanged.
  WideString LastSelText;
  // The custom edit control's own message handler, which the grid's stands in front of.
  TControl::TWndMethod SavedEditControlWndProc;
};
