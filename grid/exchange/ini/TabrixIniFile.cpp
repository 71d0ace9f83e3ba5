#include "grid/exchange/ini/TabrixIniFile.h"

#include <filesystem>

#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// The name part of a line: the text before its first "=", empty without one.
AnsiString NamePart(const AnsiString& Line) {
  const size_t equals = Line.find('=');
  return equals == AnsiString::npos ? AnsiString() : Line.substr(0, equals);
}

// Brackets an update of a caller's list, so that a list on screen redraws once.
class TUpdateBracket {
 public:
  explicit TUpdateBracket(TStrings* List) : FList(List) { FList->BeginUpdate(); }
  ~TUpdateBracket() { FList->EndUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  TStrings* FList;
};
}  // namespace

TTabrixIniFile::TTabrixIniFile(const AnsiString& FileName, bool DoNotLoad)
    : FFileName(FileName), FSections(std::make_unique<TStringList>()) {
  if (!DoNotLoad) LoadValues();
  FSections->SetSorted(true);
}

TTabrixIniFile::~TTabrixIniFile() { Clear(); }

void TTabrixIniFile::LoadValues() {
  std::error_code error;
  if (FFileName.empty() || !std::filesystem::exists(FFileName, error)) return;
  TStringList lines;
  lines.LoadFromFile(FFileName);
  SetStrings(&lines);
}

void TTabrixIniFile::Clear() {
  for (int i = 0; i < FSections->GetCount(); ++i) delete FSections->GetObject(i);
  FSections->Clear();
}

TStringList* TTabrixIniFile::AddSection(const AnsiString& Section) {
  auto lines = std::make_unique<TStringList>();
  FSections->AddObject(Section, lines.get());
  return lines.release();
}

void TTabrixIniFile::SetStrings(TStrings* List) {
  Clear();
  TStringList* current = nullptr;
  for (int i = 0; i < List->GetCount(); ++i) {
    const AnsiString line = List->Get(i);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[' && line.back() == ']' && line.size() >= 2) {
      const AnsiString name = line.substr(1, line.size() - 2);
      // A repeated header's lines are dropped: the first section of a name is the one kept.
      current = FindSection(name) ? nullptr : AddSection(name);
    } else if (current != nullptr) {
      current->Add(line);
    }
  }
}

void TTabrixIniFile::GetStrings(TStrings* List) {
  TUpdateBracket bracket(List);
  for (int i = 0; i < FSections->GetCount(); ++i) {
    List->Add("[" + FSections->Get(i) + "]");
    List->AddStrings(static_cast<TStringList*>(FSections->GetObject(i)));
    List->Add(AnsiString());
  }
}

void TTabrixIniFile::UpdateFile() {
  TStringList text;
  GetStrings(&text);
  text.SaveToFile(FFileName);
}

TStringList* TTabrixIniFile::FindSection(const AnsiString& Section) const {
  const int index = FSections->IndexOf(Section);
  return index < 0 ? nullptr : static_cast<TStringList*>(FSections->GetObject(index));
}

TStringList* TTabrixIniFile::SectionForWriting(const AnsiString& Section) {
  TStringList* lines = FindSection(Section);
  return lines ? lines : AddSection(Section);
}

void TTabrixIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value) {
  SectionForWriting(Section)->Add(Ident + "=" + Value);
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
  SectionForWriting(Section)->Add(WideToAnsi(AnsiToWide(Ident + "=") + Value));
}

AnsiString TTabrixIniFile::ReadString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default) {
  const TStringList* lines = FindSection(Section);
  if (lines == nullptr) return Default;
  const int index = lines->IndexOfName(Ident);
  if (index < 0) return Default;
  const AnsiString line = lines->Get(index);
  return line.substr(line.find('=') + 1);
}

int32_t TTabrixIniFile::ReadInteger(const AnsiString& Section, const AnsiString& Ident, int32_t Default) {
  int32_t value = 0;
  return TryStrToInt(ReadString(Section, Ident, AnsiString()), value) ? value : Default;
}

bool TTabrixIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

double TTabrixIniFile::ReadFloat(const AnsiString& Section, const AnsiString& Ident, double Default) {
  double value = 0;
  return TryStrToFloat(ReadString(Section, Ident, AnsiString()), value) ? value : Default;
}

void TTabrixIniFile::ReadSection(const AnsiString& Section, TStrings* Strings) {
  TUpdateBracket bracket(Strings);
  Strings->Clear();
  const TStringList* lines = FindSection(Section);
  if (lines == nullptr) return;
  for (int i = 0; i < lines->GetCount(); ++i) Strings->Add(NamePart(lines->Get(i)));
}

void TTabrixIniFile::ReadSectionValues(const AnsiString& Section, TStrings* Strings) {
  TUpdateBracket bracket(Strings);
  Strings->Clear();
  if (TStringList* lines = FindSection(Section)) Strings->AddStrings(lines);
}

bool TTabrixIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident) {
  TStringList names;
  ReadSection(Section, &names);
  return names.IndexOf(Ident) >= 0;
}

bool TTabrixIniFile::SectionExists(const AnsiString& Section) {
  const TStringList* lines = FindSection(Section);
  return lines != nullptr && lines->GetCount() > 0;
}
