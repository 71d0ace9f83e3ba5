/*
 * Keeps a section's lines in one string, each ending in CRLF, with each line's start offset stored
 * in FStarts. Line slices one out without its break. IndexOfName returns the first line whose text
 * before '=' matches the name case-insensitively, or -1.
 */
#include "grid/exchange/ini/IniSectionLines.h"

#include "platform/classes/StringList.h"

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}  // namespace

std::string_view TIniSectionLines::Line(int Index) const {
  const size_t i = static_cast<size_t>(Index);
  const size_t next = i + 1 < FStarts.size() ? FStarts[i + 1] : FText.size();
  // For example, after Add("a=1") and Add("b"), FText is "a=1\r\nb\r\n" and FStarts is {0, 5}, so
  // Line(1) is the 1 character at offset 5.
  return std::string_view(FText).substr(FStarts[i], next - FStarts[i] - kLineBreak.size());
}

void TIniSectionLines::Add(std::string_view Line) {
  FStarts.push_back(FText.size());
  FText += Line;
  FText += kLineBreak;
}

void TIniSectionLines::Add(std::string_view Name, std::string_view Value) {
  FStarts.push_back(FText.size());
  FText += Name;
  FText += '=';
  FText += Value;
  FText += kLineBreak;
}

int TIniSectionLines::IndexOfName(const AnsiString& Name) const {
  for (int i = 0; i < GetCount(); ++i) {
    const std::string_view line = Line(i);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && SameText(AnsiString(line.substr(0, equals)), Name)) return i;
  }
  return -1;
}
