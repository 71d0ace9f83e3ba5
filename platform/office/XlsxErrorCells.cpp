/*
 * Turns listed cells of a packed workbook into error cells by rewriting their sheet parts inside
 * the archive. MarkXlsxErrorCells groups the cells by sheet, reads each sheet part with ReadEntry,
 * has MarkedSheet retype the listed cells, and replaces the part. Any read, parse or replace that
 * fails discards all changes and raises through CannotMark.
 */
#include "platform/office/XlsxErrorCells.h"

#include <zip.h>

#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "platform/office/OleError.h"

namespace {
[[noreturn]] void CannotMark(const AnsiString& FileName) {
  RaiseOleError("The error values cannot be written to '" + FileName + "'");
}

std::string ReadEntry(zip_t* Zip, const std::string& Entry) {
  zip_stat_t stat;
  if (zip_stat(Zip, Entry.c_str(), 0, &stat) != 0) return {};
  std::string bytes(stat.size, '\0');
  zip_file_t* file = zip_fopen(Zip, Entry.c_str(), 0);
  if (!file) return {};
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  // A short read gives an empty text, which the caller takes as failure.
  return read == static_cast<zip_int64_t>(bytes.size()) ? bytes : std::string();
}

// The sheet's cells of the list become error cells; the part as it is then written.
std::string MarkedSheet(const std::string& Xml, const std::vector<const TXlsxErrorCell*>& Cells) {
  pugi::xml_document doc;
  if (!doc.load_buffer(Xml.data(), Xml.size(), pugi::parse_default | pugi::parse_declaration)) return {};
  std::map<std::string, const TXlsxErrorCell*> byReference;
  // A reference listed twice keeps its last entry.
  for (const TXlsxErrorCell* cell : Cells) byReference[cell->Reference] = cell;
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
    for (pugi::xml_node c : row.children("c")) {
      auto found = byReference.find(c.attribute("r").value());
      if (found == byReference.end()) continue;
      c.attribute("t").set_value("e");
      // A formula's result keeps its formula; only a constant loses it.
      if (found->second->Constant) c.remove_child("f");
    }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}
}  // namespace

void MarkXlsxErrorCells(const AnsiString& Path, const AnsiString& FileName, const std::vector<TXlsxErrorCell>& Cells) {
  if (Cells.empty()) return;
  std::map<int, std::vector<const TXlsxErrorCell*>> bySheet;
  for (const TXlsxErrorCell& cell : Cells) bySheet[cell.Sheet].push_back(&cell);
  int error = 0;
  zip_t* zip = zip_open(Path.c_str(), 0, &error);
  if (!zip) CannotMark(FileName);
  // The new parts stay alive until the archive is written.
  std::vector<std::string> parts;
  // Reserving keeps push_back from moving the earlier strings, whose bytes the buffer sources
  // still point at until zip_close reads them.
  parts.reserve(bySheet.size());
  for (auto& [Sheet, List] : bySheet) {
    const std::string entry = "xl/worksheets/sheet" + std::to_string(Sheet) + ".xml";
    parts.push_back(MarkedSheet(ReadEntry(zip, entry), List));
    const zip_int64_t index = zip_name_locate(zip, entry.c_str(), 0);
    zip_source_t* source =
        parts.back().empty() ? nullptr : zip_source_buffer(zip, parts.back().data(), parts.back().size(), 0);
    if (index < 0 || !source || zip_file_replace(zip, index, source, 0) != 0) {
      // A source that zip_file_replace did not take stays the caller's to free.
      if (source) zip_source_free(source);
      zip_discard(zip);
      CannotMark(FileName);
    }
  }
  if (zip_close(zip) != 0) {
    // After a failed close the archive is still open, so it is discarded before raising.
    zip_discard(zip);
    CannotMark(FileName);
  }
}
