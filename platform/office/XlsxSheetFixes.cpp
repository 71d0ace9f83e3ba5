#include "platform/office/XlsxSheetFixes.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/office/OleError.h"
#include "platform/office/XlsxPartCheck.h"
#include "platform/office/ZipPieces.h"

namespace {
// The deflate level a part put right is packed at again: a sheet's text packs at it in about a
// third of the time zlib's default level (the library's) takes, about a fifth larger.
constexpr zip_uint32_t kPartCompressionLevel = 2;

[[noreturn]] void CannotFix(const AnsiString& FileName) {
  RaiseOleError("The cells cannot be written to '" + FileName + "'");
}

// The value of attribute Name in the start tag Tag ("<c r=\"B3\" s=\"1\">"), empty when it has none.
std::string_view AttributeOf(std::string_view Tag, std::string_view Name) {
  for (size_t at = Tag.find(Name); at != std::string_view::npos; at = Tag.find(Name, at + 1)) {
    const size_t value = at + Name.size() + 2;
    if (at == 0 || Tag[at - 1] != ' ' || value > Tag.size() || Tag.substr(at + Name.size(), 2) != "=\"") continue;
    const size_t end = Tag.find('"', value);
    return end == std::string_view::npos ? std::string_view() : Tag.substr(value, end - value);
  }
  return {};
}

// Where Needle lies in Xml from From up to To; npos when nowhere.
size_t Find(const std::string& Xml, size_t From, size_t To, std::string_view Needle) {
  return std::string_view(Xml).substr(0, To).find(Needle, From);
}

// The start of the start tag of a row (from 1) or of a cell (by its reference, "B3"): the library
// writes the reference first, and no text holds a "<".
std::string RowStart(int Row) { return "<row r=\"" + std::to_string(Row) + "\""; }
std::string CellStart(int Row, int Col) {
  constexpr int kLetters = 26;
  std::string letters;
  for (int col = Col + 1; col > 0; col = (col - 1) / kLetters)
    letters.insert(letters.begin(), static_cast<char>('A' + (col - 1) % kLetters));
  return "<c r=\"" + letters + std::to_string(Row + 1) + "\"";
}

// The start tag of a row with the height the library left out put in.
void AppendRowTag(std::string_view Tag, double Height, std::string& Out) {
  if (!AttributeOf(Tag, "ht").empty()) {
    Out += Tag;
    return;
  }
  const size_t close = Tag.ends_with("/>") ? Tag.size() - 2 : Tag.size() - 1;
  char ht[32];
  const auto htEnd = std::to_chars(ht, ht + sizeof ht, Height).ptr;
  Out.append(Tag.substr(0, close)).append(" ht=\"").append(ht, htEnd).append("\" customHeight=\"1\"");
  Out += Tag.substr(close);
}

// A cell (from its start tag to its end tag) put right: an error value becomes an error cell, a
// number gets its exact text.
void AppendCell(std::string_view Cell, const TXlsxCellFix& Fix, std::string& Out) {
  // A number's text goes between the parts around it, without a copy of the cell.
  if (Fix.NumberLength != 0) {
    const size_t value = Cell.find("<v>"), valueEnd = Cell.find("</v>");
    if (value == std::string_view::npos || valueEnd == std::string_view::npos) {
      Out += Cell;
      return;
    }
    Out.append(Cell.substr(0, value + 3)).append(Fix.NumberText()).append(Cell.substr(valueEnd));
    return;
  }
  std::string cell(Cell);
  const size_t tag = cell.find('>');
  if (const size_t type = cell.rfind(" t=\"str\"", tag); type != std::string::npos) cell.replace(type, 8, " t=\"e\"");
  const size_t formula = cell.find("<f>"), formulaEnd = cell.find("</f>");
  if (Fix.ErrorConstant && formula != std::string::npos && formulaEnd != std::string::npos)
    cell.erase(formula, formulaEnd + 4 - formula);
  Out += cell;
}

// The sheet's text with its fixes made, in one pass that copies all else as the library wrote it.
// The library writes rows and cells in order, as the fixes are kept: each row with a fix is looked
// for after the one before, and each cell with one inside its row, after the one before; the text
// after the last fix is copied whole.
std::string FixedSheet(const std::string& Xml, const TXlsxSheetFixes& Fixes) {
  std::string out;
  out.reserve(Xml.size() + Xml.size() / 8);
  auto cellFix = Fixes.Cells.begin();
  auto rowFix = Fixes.RowHeights.begin();
  size_t done = 0;
  while (cellFix != Fixes.Cells.end() || rowFix != Fixes.RowHeights.end()) {
    // The next row (from 1) with a fix of its own or of its cells.
    int row = cellFix != Fixes.Cells.end() ? cellFix->Row + 1 : rowFix->first;
    if (rowFix != Fixes.RowHeights.end()) row = std::min(row, rowFix->first);
    const size_t rowTag = Find(Xml, done, Xml.size(), RowStart(row));
    const size_t rowTagEnd = rowTag == std::string::npos ? rowTag : Xml.find('>', rowTag);
    const bool fixesRow = rowFix != Fixes.RowHeights.end() && rowFix->first == row;
    if (fixesRow) ++rowFix;
    if (rowTagEnd == std::string::npos) {
      while (cellFix != Fixes.Cells.end() && cellFix->Row + 1 == row) ++cellFix;
      continue;
    }
    if (fixesRow) {
      out.append(Xml, done, rowTag - done);
      AppendRowTag(std::string_view(Xml).substr(rowTag, rowTagEnd + 1 - rowTag), std::prev(rowFix)->second, out);
      done = rowTagEnd + 1;
    }
    // A row written as one tag holds no cells.
    size_t rowEnd = Xml[rowTagEnd - 1] == '/' ? rowTagEnd : Find(Xml, rowTagEnd, Xml.size(), "</row>");
    if (rowEnd == std::string::npos) rowEnd = Xml.size();
    for (; cellFix != Fixes.Cells.end() && cellFix->Row + 1 == row; ++cellFix) {
      const size_t from = std::max(done, rowTagEnd);
      const size_t tag =
          from < rowEnd ? Find(Xml, from, rowEnd, CellStart(cellFix->Row, cellFix->Col)) : std::string::npos;
      const size_t tagEnd = tag == std::string::npos ? tag : Xml.find('>', tag);
      if (tagEnd == std::string::npos) continue;
      size_t end = tagEnd + 1;
      if (Xml[tagEnd - 1] != '/') {
        const size_t cellEnd = Xml.find("</c>", tagEnd);
        end = cellEnd == std::string::npos ? Xml.size() : cellEnd + 4;
      }
      out.append(Xml, done, tag - done);
      AppendCell(std::string_view(Xml).substr(tag, end - tag), *cellFix, out);
      done = end;
    }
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
  const std::string xml = ReadZipPart(Zip, "xl/worksheets/_rels/sheet" + std::to_string(Sheet) + ".xml.rels");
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

// The digits the library writes a number with, and room for its text of them.
constexpr int kLibraryDigits = 16;
constexpr size_t kLibraryText = 32;

// The significant digits of a number's shortest text: from its first digit other than 0 to its
// last, as its scientific form would give them ("0.00120" and "1200" both have 2).
int SignificantDigits(std::string_view Text) {
  const std::string_view mantissa = Text.substr(0, Text.find('e'));
  const size_t first = mantissa.find_first_of("123456789"), last = mantissa.find_last_of("123456789");
  if (first == std::string_view::npos) return 0;
  const std::string_view digits = mantissa.substr(first, last + 1 - first);
  return static_cast<int>(digits.size()) - (digits.find('.') == std::string_view::npos ? 0 : 1);
}

// A power of two lies nearer to the double below it than to the one above.
bool PowerOfTwo(double Value) {
  constexpr double kMantissaOfAPowerOfTwo = 0.5;  // as frexp gives it
  int exponent = 0;
  return std::fabs(std::frexp(Value, &exponent)) == kMantissaOfAPowerOfTwo;
}

// The workbook at Path packed again with the parts of Fixed (name -> text) in place of the
// library's, in the library's order: every other part is copied as it is packed, unpacked by no
// one, and the fixed ones are packed at kPartCompressionLevel (the archive's own default packs
// hardest, which costs many times what the library spent on the whole workbook).
void RepackWith(zip_t* Written, const AnsiString& Path, const std::map<std::string, std::string>& Fixed,
                const AnsiString& FileName) {
  const AnsiString packedPath = Path + ".fixed";
  int error = 0;
  zip_t* packed = zip_open(packedPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!packed) CannotFix(FileName);
  const auto giveUp = [&] {
    zip_discard(packed);
    static_cast<void>(std::remove(packedPath.c_str()));
    CannotFix(FileName);
  };
  const zip_int64_t count = zip_get_num_entries(Written, 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(std::max<zip_int64_t>(count, 0)); ++i) {
    const char* entry = zip_get_name(Written, i, 0);
    const std::string name = entry ? entry : "";
    if (name.empty()) giveUp();
    auto fixed = Fixed.find(name);
    zip_source_t* source = fixed != Fixed.end()
                               ? zip_source_buffer(packed, fixed->second.data(), fixed->second.size(), 0)
                               : zip_source_zip(packed, Written, i, ZIP_FL_COMPRESSED, 0, -1);
    const zip_int64_t index = source ? zip_file_add(packed, name.c_str(), source, 0) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      giveUp();
    }
    if (fixed != Fixed.end() &&
        zip_set_file_compression(packed, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kPartCompressionLevel) != 0)
      giveUp();
  }
  if (zip_close(packed) != 0) giveUp();
  if (std::rename(packedPath.c_str(), Path.c_str()) != 0) {
    static_cast<void>(std::remove(packedPath.c_str()));
    CannotFix(FileName);
  }
}
}  // namespace

bool XlsxExactNumberText(double Value, TXlsxCellFix& Fix) {
  // Whole numbers below this have at most 15 digits, which the library writes as they are.
  constexpr double kSurelyWritten = 1e15;
  if (std::fabs(Value) < kSurelyWritten && Value == std::trunc(Value)) return false;
  char* const text = Fix.Number.data();
  Fix.NumberLength = static_cast<uint8_t>(std::to_chars(text, text + Fix.Number.size(), Value).ptr - text);
  // Told without writing the library's text where that is sure: a number whose shortest text has
  // more digits than the library writes never reads back from them; one with at most as many does,
  // as the library's digits, rounded to nearest, lie no farther from it than that text does, where
  // the doubles next to it lie equally far on both sides (not so at a power of two).
  if (std::isfinite(Value)) {
    if (SignificantDigits(Fix.NumberText()) > kLibraryDigits) return true;
    if (!PowerOfTwo(Value)) return false;
  }
  char written[kLibraryText];
  const int length = std::snprintf(written, sizeof written, "%.16G", Value);
  return length <= 0 || std::strtod(written, nullptr) != Value;
}

std::set<std::string> FixXlsxSheets(const AnsiString& Path, const AnsiString& FileName,
                                    const std::map<int, TXlsxSheetFixes>& Sheets) {
  if (std::all_of(Sheets.begin(), Sheets.end(), [](const auto& Sheet) { return Sheet.second.Empty(); })) return {};
  int error = 0;
  zip_t* written = zip_open(Path.c_str(), ZIP_RDONLY, &error);
  if (!written) CannotFix(FileName);
  // A part missing, cut short or one that does not parse gives up the workbook.
  std::map<std::string, std::string> fixed;
  const auto fix = [&](const std::string& Entry, const std::function<std::string(const std::string&)>& Fixed) {
    const std::string read = Entry.empty() ? std::string() : ReadZipPart(written, Entry);
    if (!read.empty() && !XlsxPartEndsItsRoot(read, read, true)) {
      zip_discard(written);
      XlsxPartCutShort(FileName);
    }
    std::string text = read.empty() ? std::string() : Fixed(read);
    if (text.empty()) {
      zip_discard(written);
      CannotFix(FileName);
    }
    fixed[Entry] = std::move(text);
  };
  for (const auto& entry : Sheets) {
    const TXlsxSheetFixes& fixes = entry.second;
    if (!fixes.CellsEmpty())
      fix("xl/worksheets/sheet" + std::to_string(entry.first) + ".xml",
          [&fixes](const std::string& Xml) { return Xml.empty() ? Xml : FixedSheet(Xml, fixes); });
    if (!fixes.PictureAnchors.empty())
      fix(DrawingOf(written, entry.first), [&fixes](const std::string& Xml) {
        return FixedPart(Xml, [&fixes](pugi::xml_document& Doc) { FixDrawing(Doc, fixes); });
      });
  }
  try {
    RepackWith(written, Path, fixed, FileName);
  } catch (...) {
    zip_discard(written);
    throw;
  }
  zip_discard(written);
  std::set<std::string> names;
  for (const auto& part : fixed) names.insert(part.first);
  return names;
}
