/*
 * Parses a mask once into places, one for each literal or input character, and a mask string for
 * Qt's line edit. Case switches and "!" add no place, so FirstMissing and TextFrom read edit text
 * character i as place i. Text and edit text are converted through the places.
 */
#include "platform/controls/EditMask.h"

#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {

// Characters that mean something to the line edit's mask, so that a literal one is escaped.
constexpr std::u16string_view kWindowMaskCharacters = u"AaNnXx90Dd#HhBb><!\\[]{};";

// Maps a mask input character to Qt's mask character with the same meaning and whether a place
// must be filled.
struct TInputKind {
  char16_t MaskChar;
  char16_t WindowChar;
  bool Required;
};

// Qt's required and optional digit letters are the reverse of the mask's: mask "0" maps to Qt "9".
constexpr TInputKind kInputKinds[] = {
    {u'L', u'A', true},  {u'l', u'a', false}, {u'A', u'N', true},  {u'a', u'n', false}, {u'C', u'X', true},
    {u'c', u'x', false}, {u'0', u'9', true},  {u'9', u'0', false}, {u'#', u'#', false},
};

}  // namespace

TEditMask::TEditMask(const AnsiString& Mask) {
  const WideString mask = AnsiToWide(Mask);
  size_t i = 0;
  for (; i < mask.size() && mask[i] != u';'; ++i) {
    const char16_t c = mask[i];
    // A backslash at the very end falls through and becomes a literal backslash.
    if (c == u'\\' && i + 1 < mask.size()) {
      AddLiteral(mask[++i]);
    } else if (c == u'<' && i + 1 < mask.size() && mask[i + 1] == u'>') {
      FWindowMask += u'!';
      ++i;
    } else if (c == u'>' || c == u'<') {
      FWindowMask += c;
    } else if (c == u'!') {
      // Leading blanks are not trimmed here; the character only marks the mask as such.
    } else if (c == u':') {
      AddLiteral(static_cast<char16_t>(FormatSettings.TimeSeparator));
    } else if (c == u'/') {
      AddLiteral(static_cast<char16_t>(FormatSettings.DateSeparator));
    } else if (c == u'_') {
      AddLiteral(u' ');
    } else {
      bool input = false;
      for (const TInputKind& kind : kInputKinds) {
        if (kind.MaskChar != c) continue;
        AddInput(kind.WindowChar, kind.Required);
        input = true;
        break;
      }
      if (!input) AddLiteral(c);
    }
  }
  // The fields after the mask: whether literals are kept, then the blank.
  if (i < mask.size()) ++i;
  if (i < mask.size() && mask[i] != u';') FSavesLiterals = mask[i++] != u'0';
  if (i < mask.size() && mask[i] == u';' && i + 1 < mask.size()) FBlank = mask[i + 1];
  // Qt reads the character after ";" as its blank; a mask with no places gets no suffix.
  if (!FPlaces.empty()) FWindowMask += WideString(u";") + FBlank;
}

void TEditMask::AddInput(char16_t WindowChar, bool Required) {
  FPlaces.push_back(TPlace{false, Required, 0});
  FWindowMask += WindowChar;
}

void TEditMask::AddLiteral(char16_t Char) {
  FPlaces.push_back(TPlace{true, false, Char});
  // A literal that is a Qt mask character, such as "9", is escaped so Qt does not read it as
  // input.
  if (kWindowMaskCharacters.find(Char) != std::u16string_view::npos) FWindowMask += u'\\';
  FWindowMask += Char;
}

int TEditMask::FirstMissing(const WideString& EditText) const {
  for (size_t i = 0; i < FPlaces.size(); ++i) {
    if (!FPlaces[i].Required) continue;
    // A required place is missing when the edit text is too short there or holds the blank or a
    // space.
    if (i >= EditText.size() || EditText[i] == FBlank || EditText[i] == u' ') return static_cast<int>(i);
  }
  return -1;
}

WideString TEditMask::TextFrom(const WideString& EditText) const {
  WideString text;
  for (size_t i = 0; i < FPlaces.size(); ++i) {
    const char16_t c = i < EditText.size() ? EditText[i] : FBlank;
    if (FPlaces[i].Literal) {
      if (FSavesLiterals) text += FPlaces[i].Char;
    } else {
      text += c == FBlank ? u' ' : c;
    }
  }
  return text;
}

WideString TEditMask::EditTextFrom(const WideString& Text) const {
  // When literals are kept, Text already has one character per place.
  if (FSavesLiterals) return Text;
  WideString edit;
  size_t next = 0;
  for (const TPlace& place : FPlaces) {
    if (place.Literal) {
      edit += place.Char;
    } else {
      // Text's characters fill the input places in order; when Text runs out the blank fills the
      // rest, and spaces turn back into the blank.
      const char16_t c = next < Text.size() ? Text[next++] : FBlank;
      edit += c == u' ' ? FBlank : c;
    }
  }
  return edit;
}
