#include "grid/exchange/text/DelimitedText.h"

#include "grid/core/TabrixUtils.h"

WideChar DelimitedSeparator(int Mode) {
  if (Mode != kDelimitedCSV) return u'\t';
  const WideChar separator = WideListSeparator();
  return separator != 0 ? separator : u',';
}

void ScanDelimitedText(const WideString& Text, WideChar Separator, const TDelimitedFieldSink& Store) {
  WideString field;
  int col = 0;
  int row = 0;
  bool quoted = false;
  // Set by every character but a carriage return after the last record's line feed.
  bool pendingRecord = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const WideChar ch = Text[i];
    if (ch == u'\r') continue;
    pendingRecord = true;
    if (ch == kDelimitedQuote) {
      if (!quoted) {
        quoted = true;
      } else if (i + 1 < Text.size() && Text[i + 1] == kDelimitedQuote) {
        field += kDelimitedQuote;
        ++i;
      } else {
        quoted = false;
      }
    } else if (ch == Separator && !quoted) {
      Store(col, row, field);
      field.clear();
      ++col;
    } else if (ch == u'\n') {
      if (quoted) {
        field += u"\r\n";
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

WideString DelimitedField(const WideString& Text, WideChar Separator) {
  WideString field;
  WideStringReplace(Text, u"\r\n", u"\n", field, rfReplaceAll);
  if (field.find_first_of(WideString{u'\n', Separator, kDelimitedQuote}) == WideString::npos) return field;
  return QuoteText(field);
}
