#include "grid/exchange/ini/SettingsLineBreaks.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/system/SysTypes.h"

namespace {
template <class TText>
TText Ascii(const char* Text) {
  TText result;
  for (; *Text; ++Text) result += static_cast<typename TText::value_type>(*Text);
  return result;
}

template <class TText>
TText Code(const TText& Tag, typename TText::value_type Unit) {
  using TUnsigned = std::make_unsigned_t<typename TText::value_type>;
  return Tag + Ascii<TText>(("<" + std::to_string(static_cast<TUnsigned>(Unit)) + ">").c_str());
}

// True when the tag starts with its own end ("abab"): a text running into a written tag could
// then read as one.
template <class TText>
bool HasBorder(const TText& Tag) {
  for (size_t k = 1; k < Tag.size(); ++k) {
    if (Tag.compare(0, k, Tag, Tag.size() - k, k) == 0) return true;
  }
  return false;
}

// Reads a code "<n>" or "<>" at At; End is the position after it. Empty Unit stands for "<>".
template <class TText>
bool ReadCode(const TText& Text, size_t At, bool& TagText, typename TText::value_type& Unit, size_t& End) {
  using TUnsigned = std::make_unsigned_t<typename TText::value_type>;
  if (At >= Text.size() || Text[At] != '<') return false;
  uint32_t value = 0;
  size_t i = At + 1;
  for (; i < Text.size() && i < At + 6 && Text[i] >= '0' && Text[i] <= '9'; ++i) value = value * 10 + (Text[i] - '0');
  if (i >= Text.size() || Text[i] != '>' || value > std::numeric_limits<TUnsigned>::max()) return false;
  TagText = i == At + 1;
  Unit = static_cast<typename TText::value_type>(value);
  End = i + 1;
  return true;
}
}  // namespace

template <class TText>
bool NeedsNoLineBreakCodes(const TText& Text, const TText& Tag) {
  const bool breaks = std::any_of(Text.begin(), Text.end(), [](auto Unit) { return Unit == '\r' || Unit == '\n'; });
  // The tag's border is asked for last: most texts hold none of the tag's first character.
  return !breaks && Text.find(Tag) == TText::npos && !(Text.find(Tag[0]) != TText::npos && HasBorder(Tag));
}

template <class TText>
TText EncodeLineBreaks(const TText& Text, const TText& Tag, bool TagIsCrLf) {
  if (NeedsNoLineBreakCodes(Text, Tag)) return Text;
  // With a tag that starts with its own end, every first character of the tag in the text is
  // written as a code, so that only written tags begin with it.
  const bool codeFirstUnit = HasBorder(Tag);
  TText result;
  for (size_t i = 0; i < Text.size();) {
    if (Text.compare(i, Tag.size(), Tag) == 0) {
      result += Tag + Ascii<TText>("<>");
      i += Tag.size();
      continue;
    }
    const auto unit = Text[i];
    if (TagIsCrLf && unit == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
      // The tag alone, unless what follows could read as its code.
      const bool plain = i + 2 == Text.size() ||
                         (Text[i + 2] != '<' && Text[i + 2] != '\r' && Text[i + 2] != '\n' && Text[i + 2] != Tag[0]);
      if (plain) {
        result += Tag;
        i += 2;
        continue;
      }
    }
    if (unit == '\r' || unit == '\n' || (codeFirstUnit && unit == Tag[0])) {
      result += Code(Tag, unit);
    } else {
      result += unit;
    }
    ++i;
  }
  return result;
}

template <class TText>
TText DecodeLineBreaks(TText Text, const TText& Tag, bool TagIsCrLf) {
  if (Text.find(Tag) == TText::npos) return Text;
  TText result;
  for (size_t i = 0; i < Text.size();) {
    if (Text.compare(i, Tag.size(), Tag) != 0) {
      result += Text[i++];
      continue;
    }
    i += Tag.size();
    bool tagText = false;
    typename TText::value_type unit{};
    size_t end = 0;
    if (ReadCode(Text, i, tagText, unit, end)) {
      result += tagText ? Tag : TText(1, unit);
      i = end;
    } else {
      result += TagIsCrLf ? Ascii<TText>("\r\n") : Tag;
    }
  }
  return result;
}

template bool NeedsNoLineBreakCodes(const AnsiString&, const AnsiString&);
template bool NeedsNoLineBreakCodes(const WideString&, const WideString&);
template AnsiString EncodeLineBreaks(const AnsiString&, const AnsiString&, bool);
template WideString EncodeLineBreaks(const WideString&, const WideString&, bool);
template AnsiString DecodeLineBreaks(AnsiString, const AnsiString&, bool);
template WideString DecodeLineBreaks(WideString, const WideString&, bool);
