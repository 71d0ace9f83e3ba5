#pragma once
// The clipboard's text side for the grid, and the transfer of the grid's cell component.
#include <memory>

#include "grid/model/SheetText.h"
#include "platform/classes/Component.h"
#include "platform/system/SysTypes.h"

class TTabrixCell;

// A text that is one whole quoted field, as QuoteText writes it, without its quotes and with its
// doubled quotes made single; any other text comes back as it is, since a paste must not lose
// what follows a quote that only starts the text.
WideString UnquoteText(const WideString& Text);
// Puts the text on the clipboard as 8-bit and as wide text.
void SetClipboardWideText(const WideString& Text);
// A cell's text as copied: its plain text; one with line breaks gets LF for every CR LF and is
// quoted, so that a pasting program sees a single field.
WideString ClipboardTextOf(const TTabrixCell* Cell);

// Keeps the clipboard open for its lifetime, so that what is set meanwhile goes as one set.
class TClipboardSession {
 public:
  TClipboardSession();
  ~TClipboardSession();
  TClipboardSession(const TClipboardSession&) = delete;
  TClipboardSession& operator=(const TClipboardSession&) = delete;
};

// The private clipboard format of the grid's cell component.
uint16_t TabrixCellsClipboardFormat();
bool ClipboardHasTabrixCells();
// Adds the component to the clipboard (opened or not).
void PutTabrixCellsOnClipboard(TComponent* Component);
// The component on the clipboard; raises EReadError when the data there is damaged.
std::unique_ptr<TComponent> GetTabrixCellsFromClipboard();
