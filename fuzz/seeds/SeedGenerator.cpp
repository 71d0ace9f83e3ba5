// Writes the seed corpus of every harness into the folder given as the only argument, each seed
// made by the program's own writers from content a user could have made.
#include <fstream>
#include <iostream>

#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/system/Exceptions.h"

// Makes the harness's folder on each call, so any harness name works without setup. trunc replaces
// a seed of the same name left by an earlier run. A failed open or write leaves the stream failed,
// and that becomes an EFCreateError naming the seed.
void TSeedWriter::Add(const AnsiString& Harness, const AnsiString& Name, const AnsiString& Bytes) {
  std::filesystem::create_directories(FFolder / Harness);
  std::ofstream file(FFolder / Harness / Name, std::ios::binary | std::ios::trunc);
  file << Bytes;
  if (!file) throw EFCreateError("Cannot create seed " + Harness + "/" + Name);
}

void TSeedWriter::AddFile(const AnsiString& Name, const AnsiString& Bytes) {
  std::filesystem::create_directories(FFolder);
  std::ofstream file(FFolder / Name, std::ios::binary | std::ios::trunc);
  file << Bytes;
  if (!file) throw EFCreateError("Cannot create " + Name);
}

// Empties the folder first, so files the program writes there never meet an earlier run's files.
// main removes the whole work folder only after every writer has succeeded.
std::filesystem::path TSeedWriter::WorkFolder(const AnsiString& Name) {
  const std::filesystem::path folder = FFolder / "work" / Name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// For example, the token a"b gives the line "a\"b".
AnsiString DictionaryEntry(const AnsiString& Token) {
  AnsiString quoted = "\"";
  for (char c : Token) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"\n";
}

AnsiString XmlDictionary(const std::vector<AnsiString>& Xml, std::set<AnsiString> Tokens) {
  for (const AnsiString& xml : Xml) {
    // Each '<' starts a name that runs to the next space, slash or '>'. For example, <row r="1">
    // gives the tokens <row and </row>, and the attribute loop adds ' r="'. An '<' with none of
    // those characters after it ends this loop for that text.
    for (size_t at = xml.find('<'); at != AnsiString::npos; at = xml.find('<', at + 1)) {
      const size_t end = xml.find_first_of(" />", at + 1);
      if (end == AnsiString::npos) break;
      const AnsiString name = xml.substr(at, end - at);
      Tokens.insert(name);
      if (name.size() > 1 && name[1] != '/' && name[1] != '?') Tokens.insert("</" + name.substr(1) + ">");
    }
    for (size_t at = xml.find("=\""); at != AnsiString::npos; at = xml.find("=\"", at + 1)) {
      const size_t start = xml.find_last_of(" <", at);
      if (start != AnsiString::npos) Tokens.insert(xml.substr(start, at + 2 - start));
    }
  }
  AnsiString dictionary;
  for (const AnsiString& token : Tokens) dictionary += DictionaryEntry(token);
  return dictionary;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  StartHeadlessApplication();
  TSeedWriter seeds(argv[1]);
  try {
    WriteFormulaSeeds(seeds);
    WriteGridSeeds(seeds);
    WriteRichTextSeeds(seeds);
    WritePictureSeeds(seeds);
    WriteRaceSeeds(seeds);
    WriteForeignWorkbookSeeds(seeds);
  } catch (const std::exception& e) {
    std::cerr << "seed generation failed: " << e.what() << '\n';
    return 1;
  }
  std::filesystem::remove_all(std::filesystem::path(argv[1]) / "work");
  return 0;
}
