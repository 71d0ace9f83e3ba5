#pragma once
// A workbook package (a zip of XML parts) open for reading. Every fault raises EOleError naming
// the file and the kind of file it should be: "'<file>' is not a valid <kind> file (<why>)".
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/SysTypes.h"

struct zip;

class TZipFile {
 public:
  // How a kind of file makes each XML part it parses ready for its reader.
  using TPrepareXml = void (*)(pugi::xml_document& Document, std::string_view Text);

  // Kind names the file in messages, such as ".ods spreadsheet". A part that unpacks to more than
  // MaxPartBytes is refused before it is unpacked.
  TZipFile(const AnsiString& AName, const AnsiString& AKind, unsigned long long AMaxPartBytes = kMaxPartBytes,
           TPrepareXml APrepare = nullptr);
  ~TZipFile();
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  [[noreturn]] void Malformed(const AnsiString& Why) const;
  bool Has(const AnsiString& Entry) const;
  // The bytes of a part; a missing optional part gives none.
  std::string Bytes(const AnsiString& Entry, bool Required) const;
  // Parses an XML part; a missing optional part gives an empty document.
  pugi::xml_document Xml(const AnsiString& Entry, bool Required) const;
  // The bytes of a part, read before, as XML.
  pugi::xml_document Parsed(const AnsiString& Entry, const std::string& Content) const;
  const AnsiString& Name() const { return FName; }
  // The names of the parts, in the order the archive lists them.
  std::vector<AnsiString> Entries() const;

  static constexpr unsigned long long kMaxPartBytes = 256ULL * 1024 * 1024;

 private:
  AnsiString FName;
  AnsiString FKind;
  unsigned long long FMaxPartBytes;
  TPrepareXml FPrepare;
  struct zip* FZip = nullptr;
};
