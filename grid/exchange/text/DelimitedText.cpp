#include "grid/exchange/text/DelimitedText.h"

#include <algorithm>
#include <string>

#include "grid/model/SheetText.h"

WideChar DelimitedSeparator(int Mode) {
  if (Mode != kDelimitedCSV) return u'\t';
  const WideChar separator = WideListSeparator();
  return separator != 0 ? separator : u',';
}

namespace {

// A field as the scanner collects it: while its characters are one unbroken run of the text it
// is only a view of that run, so that the usual field is never copied; the first character that
// breaks the run (after a dropped quote or carriage return, or a CR LF put in) makes it a copy.
template <class Char>
class TFieldCollector {
 public:
  using TView = std::basic_string_view<Char>;
  explicit TFieldCollector(TView Text) : FText(Text) {}

  // The characters from From up to To belong to the field.
  void Keep(size_t From, size_t To) {
    if (FCopied) {
      FCopy += FText.substr(From, To - From);
    } else if (FEnd == FStart) {
      FStart = From;
      FEnd = To;
    } else if (FEnd == From) {
      FEnd = To;
    } else {
      Copy();
      FCopy += FText.substr(From, To - From);
    }
  }
  // Characters that do not stand in the text as they are.
  void Append(TView Characters) {
    if (!FCopied) Copy();
    FCopy += Characters;
  }
  TView Field() const { return FCopied ? TView(FCopy) : FText.substr(FStart, FEnd - FStart); }
  void Clear() {
    FCopied = false;
    FCopy.clear();
    FStart = FEnd = 0;
  }

 private:
  void Copy() {
    FCopy.assign(Field());
    FCopied = true;
  }

  TView FText;
  size_t FStart = 0;
  size_t FEnd = 0;
  bool FCopied = false;
  std::basic_string<Char> FCopy;
};

// The scanner over either kind of text: every character it acts on is ASCII, so 8-bit text can be
// cut into fields before it is decoded. Store(Col, Row, Field) takes each field.
template <class Char, class Sink>
void ScanFields(std::basic_string_view<Char> Text, Char Separator, const Sink& Store) {
  constexpr Char kQuote = '"';
  constexpr Char kLineBreak[] = {'\r', '\n'};
  const auto actsOn = [Separator](Char C) { return C == Separator || C == kQuote || C == '\n' || C == '\r'; };
  TFieldCollector<Char> field(Text);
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
        field.Keep(i, i + 1);
        ++i;
      } else {
        quoted = false;
      }
    } else if (ch == Separator && !quoted) {
      Store(col, row, field.Field());
      field.Clear();
      ++col;
    } else if (ch == '\n') {
      if (quoted) {
        field.Append(std::basic_string_view<Char>(kLineBreak, 2));
      } else {
        Store(col, row, field.Field());
        field.Clear();
        ++row;
        col = 0;
        pendingRecord = false;
      }
    } else {
      // A run of characters the scanner does not act on is kept at once.
      size_t end = i + 1;
      while (end < Text.size() && !actsOn(Text[end])) ++end;
      field.Keep(i, end);
      i = end - 1;
    }
  }
  if (pendingRecord) Store(col, row, field.Field());
}

// Without a double quote every line feed ends a record and every separator ends a field, so the
// extent is a count of both, far cheaper than cutting the fields.
template <class Char>
TDelimitedExtent CountedExtent(std::basic_string_view<Char> Text, Char Separator) {
  TDelimitedExtent extent;
  int row = 0;
  for (size_t start = 0; start < Text.size(); ++row) {
    const size_t lineFeed = Text.find(Char('\n'), start);
    const size_t end = std::min(lineFeed, Text.size());
    const std::basic_string_view<Char> line = Text.substr(start, end - start);
    // A last record without a line feed is one only when it holds more than carriage returns.
    if (lineFeed != Text.npos || line.find_first_not_of(Char('\r')) != Text.npos) {
      // Found one after another: in 8-bit text a search passes many bytes at a time.
      int separators = 0;
      for (size_t at = line.find(Separator); at != Text.npos; at = line.find(Separator, at + 1)) ++separators;
      extent.LastCol = std::max(extent.LastCol, separators);
      extent.LastRow = row;
      extent.Fields += static_cast<std::size_t>(separators) + 1;
    }
    start = end + 1;
  }
  return extent;
}

template <class Char>
TDelimitedExtent ExtentOf(std::basic_string_view<Char> Text, Char Separator) {
  // A separator the scanner drops or ends records with never separates fields.
  if (Text.find(Char('"')) == Text.npos && Separator != Char('\r') && Separator != Char('\n')) {
    return CountedExtent(Text, Separator);
  }
  TDelimitedExtent extent;
  ScanFields(Text, Separator, [&extent](int Col, int Row, std::basic_string_view<Char>) {
    extent.LastCol = std::max(extent.LastCol, Col);
    extent.LastRow = Row;
    ++extent.Fields;
  });
  return extent;
}

}  // namespace

void ScanDelimitedText(const WideString& Text, WideChar Separator, const TDelimitedFieldSink& Store) {
  ScanFields(std::u16string_view(Text), Separator,
             [&Store](int Col, int Row, std::u16string_view Field) { Store(Col, Row, WideString(Field)); });
}

void ScanDelimitedBytes(std::string_view Text, char Separator, const TDelimitedByteSink& Store) {
  ScanFields(Text, Separator, Store);
}

TDelimitedExtent DelimitedExtent(const WideString& Text, WideChar Separator) {
  return ExtentOf(std::u16string_view(Text), Separator);
}

TDelimitedExtent DelimitedExtent(std::string_view Text, char Separator) { return ExtentOf(Text, Separator); }

WideString DelimitedField(WideString Text, WideChar Separator) {
  // Most texts hold no character that changes them: they are their own field, not copied.
  const auto changes = [Separator](WideChar C) {
    return C == Separator || C == kDelimitedQuote || C == u'\n' || C == u'\r';
  };
  if (std::none_of(Text.begin(), Text.end(), changes)) return Text;
  WideString field;
  WideStringReplace(Text, u"\r\n", u"\n", field, rfReplaceAll);
  if (field.find_first_of(WideString{u'\n', Separator, kDelimitedQuote}) == WideString::npos) return field;
  return QuoteText(field);
}
