#include "platform/office/XlsxSheetFixes.h"

#include <zip.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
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

void FixSheet(pugi::xml_document& Sheet, const TXlsxSheetFixes& Fixes) {
  for (pugi::xml_node row : Sheet.child("worksheet").child("sheetData").children("row")) FixRow(row, Fixes);
}

// The drawing's anchors are its pictures in the order they were written.
void FixDrawing(pugi::xml_document& Drawing, const TXlsxSheetFixes& Fixes) {
  int index = 0;
  for (pugi::xml_node anchor : Drawing.document_element().children()) {
    auto fix = Fixes.PictureAnchors.find(index++);
    if (fix == Fixes.PictureAnchors.end()) continue;
    pugi::xml_node from = anchor.child("xdr:from");
    if (fix->second.Col >= 0) from.child("xdr:col").text().set(fix->second.Col);
    if (fix->second.Row >= 0) from.child("xdr:row").text().set(fix->second.Row);
  }
}

// The drawing part of a sheet ("xl/drawings/drawing1.xml"), empty when it has none.
std::string DrawingOf(zip_t* Zip, int Sheet) {
  const std::string xml = ReadEntry(Zip, "xl/worksheets/_rels/sheet" + std::to_string(Sheet) + ".xml.rels");
  pugi::xml_document rels;
  if (!rels.load_buffer(xml.data(), xml.size())) return {};
  for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
    const std::string type = r.attribute("Type").value(), target = r.attribute("Target").value();
    if (type.ends_with("/drawing") && target.starts_with("../")) return "xl/" + target.substr(3);
  }
  return {};
}

// A part as it is then written: Fix changes its parsed form; empty when the part does not parse.
std::string FixedPart(const std::string& Xml, const std::function<void(pugi::xml_document&)>& Fix) {
  pugi::xml_document doc;
  if (!doc.load_buffer(Xml.data(), Xml.size(), pugi::parse_default | pugi::parse_declaration)) return {};
  Fix(doc);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// The archive's part Entry replaced by its fixed form, which Parts keeps alive until the archive
// is written; the archive is given up when the part is missing or does not parse.
void ReplacePart(zip_t* Zip, const std::string& Entry, const std::function<void(pugi::xml_document&)>& Fix,
                 std::deque<std::string>& Parts, const AnsiString& FileName) {
  Parts.push_back(FixedPart(ReadEntry(Zip, Entry), Fix));
  const zip_int64_t index = zip_name_locate(Zip, Entry.c_str(), 0);
  zip_source_t* source =
      Parts.back().empty() ? nullptr : zip_source_buffer(Zip, Parts.back().data(), Parts.back().size(), 0);
  if (index < 0 || !source || zip_file_replace(Zip, index, source, 0) != 0) {
    if (source) zip_source_free(source);
    zip_discard(Zip);
    CannotFix(FileName);
  }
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
  std::deque<std::string> parts;
  for (const auto& [sheet, fixes] : due) {
    const TXlsxSheetFixes& sheetFixes = *fixes;
    if (!sheetFixes.CellsEmpty())
      ReplacePart(
          zip, "xl/worksheets/sheet" + std::to_string(sheet) + ".xml",
          [&sheetFixes](pugi::xml_document& Doc) { FixSheet(Doc, sheetFixes); }, parts, FileName);
    if (!sheetFixes.PictureAnchors.empty())
      ReplacePart(
          zip, DrawingOf(zip, sheet), [&sheetFixes](pugi::xml_document& Doc) { FixDrawing(Doc, sheetFixes); }, parts,
          FileName);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    CannotFix(FileName);
  }
}
