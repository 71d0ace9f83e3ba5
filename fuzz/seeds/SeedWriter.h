#pragma once
// Where the seed generator puts what it makes: one folder per harness, one file per seed.
#include <filesystem>
#include <set>
#include <vector>

#include "platform/system/SysTypes.h"

class TSeedWriter {
 public:
  explicit TSeedWriter(std::filesystem::path Folder) : FFolder(std::move(Folder)) {}
  // Writes one seed of the harness's corpus.
  void Add(const AnsiString& Harness, const AnsiString& Name, const AnsiString& Bytes);
  // Writes a file beside the corpora (a dictionary).
  void AddFile(const AnsiString& Name, const AnsiString& Bytes);
  // A folder of the generator's own for files the program writes on the way.
  std::filesystem::path WorkFolder(const AnsiString& Name);

 private:
  std::filesystem::path FFolder;
};

// One line of a libFuzzer dictionary: the token quoted, with quotes and backslashes escaped.
AnsiString DictionaryEntry(const AnsiString& Token);
// A dictionary of the tokens given and of the element and attribute names of the XML texts: the
// parts' syntax, which byte mutations alone seldom keep well-formed.
AnsiString XmlDictionary(const std::vector<AnsiString>& Xml, std::set<AnsiString> Tokens);

// The corpora of each family of harnesses.
void WriteFormulaSeeds(TSeedWriter& Seeds);
void WriteGridSeeds(TSeedWriter& Seeds);
void WriteRichTextSeeds(TSeedWriter& Seeds);
void WritePictureSeeds(TSeedWriter& Seeds);
void WriteRaceSeeds(TSeedWriter& Seeds);
void WriteForeignWorkbookSeeds(TSeedWriter& Seeds);
