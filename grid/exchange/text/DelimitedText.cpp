#include "grid/exchange/text/DelimitedText.h"

#include "grid/core/TabrixUtils.h"

WideChar DelimitedSeparator(int Mode) {
  if (Mode != kDelimitedCSV) return u'\t';
  const WideChar separator = WideListSeparator();
  return separator != 0 ? separator : u',';
}

namespace {

// The scanner over either kind of text: every character it acts on is ASCII, so 8-bit text can be
// cut into fields before it is decoded.
template <class Char>
void ScanFields(std::basic_string_view<Char> Text, Char Separator,
                const std::function<void(int, int, const std::basic_string<Char>&)>& Store) {
  constexpr Char kQuote = '"';
  std::basic_string<Char> field;
  int col = 0;
  int row = 0;
  bool quoted = false;
  // Set by every character but a carriage return after the last record's line feed.
  bool pendingRecord = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const Char ch = Text[i];
    if (ch == '\r') continue;
    pendingRecord = true;
    if (ch == kQuote) {
      if (!quoted) {
        quoted = true;
      } else if (i + 1 < Text.size() && Text[i + 1] == kQuote) {
        field += kQuote;
        ++i;
      } else {
        quoted = false;
      }
    } else if (ch == Separator && !quoted) {
      Store(col, row, field);
      field.clear();
      ++col;
    } else if (ch == '\n') {
      if (quoted) {
        field += '\r';
        field += '\n';
      } else {
        Store(col, row, field);
        field.clear();
        ++row;
        col = 0;
        pendingRecord = false;
      }
    } else {
      field += ch;
    }
  }
  if (pendingRecord) Store(col, row, field);
}

}  // namespace

void ScanDelimitedText(const WideString& Text, WideChar Separator, const TDelimitedFieldSink& Store) {
  ScanFields<WideChar>(Text, Separator, Store);
}

void ScanDelimitedBytes(std::string_view Text, char Separator, const TDelimitedByteSink& Store) {
  ScanFields<char>(Text, Separator, Store);
}

WideString DelimitedField(const WideString& Text, WideChar Separator) {
  WideString field;
  WideStringReplace(Text, u"\r\n", u"\n", field, rfReplaceAll);
  if (field.find_first_of(WideString{u'\n', Separator, kDelimitedQuote}) == WideString::npos) return field;
  return QuoteText(field);
}
