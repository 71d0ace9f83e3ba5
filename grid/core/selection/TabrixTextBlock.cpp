#include "grid/core/selection/TabrixTextBlock.h"

#include <vector>

#include "grid/core/selection/TabrixClipboardText.h"

namespace {

constexpr WideChar kQuote = u'"';

bool EndsField(WideChar C) { return C == u'\t' || C == u'\r' || C == u'\n'; }

// The length of the text without one line end at its end.
size_t LengthWithoutFinalLineEnd(const WideString& Text) {
  size_t length = Text.size();
  if (length > 0 && Text[length - 1] == u'\n') --length;
  if (length > 0 && Text[length - 1] == u'\r' && length + 1 >= Text.size()) --length;
  return length;
}

// For every position of the text, the first quote at or after it that is not one of a doubled
// pair (counted from that position), or End when there is none: where a quoted field opened just
// before that position would close. Made in one pass from the end, so that reading stays linear
// however many fields start with a quote.
std::vector<size_t> ClosingQuotes(const WideString& Text, size_t End) {
  std::vector<size_t> closing(End + 1, End);
  for (size_t i = End; i-- > 0;) {
    if (Text[i] != kQuote) {
      closing[i] = closing[i + 1];
    } else if (i + 1 < End && Text[i + 1] == kQuote) {
      closing[i] = closing[i + 2];
    } else {
      closing[i] = i;
    }
  }
  return closing;
}

WideString Undoubled(const WideString& Text, size_t From, size_t To) {
  WideString field;
  for (size_t i = From; i < To; ++i) {
    field += Text[i];
    if (Text[i] == kQuote) ++i;
  }
  return field;
}

}  // namespace

void ReadTextBlock(const WideString& Text, const TTextBlockFieldSink& Store) {
  const size_t end = LengthWithoutFinalLineEnd(Text);
  const std::vector<size_t> closing =
      Text.find(kQuote) != WideString::npos ? ClosingQuotes(Text, end) : std::vector<size_t>();
  long long col = 0;
  long long row = 0;
  size_t start = 0;
  while (true) {
    size_t next = start;
    const size_t close = start < end && Text[start] == kQuote ? closing[start + 1] : end;
    if (close < end && (close + 1 == end || EndsField(Text[close + 1]))) {
      Store(col, row, Undoubled(Text, start + 1, close));
      next = close + 1;
    } else {
      while (next < end && !EndsField(Text[next])) ++next;
      Store(col, row, Text.substr(start, next - start));
    }
    if (next >= end) return;
    if (Text[next] == u'\t') {
      ++col;
    } else {
      if (Text[next] == u'\r' && next + 1 < end && Text[next + 1] == u'\n') ++next;
      ++row;
      col = 0;
    }
    start = next + 1;
  }
}

bool IsTextBlock(const WideString& Text) {
  // A tab that ends the text ends its only field.
  const WideString cut = !Text.empty() && Text.back() == u'\t' ? Text.substr(0, Text.size() - 1) : Text;
  bool several = false;
  ReadTextBlock(cut, [&](long long Col, long long Row, const WideString&) { several = several || Col > 0 || Row > 0; });
  return several;
}

WideString SingleTextValue(const WideString& Text) {
  return UnquoteText(Text.substr(0, LengthWithoutFinalLineEnd(Text)));
}
