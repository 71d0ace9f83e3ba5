#include "platform/office/XlsxSheetFixes.h"

#include <zip.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "platform/office/OleError.h"

namespace {
[[noreturn]] void CannotFix(const AnsiString& FileName) {
  RaiseOleError("The cells cannot be written to '" + FileName + "'");
}

std::string ReadEntry(zip_t* Zip, const std::string& Entry) {
  zip_stat_t stat;
  if (zip_stat(Zip, Entry.c_str(), 0, &stat) != 0) return {};
  std::string bytes(stat.size, '\0');
  zip_file_t* file = zip_fopen(Zip, Entry.c_str(), 0);
  if (!file) return {};
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  return read == static_cast<zip_int64_t>(bytes.size()) ? bytes : std::string();
}

void FixRow(pugi::xml_node Row, const TXlsxSheetFixes& Fixes) {
  if (auto height = Fixes.RowHeights.find(Row.attribute("r").as_int()); height != Fixes.RowHeights.end()) {
    (Row.attribute("ht") ? Row.attribute("ht") : Row.append_attribute("ht")).set_value(height->second);
    (Row.attribute("customHeight") ? Row.attribute("customHeight") : Row.append_attribute("customHeight"))
        .set_value("1");
  }
  for (pugi::xml_node c : Row.children("c")) {
    const std::string reference = c.attribute("r").value();
    if (auto error = Fixes.ErrorCells.find(reference); error != Fixes.ErrorCells.end()) {
      c.attribute("t").set_value("e");
      if (error->second) c.remove_child("f");
    }
    if (auto number = Fixes.NumberTexts.find(reference); number != Fixes.NumberTexts.end())
      c.child("v").text().set(number->second.c_str());
  }
}

// The sheet's part as it is then written.
std::string FixedSheet(const std::string& Xml, const TXlsxSheetFixes& Fixes) {
  pugi::xml_document doc;
  if (!doc.load_buffer(Xml.data(), Xml.size(), pugi::parse_default | pugi::parse_declaration)) return {};
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) FixRow(row, Fixes);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}
}  // namespace

std::string XlsxExactNumberText(double Value) {
  char written[32];
  const int length = std::snprintf(written, sizeof written, "%.16G", Value);
  if (length > 0 && std::strtod(written, nullptr) == Value) return {};
  char exact[32];
  const auto end = std::to_chars(exact, exact + sizeof exact, Value).ptr;
  return std::string(exact, end);
}

void FixXlsxSheets(const AnsiString& Path, const AnsiString& FileName, const std::map<int, TXlsxSheetFixes>& Sheets) {
  std::vector<std::pair<int, const TXlsxSheetFixes*>> due;
  for (auto& [Sheet, Fixes] : Sheets)
    if (!Fixes.Empty()) due.emplace_back(Sheet, &Fixes);
  if (due.empty()) return;
  int error = 0;
  zip_t* zip = zip_open(Path.c_str(), 0, &error);
  if (!zip) CannotFix(FileName);
  // The new parts stay alive until the archive is written.
  std::vector<std::string> parts;
  parts.reserve(due.size());
  for (auto [Sheet, Fixes] : due) {
    const std::string entry = "xl/worksheets/sheet" + std::to_string(Sheet) + ".xml";
    parts.push_back(FixedSheet(ReadEntry(zip, entry), *Fixes));
    const zip_int64_t index = zip_name_locate(zip, entry.c_str(), 0);
    zip_source_t* source =
        parts.back().empty() ? nullptr : zip_source_buffer(zip, parts.back().data(), parts.back().size(), 0);
    if (index < 0 || !source || zip_file_replace(zip, index, source, 0) != 0) {
      if (source) zip_source_free(source);
      zip_discard(zip);
      CannotFix(FileName);
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    CannotFix(FileName);
  }
}
