#pragma once
// A whole INI text held in memory as sections of raw "key=value" lines, for the grid's settings
// text. Unlike the usual INI class nothing is ever trimmed, a section keeps its lines in the order
// they came (a key written twice stays twice; reads find the first), comment lines are dropped,
// and the text comes out with the sections sorted by name.
#include <memory>
#include <string_view>
#include <vector>

#include "grid/exchange/ini/IniSectionLines.h"
#include "platform/classes/StringList.h"

class TTabrixIniFile : public TObject {
 public:
  // Loads the file unless DoNotLoad; a missing file or an empty name gives an empty store.
  TTabrixIniFile(const AnsiString& FileName, bool DoNotLoad);
  // Never writes the file.
  ~TTabrixIniFile() override;
  AnsiString ClassName() const override { return "TTabrixIniFile"; }

  // Reads the named file when it exists; its read errors reach the caller.
  void LoadValues();
  // Replaces everything with the sections parsed from the lines.
  void SetStrings(TStrings* List);
  void Clear();
  // The new, empty line list of the section.
  TIniSectionLines* AddSection(const AnsiString& Section);
  // Appends the whole text to the list: per section "[name]", its lines and one empty line.
  void GetStrings(TStrings* List);
  // Replaces the file with the whole text; write errors reach the caller.
  void UpdateFile();

  // Each appends one line, making the section when it is absent.
  void WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value);
  void WriteInteger(const AnsiString& Section, const AnsiString& Ident, int32_t Value);
  void WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value);
  void WriteFloat(const AnsiString& Section, const AnsiString& Ident, double Value);
  // The line is stored as UTF-8.
  void WriteWideString(const AnsiString& Section, const AnsiString& Ident, const WideString& Value);

  // The text after the first "=" of the first line whose name matches Ident (without regard to
  // case); Default when there is none. Numbers that do not convert give Default.
  AnsiString ReadString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default);
  int32_t ReadInteger(const AnsiString& Section, const AnsiString& Ident, int32_t Default);
  bool ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default);
  double ReadFloat(const AnsiString& Section, const AnsiString& Ident, double Default);
  // The name of every section, sorted.
  void ReadSections(TStrings* Strings) const;
  // The name part of every line (empty for a line without "="), in line order.
  void ReadSection(const AnsiString& Section, TStrings* Strings);
  // A copy of every line of the section.
  void ReadSectionValues(const AnsiString& Section, TStrings* Strings);
  // The lines of the section as they are held (none when it is absent), valid until the next
  // change of the store.
  const TIniSectionLines& SectionLines(const AnsiString& Section) const;
  bool ValueExists(const AnsiString& Section, const AnsiString& Ident);
  // True when the section exists and holds at least one line.
  bool SectionExists(const AnsiString& Section);

 private:
  TIniSectionLines* FindSection(const AnsiString& Section) const;
  // The lines of the section at Index of the sorted list.
  TIniSectionLines* SectionAt(int Index) const;
  // A load gathers the sections as they come and sorts them once at its end (dropping the
  // repeated ones), so that a text of many sections loads in time that grows as n log n.
  void BeginLoad();
  void EndLoad();
  // Takes one line of settings text: a header starts a section, other lines join the current
  // one, empty lines and comments go.
  void TakeLine(std::string_view Line, TIniSectionLines*& Current);
  TIniSectionLines* SectionForWriting(const AnsiString& Section);

  AnsiString FFileName;
  // The section names, sorted, each with its lines as the object; the lines live in FSectionLines.
  std::unique_ptr<TStringList> FSections;
  std::vector<std::unique_ptr<TIniSectionLines>> FSectionLines;
  // The section written last, and the exact name it was asked by.
  TIniSectionLines* FLastWritten = nullptr;
  AnsiString FLastWrittenName;
};
