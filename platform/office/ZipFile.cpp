/*
 * Opens an archive read-only when constructed and discards it when destroyed, so nothing is ever
 * written back. Each fault goes through Malformed, which raises and never returns. Bytes reads one
 * whole part after checking its unpacked size against the limit; Xml reads a part with Bytes and
 * hands it to Parsed, which parses it and then runs the kind's preparation hook.
 */
#include "platform/office/ZipFile.h"

#include <zip.h>

#include "platform/office/OleError.h"

TZipFile::TZipFile(const AnsiString& AName, const AnsiString& AKind, unsigned long long AMaxPartBytes,
                   TPrepareXml APrepare)
    : FName(AName), FKind(AKind), FMaxPartBytes(AMaxPartBytes), FPrepare(APrepare) {
  int error = 0;
  FZip = zip_open(AName.c_str(), ZIP_RDONLY, &error);
  if (!FZip) Malformed("not a zip archive");
}

TZipFile::~TZipFile() { zip_discard(FZip); }

void TZipFile::Malformed(const AnsiString& Why) const {
  RaiseOleError("'" + FName + "' is not a valid " + FKind + " file (" + Why + ")");
}

bool TZipFile::Has(const AnsiString& Entry) const { return zip_name_locate(FZip, Entry.c_str(), 0) >= 0; }

std::string TZipFile::Bytes(const AnsiString& Entry, bool Required) const {
  zip_stat_t stat;
  if (zip_stat(FZip, Entry.c_str(), 0, &stat) != 0) {
    if (Required) Malformed(Entry + " is missing");
    return {};
  }
  // The size is checked before any room is taken, so a part that would unpack huge costs nothing.
  if (stat.size > FMaxPartBytes) Malformed(Entry + " is too large");
  std::string result(stat.size, '\0');
  zip_file_t* file = zip_fopen(FZip, Entry.c_str(), 0);
  if (!file) Malformed(Entry + " cannot be read");
  const zip_int64_t read = zip_fread(file, result.data(), result.size());
  zip_fclose(file);
  // A short read counts as a fault rather than giving a part cut off at its end.
  if (read != static_cast<zip_int64_t>(result.size())) Malformed(Entry + " cannot be read");
  return result;
}

pugi::xml_document TZipFile::Xml(const AnsiString& Entry, bool Required) const {
  // An optional part is looked up first; a required one goes to Bytes as required, so its absence
  // raises there.
  if (!Required && !Has(Entry)) return {};
  return Parsed(Entry, Bytes(Entry, true));
}

pugi::xml_document TZipFile::Parsed(const AnsiString& Entry, const std::string& Content) const {
  pugi::xml_document document;
  // A text run of blanks alone (between two runs of other formats) is part of the cell's text.
  if (!document.load_buffer(Content.data(), Content.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
    Malformed(Entry + " is not well-formed XML");
  // The hook runs only on a document that parsed, and also gets the part's original text.
  if (FPrepare) FPrepare(document, Content);
  return document;
}

std::vector<AnsiString> TZipFile::Entries() const {
  std::vector<AnsiString> names;
  const zip_int64_t count = zip_get_num_entries(FZip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // A name the archive cannot give is skipped, so the list can be shorter than the count.
    if (const char* name = zip_get_name(FZip, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  }
  return names;
}
