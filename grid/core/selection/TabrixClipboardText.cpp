/*
 * Builds a cell's clipboard text and undoes its quoting, puts text on the clipboard in 8-bit and
 * wide form, and moves the grid's cell component through a private clipboard format as a binary
 * stream. TClipboardSession opens the clipboard on construction and closes it on destruction.
 */
#include "grid/core/selection/TabrixClipboardText.h"

#include "grid/core/selection/TabrixClipboardStream.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Clipboard.h"
#include "platform/system/TextEncoding.h"

WideString UnquoteText(const WideString& Text) {
  // Example: "a""b" gives a"b, while "a"b" comes back whole because its inner quote is not
  // doubled; a text shorter than two characters is returned as it is.
  if (Text.size() < 2 || Text.front() != u'"' || Text.back() != u'"') return Text;
  const size_t closing = Text.size() - 1;
  WideString result;
  for (size_t i = 1; i < closing; ++i) {
    if (Text[i] == u'"') {
      // A quote inside the field comes doubled; a single one means the text is no quoted field.
      if (i + 1 == closing || Text[i + 1] != u'"') return Text;
      ++i;
    }
    result += Text[i];
  }
  return result;
}

TClipboardSession::TClipboardSession() { Clipboard()->Open(); }
TClipboardSession::~TClipboardSession() { Clipboard()->Close(); }

void SetClipboardWideText(const WideString& Text) {
  TClipboard* clipboard = Clipboard();
  clipboard->Open();
  clipboard->SetAsText(WideToAnsi(Text));
  clipboard->SetWideText(Text);
  clipboard->Close();
}

WideString ClipboardTextOf(const TTabrixCell* Cell) {
  const WideString text = Cell->GetPlainText();
  // Only text with a CR LF changes: the loop drops each CR that comes before an LF, so a CR LF b
  // becomes a LF b before quoting, and a lone CR stays.
  if (text.find(u"\r\n") == WideString::npos) return text;
  WideString joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    joined += text[i];
  }
  return QuoteText(joined);
}

uint16_t TabrixCellsClipboardFormat() {
  // Registered once, on the first call; later calls return the stored id.
  static const uint16_t format = RegisterClipboardFormat("tabrix-cells");
  return format;
}

bool ClipboardHasTabrixCells() { return Clipboard()->HasFormat(TabrixCellsClipboardFormat()); }

void PutTabrixCellsOnClipboard(TComponent* Component) {
  TMemoryStream stream;
  WriteClipboardComponent(stream, Component);
  Clipboard()->SetBuffer(TabrixCellsClipboardFormat(), stream.GetBytes());
}

std::unique_ptr<TComponent> GetTabrixCellsFromClipboard() {
  TMemoryStream stream;
  stream.SetBytes(Clipboard()->GetBuffer(TabrixCellsClipboardFormat()));
  return ReadClipboardComponent(stream);
}
