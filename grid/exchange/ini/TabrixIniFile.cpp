/*
 * Keeps an INI text in memory as a sorted list of section names, each pointing at a
 * TIniSectionLines that the FSectionLines vector owns. A load (from the file or from a string
 * list) runs BeginLoad, then TakeLine for each line, then EndLoad, which sorts the names once and
 * drops repeated sections. Writers append lines through SectionForWriting, which caches the
 * section written last. Readers find a section by name and search its lines for the first matching
 * name. UpdateFile and GetStrings put the text back together in the sorted section order.
 */
#include "grid/exchange/ini/TabrixIniFile.h"

#include <filesystem>
#include <unordered_set>
#include <utility>

#include "platform/system/NumberFormat.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// The name part of a line: the text before its first "=", empty without one.
AnsiString NamePart(std::string_view Line) {
  // "=x" and "x" both give an empty name, so ReadSection cannot tell them apart.
  const size_t equals = Line.find('=');
  return equals == std::string_view::npos ? AnsiString() : AnsiString(Line.substr(0, equals));
}

// Appends the lines as a list's own, as AddStrings would.
void AddLines(TStrings* List, const TIniSectionLines& Lines) {
  for (int i = 0; i < Lines.GetCount(); ++i) List->AddObject(AnsiString(Lines.Line(i)), nullptr);
}
}  // namespace

TTabrixIniFile::TTabrixIniFile(const AnsiString& FileName, bool DoNotLoad)
    : FFileName(FileName), FSections(std::make_unique<TStringList>()) {
  FSections->SetSorted(true);
  if (!DoNotLoad) LoadValues();
}

TTabrixIniFile::~TTabrixIniFile() { Clear(); }

void TTabrixIniFile::LoadValues() {
  std::error_code error;
  // A missing file leaves the store as it was: Clear runs only once the file is known to exist and
  // has been read.
  if (FFileName.empty() || !std::filesystem::exists(FFileName, error)) return;
  const AnsiString text = ReadTextFile(FFileName);
  BeginLoad();
  TIniSectionLines* current = nullptr;
  ForEachTextLine(text, [&](std::string_view Line) { TakeLine(Line, current); });
  EndLoad();
}

void TTabrixIniFile::BeginLoad() {
  Clear();
  // Unsorted while loading, AddSection only appends, so n sections cost one sort at EndLoad rather
  // than n sorted inserts.
  FSections->SetSorted(false);
}

void TTabrixIniFile::EndLoad() {
  // The sort is stable: of the sections with one name, the one that came first comes first.
  FSections->SetSorted(true);
  std::vector<int> repeated;
  for (int i = 1; i < FSections->GetCount(); ++i) {
    // After the sort, equal names sit next to each other: for A, a, B, index 1 is recorded as a
    // repeat of index 0.
    if (SameText(FSections->Line(i - 1), FSections->Line(i))) repeated.push_back(i);
  }
  if (repeated.empty()) return;
  // A repeated header's lines are dropped: the first section of a name is the one kept.
  std::unordered_set<const TObject*> dropped;
  std::vector<std::pair<AnsiString, TObject*>> kept;
  kept.reserve(FSections->GetCount() - repeated.size());
  for (int i = 0, next = 0; i < FSections->GetCount(); ++i) {
    if (next < static_cast<int>(repeated.size()) && repeated[next] == i) {
      // The pointers are gathered before FSections->Clear() below, since after it the list no
      // longer holds them.
      dropped.insert(FSections->GetObject(i));
      ++next;
    } else {
      kept.emplace_back(FSections->Line(i), FSections->GetObject(i));
    }
  }
  // In order, each name joins the sorted list at its end.
  FSections->Clear();
  for (auto& [name, lines] : kept) FSections->AddObject(name, lines);
  // Freed only after the list is rebuilt, so the list never points at a deleted section.
  std::erase_if(FSectionLines,
                [&](const std::unique_ptr<TIniSectionLines>& Lines) { return dropped.count(Lines.get()) > 0; });
}

void TTabrixIniFile::Clear() {
  // Cleared first: the cached pointer would dangle once FSectionLines frees its sections.
  FLastWritten = nullptr;
  FSections->Clear();
  FSectionLines.clear();
}

TIniSectionLines* TTabrixIniFile::AddSection(const AnsiString& Section) {
  // The pointer stays valid as the vector grows, because the vector holds unique_ptrs and the
  // objects themselves never move.
  TIniSectionLines* lines = FSectionLines.emplace_back(std::make_unique<TIniSectionLines>()).get();
  FSections->AddObject(Section, lines);
  return lines;
}

void TTabrixIniFile::SetStrings(TStrings* List) {
  BeginLoad();
  TIniSectionLines* current = nullptr;
  for (int i = 0; i < List->GetCount(); ++i) TakeLine(List->Get(i), current);
  EndLoad();
}

void TTabrixIniFile::TakeLine(std::string_view Line, TIniSectionLines*& Current) {
  if (Line.empty() || Line[0] == ';') return;
  // "[]" gives a section with an empty name. A single "[" is never a header, because its last
  // character is "[" and not "]".
  if (Line[0] == '[' && Line.back() == ']' && Line.size() >= 2) {
    // A second header of a name that is already present starts a new section, and EndLoad drops
    // it, so its lines are lost rather than merged.
    Current = AddSection(AnsiString(Line.substr(1, Line.size() - 2)));
  } else if (Current != nullptr) {
    // Lines that come before the first header have no section, and they are dropped.
    Current->Add(Line);
  }
}

void TTabrixIniFile::GetStrings(TStrings* List) {
  const TUpdateScope update(*List);
  for (int i = 0; i < FSections->GetCount(); ++i) {
    List->Add("[" + FSections->Get(i) + "]");
    AddLines(List, *SectionAt(i));
    List->Add(AnsiString());
  }
}

void TTabrixIniFile::UpdateFile() {
  // The text GetStrings gives, made at once: a grid's settings can run to millions of lines.
  size_t size = 0;
  for (int i = 0; i < FSections->GetCount(); ++i) {
    // The 6 counts "[", "]", the header's CR LF and the empty line's CR LF. For a name "Cells"
    // whose lines take 40 bytes, 5 + 6 + 40 = 51 bytes are reserved.
    size += FSections->Get(i).size() + 6 + SectionAt(i)->Text().size();
  }
  AnsiString text;
  text.reserve(size);
  for (int i = 0; i < FSections->GetCount(); ++i) {
    text += "[" + FSections->Get(i) + "]\r\n";
    text += SectionAt(i)->Text();
    text += "\r\n";
  }
  WriteTextFile(FFileName, text);
}

TIniSectionLines* TTabrixIniFile::FindSection(const AnsiString& Section) const {
  const int index = FSections->IndexOf(Section);
  return index < 0 ? nullptr : SectionAt(index);
}

TIniSectionLines* TTabrixIniFile::SectionAt(int Index) const {
  return static_cast<TIniSectionLines*>(FSections->GetObject(Index));
}

TIniSectionLines* TTabrixIniFile::SectionForWriting(const AnsiString& Section) {
  // Writers put many lines into one section after the other.
  if (FLastWritten != nullptr && Section == FLastWrittenName) return FLastWritten;
  TIniSectionLines* lines = FindSection(Section);
  // FLastWritten is reset by Clear, so this cache never outlives the sections it points into.
  FLastWritten = lines ? lines : AddSection(Section);
  FLastWrittenName = Section;
  return FLastWritten;
}

void TTabrixIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value) {
  SectionForWriting(Section)->Add(Ident, Value);
}

void TTabrixIniFile::WriteInteger(const AnsiString& Section, const AnsiString& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

void TTabrixIniFile::WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TTabrixIniFile::WriteFloat(const AnsiString& Section, const AnsiString& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

void TTabrixIniFile::WriteWideString(const AnsiString& Section, const AnsiString& Ident, const WideString& Value) {
  // A name that is UTF-8 already reads back as itself; only other names go through wide text.
  const AnsiString name = IsValidUtf8(Ident) ? Ident : WideToAnsi(AnsiToWide(Ident));
  // Only the name goes through the UTF-8 check; the value always goes through WideToAnsi.
  SectionForWriting(Section)->Add(name, WideToAnsi(Value));
}

AnsiString TTabrixIniFile::ReadString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default) {
  const TIniSectionLines* lines = FindSection(Section);
  if (lines == nullptr) return Default;
  const int index = lines->IndexOfName(Ident);
  if (index < 0) return Default;
  const std::string_view line = lines->Line(index);
  return AnsiString(line.substr(line.find('=') + 1));
}

int32_t TTabrixIniFile::ReadInteger(const AnsiString& Section, const AnsiString& Ident, int32_t Default) {
  int32_t value = 0;
  // The empty default can never convert, so a missing key and a text that does not convert both
  // give Default.
  return TryStrToInt(ReadString(Section, Ident, AnsiString()), value) ? value : Default;
}

bool TTabrixIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default) {
  // Any integer other than 0 reads as true, for example "2" or "-1". A text that is not a number
  // gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

double TTabrixIniFile::ReadFloat(const AnsiString& Section, const AnsiString& Ident, double Default) {
  double value = 0;
  return TryStrToFloat(ReadString(Section, Ident, AnsiString()), value) ? value : Default;
}

void TTabrixIniFile::ReadSections(TStrings* Strings) const {
  const TUpdateScope update(*Strings);
  Strings->Clear();
  for (int i = 0; i < FSections->GetCount(); ++i) Strings->Add(FSections->Get(i));
}

void TTabrixIniFile::ReadSection(const AnsiString& Section, TStrings* Strings) {
  const TUpdateScope update(*Strings);
  Strings->Clear();
  const TIniSectionLines* lines = FindSection(Section);
  if (lines == nullptr) return;
  for (int i = 0; i < lines->GetCount(); ++i) Strings->Add(NamePart(lines->Line(i)));
}

const TIniSectionLines& TTabrixIniFile::SectionLines(const AnsiString& Section) const {
  // The shared empty object lets callers take a reference without checking for null.
  static const TIniSectionLines kNoLines;
  const TIniSectionLines* lines = FindSection(Section);
  return lines != nullptr ? *lines : kNoLines;
}

void TTabrixIniFile::ReadSectionValues(const AnsiString& Section, TStrings* Strings) {
  const TUpdateScope update(*Strings);
  Strings->Clear();
  if (const TIniSectionLines* lines = FindSection(Section)) AddLines(Strings, *lines);
}

bool TTabrixIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident) {
  TStringList names;
  ReadSection(Section, &names);
  // Each call builds a list of every name in the section before it searches.
  return names.IndexOf(Ident) >= 0;
}

bool TTabrixIniFile::SectionExists(const AnsiString& Section) {
  const TIniSectionLines* lines = FindSection(Section);
  // A header with no lines under it counts as absent here, even though ReadSections lists it.
  return lines != nullptr && lines->GetCount() > 0;
}
