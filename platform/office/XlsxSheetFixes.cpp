#include "platform/office/XlsxSheetFixes.h"

#include <zip.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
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

// The value of attribute Name in the start tag Tag ("<c r=\"B3\" s=\"1\">"), empty when it has none.
std::string_view AttributeOf(std::string_view Tag, std::string_view Name) {
  const std::string key = " " + std::string(Name) + "=\"";
  const size_t start = Tag.find(key);
  if (start == std::string_view::npos) return {};
  const size_t value = start + key.size();
  const size_t end = Tag.find('"', value);
  return end == std::string_view::npos ? std::string_view() : Tag.substr(value, end - value);
}

// The start tag of a row as it is then written: a height the library left out is put in.
void AppendRowTag(std::string_view Tag, const TXlsxSheetFixes& Fixes, std::string& Out) {
  auto height = Fixes.RowHeights.find(std::atoi(std::string(AttributeOf(Tag, "r")).c_str()));
  if (height == Fixes.RowHeights.end() || !AttributeOf(Tag, "ht").empty()) {
    Out += Tag;
    return;
  }
  const size_t close = Tag.ends_with("/>") ? Tag.size() - 2 : Tag.size() - 1;
  char ht[32];
  const auto htEnd = std::to_chars(ht, ht + sizeof ht, height->second).ptr;
  Out.append(Tag.substr(0, close)).append(" ht=\"").append(ht, htEnd).append("\" customHeight=\"1\"");
  Out += Tag.substr(close);
}

// A cell (from its start tag to its end tag) as it is then written: an error value becomes an
// error cell, a number gets its exact text.
void AppendCell(std::string_view Cell, const TXlsxSheetFixes& Fixes, std::string& Out) {
  const std::string reference(AttributeOf(Cell.substr(0, Cell.find('>') + 1), "r"));
  std::string cell(Cell);
  if (auto error = Fixes.ErrorCells.find(reference); error != Fixes.ErrorCells.end()) {
    const size_t tag = cell.find('>');
    if (const size_t type = cell.rfind(" t=\"str\"", tag); type != std::string::npos) cell.replace(type, 8, " t=\"e\"");
    const size_t formula = cell.find("<f>"), formulaEnd = cell.find("</f>");
    if (error->second && formula != std::string::npos && formulaEnd != std::string::npos)
      cell.erase(formula, formulaEnd + 4 - formula);
  }
  if (auto number = Fixes.NumberTexts.find(reference); number != Fixes.NumberTexts.end()) {
    const size_t value = cell.find("<v>"), valueEnd = cell.find("</v>");
    if (value != std::string::npos && valueEnd != std::string::npos)
      cell.replace(value + 3, valueEnd - value - 3, number->second);
  }
  Out += cell;
}

// The sheet's text with its fixes made, in one pass that copies all else as the library wrote it.
std::string FixedSheet(const std::string& Xml, const TXlsxSheetFixes& Fixes) {
  std::string out;
  out.reserve(Xml.size() + Xml.size() / 8);
  size_t done = 0;
  for (size_t tag = Xml.find('<'); tag != std::string::npos; tag = Xml.find('<', done)) {
    const std::string_view rest(Xml.data() + tag, Xml.size() - tag);
    const bool row = rest.starts_with("<row "), cell = rest.starts_with("<c ");
    const size_t tagEnd = Xml.find('>', tag);
    if ((!row && !cell) || tagEnd == std::string::npos) {
      const size_t next = tagEnd == std::string::npos ? Xml.size() : tagEnd + 1;
      out.append(Xml, done, next - done);
      done = next;
      if (tagEnd == std::string::npos) break;
      continue;
    }
    out.append(Xml, done, tag - done);
    size_t end = tagEnd + 1;
    if (row) {
      AppendRowTag(std::string_view(Xml).substr(tag, end - tag), Fixes, out);
    } else {
      if (const size_t cellEnd = Xml.find("</c>", tagEnd); Xml[tagEnd - 1] != '/')
        end = cellEnd == std::string::npos ? Xml.size() : cellEnd + 4;
      AppendCell(std::string_view(Xml).substr(tag, end - tag), Fixes, out);
    }
    done = end;
  }
  out.append(Xml, std::min(done, Xml.size()));
  return out;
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

// The archive's part Entry replaced by the text Fixed makes of it, which Parts keeps alive until
// the archive is written; the archive is given up when the part is missing or Fixed makes none.
void ReplacePart(zip_t* Zip, const std::string& Entry, const std::function<std::string(const std::string&)>& Fixed,
                 std::deque<std::string>& Parts, const AnsiString& FileName) {
  Parts.push_back(Fixed(ReadEntry(Zip, Entry)));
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
          [&sheetFixes](const std::string& Xml) { return FixedSheet(Xml, sheetFixes); }, parts, FileName);
    if (!sheetFixes.PictureAnchors.empty())
      ReplacePart(
          zip, DrawingOf(zip, sheet),
          [&sheetFixes](const std::string& Xml) {
            return FixedPart(Xml, [&sheetFixes](pugi::xml_document& Doc) { FixDrawing(Doc, sheetFixes); });
          },
          parts, FileName);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    CannotFix(FileName);
  }
}
