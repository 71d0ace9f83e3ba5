/*
 * Maps a harness's selector byte to an Excel or OpenDocument part and its name inside the zip, and
 * locates the test workbooks. It also reads and writes whole zip archives through libzip.
 * ReadZipEntries loads each readable entry into a name-to-bytes map. A caller can replace one
 * entry in that map and hand it to WriteZipEntries, which writes a new archive with every entry
 * stored uncompressed.
 */
#include "fuzz/support/WorkbookInput.h"

#include <zip.h>

#include "platform/system/Exceptions.h"

// Any byte picks a part: for example 7 % 5 = 2 selects Styles.
TWorkbookPart WorkbookPartOf(uint8_t Byte) { return static_cast<TWorkbookPart>(Byte % kWorkbookParts); }

AnsiString WorkbookPartName(TWorkbookPart Part) {
  switch (Part) {
    case TWorkbookPart::Sheet: return "xl/worksheets/sheet1.xml";
    case TWorkbookPart::SharedStrings: return "xl/sharedStrings.xml";
    case TWorkbookPart::Styles: return "xl/styles.xml";
    case TWorkbookPart::Comments: return "xl/comments1.xml";
    case TWorkbookPart::Theme: return "xl/theme/theme1.xml";
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return AnsiString();
}

// For example, byte 6 gives 6 % 4 = 2, which selects Settings.
TOdsPart OdsPartOf(uint8_t Byte) { return static_cast<TOdsPart>(Byte % kOdsParts); }

AnsiString OdsPartName(TOdsPart Part) {
  switch (Part) {
    case TOdsPart::Content: return "content.xml";
    case TOdsPart::Styles: return "styles.xml";
    case TOdsPart::Settings: return "settings.xml";
    case TOdsPart::Manifest: return "META-INF/manifest.xml";
  }
  return AnsiString();
}

// Joins the name to the excel folder under KP_TEST_DATA.
AnsiString ForeignWorkbookFile(const AnsiString& Name) { return AnsiString(KP_TEST_DATA) + "/excel/" + Name; }

TZipEntries ReadZipEntries(const AnsiString& FileName) {
  int error = 0;
  zip_t* zip = zip_open(FileName.c_str(), ZIP_RDONLY, &error);
  if (zip == nullptr) throw EOleError("'" + FileName + "' is not a zip archive");
  TZipEntries entries;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    // An entry whose stat or open fails is skipped without an error.
    zip_file_t* file = zip_stat_index(zip, i, 0, &stat) == 0 ? zip_fopen_index(zip, i, 0) : nullptr;
    if (file == nullptr) continue;
    // The buffer has the entry's uncompressed size, as reported by the stat.
    AnsiString bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // An entry is kept only when the read fills the whole buffer. A zero-length entry reads 0
    // bytes and is kept.
    if (read == static_cast<zip_int64_t>(bytes.size())) entries[stat.name] = bytes;
  }
  // The archive was opened read-only, so it is closed without writing anything.
  zip_discard(zip);
  return entries;
}

void WriteZipEntries(const AnsiString& FileName, const TZipEntries& Entries) {
  int error = 0;
  // ZIP_TRUNCATE replaces the contents of any existing file.
  zip_t* zip = zip_open(FileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw EOleError("'" + FileName + "' cannot be written");
  for (const auto& [name, bytes] : Entries) {
    // libzip reads the buffer at zip_close. It stays valid because Entries outlives this call, and
    // freep 0 keeps libzip from freeing it.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source != nullptr ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // The archive did not take the source, so the source is freed here and the archive is
      // dropped unwritten.
      zip_source_free(source);
      zip_discard(zip);
      throw EOleError("'" + FileName + "' cannot be written");
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(zip) != 0) {
    // A failed zip_close leaves the archive open, so it must still be discarded.
    zip_discard(zip);
    throw EOleError("'" + FileName + "' cannot be written");
  }
}
