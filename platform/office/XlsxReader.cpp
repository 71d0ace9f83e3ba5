// Reads an .xlsx file (a zip of XML parts) into a workbook: sheets, values, formulas, formats,
// sizes, merged areas, frozen panes and comments. Anything that is not such a file raises
// EOleError with the file's name.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/office/ExcelAddress.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelNumberFormat.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/OleError.h"
#include "platform/office/SheetDates.h"
#include "platform/office/XlsxColors.h"
#include "platform/office/XlsxEscapes.h"
#include "platform/office/XlsxPrefixes.h"
#include "platform/office/XmlChild.h"
#include "platform/office/ZipFile.h"
#include "platform/system/Currency.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
const char* const kXlsxKind = ".xlsx workbook";

[[noreturn]] void Malformed(const AnsiString& FileName, const AnsiString& Why) {
  RaiseOleError("'" + FileName + "' is not a valid .xlsx workbook file (" + Why + ")");
}

AnsiString PartPath(const AnsiString& Base, const AnsiString& Target) {
  if (!Target.empty() && Target[0] == '/') return Target.substr(1);
  AnsiString folder = Base.substr(0, Base.rfind('/') + 1);
  AnsiString path = folder + Target;
  for (size_t up; (up = path.find("/../")) != AnsiString::npos;) {
    size_t start = path.rfind('/', up == 0 ? 0 : up - 1);
    path.erase(start == AnsiString::npos ? 0 : start + 1, up + 4 - (start == AnsiString::npos ? 0 : start + 1));
  }
  return path;
}

std::map<AnsiString, std::pair<AnsiString, AnsiString>> Relationships(const TZipFile& Zip, const AnsiString& Part) {
  AnsiString folder = Part.substr(0, Part.rfind('/') + 1), file = Part.substr(Part.rfind('/') + 1);
  std::map<AnsiString, std::pair<AnsiString, AnsiString>> result;  // id -> (type, path)
  pugi::xml_document rels = Zip.Xml(folder + "_rels/" + file + ".rels", false);
  for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
    result[r.attribute("Id").value()] = {r.attribute("Type").value(), PartPath(Part, r.attribute("Target").value())};
  return result;
}

// The text runs of a string item or comment (rich text keeps its runs in several <t>), each with
// its escaped characters.
void CollectText(const pugi::xml_node& Node, WideString& Text) {
  for (pugi::xml_node child : Node.children()) {
    if (std::strcmp(child.name(), "t") == 0)
      Text += DecodeXlsxEscapes(AnsiToWide(child.text().get()));
    else if (std::strcmp(child.name(), "rPh") != 0)  // phonetic hints are not part of the text
      CollectText(child, Text);
  }
}

WideString AllText(const pugi::xml_node& Node) {
  WideString text;
  CollectText(Node, text);
  return text;
}

AnsiString BuiltInFormat(int Id) {
  static const std::map<int, AnsiString> formats = {
      {0, "General"},
      {1, "0"},
      {2, "0.00"},
      {3, "#,##0"},
      {4, "#,##0.00"},
      {5, "$#,##0_);($#,##0)"},
      {6, "$#,##0_);[Red]($#,##0)"},
      {7, "$#,##0.00_);($#,##0.00)"},
      {8, "$#,##0.00_);[Red]($#,##0.00)"},
      {9, "0%"},
      {10, "0.00%"},
      {11, "0.00E+00"},
      {12, "# ?/?"},
      {13, "# ?\?/?\?"},
      {14, "m/d/yyyy"},
      {15, "d-mmm-yy"},
      {16, "d-mmm"},
      {17, "mmm-yy"},
      {18, "h:mm AM/PM"},
      {19, "h:mm:ss AM/PM"},
      {20, "h:mm"},
      {21, "h:mm:ss"},
      {22, "m/d/yyyy h:mm"},
      {37, "#,##0_);(#,##0)"},
      {38, "#,##0_);[Red](#,##0)"},
      {39, "#,##0.00_);(#,##0.00)"},
      {40, "#,##0.00_);[Red](#,##0.00)"},
      {41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))"},
      {42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))"},
      {43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))"},
      {44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))"},
      {45, "mm:ss"},
      {46, "[h]:mm:ss"},
      {47, "mm:ss.0"},
      {48, "##0.0E+0"},
      {49, "@"}};
  auto found = formats.find(Id);
  return found == formats.end() ? "General" : found->second;
}

int BorderWeight(const AnsiString& Style) {
  if (Style == "hair") return xl::Hairline;
  if (Style == "medium" || Style == "mediumDashed" || Style == "mediumDashDot") return xl::Medium;
  if (Style == "thick") return xl::Thick;
  return xl::Thin;
}

int BorderLineStyle(const AnsiString& Style) {
  if (Style.empty() || Style == "none") return xl::None;
  if (Style == "dashed") return xl::Dash;
  if (Style == "dotted") return xl::Dot;
  if (Style == "double") return xl::Double;
  return xl::Continuous;
}

int HorizontalFromFile(const AnsiString& A) {
  static const std::map<AnsiString, int> map = {{"left", xl::Left},    {"center", xl::Center}, {"right", xl::Right},
                                                {"fill", 5},           {"justify", -4130},     {"centerContinuous", 7},
                                                {"distributed", -4117}};
  auto found = map.find(A);
  return found == map.end() ? xl::General : found->second;
}

int VerticalFromFile(const AnsiString& A) {
  static const std::map<AnsiString, int> map = {
      {"top", xl::Top}, {"center", xl::Center}, {"justify", -4130}, {"distributed", -4117}};
  auto found = map.find(A);
  return found == map.end() ? xl::Bottom : found->second;
}

std::vector<TSharedExcelStyle> ReadStyles(const TZipFile& Zip, const AnsiString& Path,
                                          const pugi::xml_document& Theme) {
  pugi::xml_document doc = Zip.Xml(Path, false);
  pugi::xml_node root = doc.child("styleSheet");
  const TXlsxPalette palette(Theme, root);
  std::map<int, AnsiString> numFmts;
  for (pugi::xml_node n : root.child("numFmts").children("numFmt"))
    numFmts[n.attribute("numFmtId").as_int()] = n.attribute("formatCode").value();
  std::vector<pugi::xml_node> fonts, fills, borders;
  for (pugi::xml_node n : root.child("fonts").children("font")) fonts.push_back(n);
  for (pugi::xml_node n : root.child("fills").children("fill")) fills.push_back(n);
  for (pugi::xml_node n : root.child("borders").children("border")) borders.push_back(n);
  std::vector<TSharedExcelStyle> styles;
  for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
    TExcelStyle s;
    size_t fontId = xf.attribute("fontId").as_uint(), fillId = xf.attribute("fillId").as_uint(),
           borderId = xf.attribute("borderId").as_uint();
    int numFmtId = xf.attribute("numFmtId").as_int();
    s.NumberFormat = AnsiToWide(numFmts.count(numFmtId) ? numFmts[numFmtId] : BuiltInFormat(numFmtId));
    if (fontId < fonts.size()) {
      pugi::xml_node f = fonts[fontId];
      if (f.child("name")) s.FontName = f.child("name").attribute("val").value();
      if (f.child("sz")) s.FontSize = f.child("sz").attribute("val").as_double(xl::StandardFontSize);
      s.FontColor = palette.Color(f.child("color"), 0);
      s.Bold = f.child("b") && f.child("b").attribute("val").as_bool(true);
      s.Italic = f.child("i") && f.child("i").attribute("val").as_bool(true);
      s.StrikeThrough = f.child("strike") && f.child("strike").attribute("val").as_bool(true);
      if (f.child("u") && AnsiString(f.child("u").attribute("val").as_string("single")) != "none")
        s.Underline = xl::UnderlineSingle;
    }
    if (fillId < fills.size()) {
      pugi::xml_node p = fills[fillId].child("patternFill");
      if (AnsiString(p.attribute("patternType").value()) == "solid")
        s.FillColor = palette.Color(p.child("fgColor"), clWhite);
    }
    if (borderId < borders.size()) {
      const char* sides[4] = {"left", "top", "bottom", "right"};
      for (int e = 0; e < 4; ++e) {
        pugi::xml_node side = borders[borderId].child(sides[e]);
        AnsiString style = side.attribute("style").value();
        if (style.empty()) continue;
        s.Borders[e] = {BorderLineStyle(style), BorderWeight(style), palette.Color(side.child("color"), 0)};
      }
    }
    if (pugi::xml_node a = xf.child("alignment")) {
      s.HorizontalAlignment = HorizontalFromFile(a.attribute("horizontal").value());
      s.VerticalAlignment = VerticalFromFile(a.attribute("vertical").value());
      s.WrapText = a.attribute("wrapText").as_bool();
      s.ShrinkToFit = a.attribute("shrinkToFit").as_bool();
    }
    styles.push_back(s);
  }
  return styles;
}

std::vector<WideString> ReadSharedStrings(const TZipFile& Zip, const AnsiString& Path) {
  std::vector<WideString> strings;
  pugi::xml_document doc = Zip.Xml(Path, false);
  for (pugi::xml_node si : doc.child("sst").children("si")) strings.push_back(AllText(si));
  return strings;
}

// A file width in characters back to the width the sheet was given: the file counts a character
// as a digit's width and adds padding around the text; a column narrower than one character
// scales down from the width of one.
constexpr int kDigitPixels = 7;
constexpr int kPaddingPixels = 5;
constexpr int kOneCharacterPixels = kDigitPixels + kPaddingPixels;

double CharsFromFileWidth(double FileWidth) {
  double pixels = std::floor(FileWidth * kDigitPixels + 0.5);
  return pixels <= kOneCharacterPixels ? pixels / kOneCharacterPixels
                                       : std::floor((pixels - kPaddingPixels) / kDigitPixels * 100 + 0.5) / 100;
}

// A size from a file within what a sheet can hold; a negative one, or no number, is -1: not set.
double SizeWithin(double Size, double Max) { return Size >= 0 ? std::min(Size, Max) : -1; }

// A sheet's default column width in pixels is a whole number of these.
constexpr double kDefaultWidthPixelStep = 8;

// The width of the columns that give none of their own: the sheet's default width, else its base
// width (digits) with the padding around the text, which the sheet rounds up to a whole step of
// pixels, else the standard width.
double DefaultColumnChars(const pugi::xml_node& SheetFormat) {
  const double width =
      SizeWithin(CharsFromFileWidth(SheetFormat.attribute("defaultColWidth").as_double(-1)), xl::MaxColumnWidthChars);
  if (width >= 0) return width;
  const double base = SheetFormat.attribute("baseColWidth").as_double(-1);
  if (base < 0 || base > xl::MaxColumnWidthChars) return xl::StandardWidthChars;
  const double pixels =
      std::ceil((base * kDigitPixels + kPaddingPixels) / kDefaultWidthPixelStep) * kDefaultWidthPixelStep;
  return CharsFromFileWidth(pixels / kDigitPixels);
}

// How a number format reads the numbers of its cells, worked out the first time a number of a
// format record is read: a workbook has few formats and many numbers.
struct TNumberReading {
  bool Date = false;
  // A date with a day, not only a time of day or an elapsed time.
  bool CalendarDate = false;
  // Asked only of a number the currency holds.
  std::optional<bool> Currency;
};

struct TBookParts {
  std::vector<TSharedExcelStyle> Styles;
  std::vector<WideString> Strings;
  // Days the workbook's first date lies after the sheet's: a workbook may count its dates from
  // 1 January 1904 (serial 0) instead of from 1900.
  double DateOffset = 0;
  // By format record: the cells of a format share its record.
  mutable std::unordered_map<const TExcelStyle*, TNumberReading> NumberReadings;
};

// The serial of 1 January 1904 among the sheet's dates.
constexpr double kFirstDayOf1904 = 1462;

const TSharedExcelStyle& StyleAt(const TZipFile& Zip, const TBookParts& Parts, const pugi::xml_attribute& Index) {
  static const TSharedExcelStyle defaultStyle;
  if (!Index) return Parts.Styles.empty() ? defaultStyle : Parts.Styles[0];
  const unsigned index = Index.as_uint();
  if (index >= Parts.Styles.size()) Malformed(Zip.Name(), "a cell names a missing format");
  return Parts.Styles[index];
}

// The first cell of each shared formula of a sheet, by the formula's index.
struct TSharedFormulaStart {
  int Row = 0, Col = 0;
  WideString Formula;
};
using TSharedFormulaStarts = std::map<int, TSharedFormulaStart>;

// A formula filled over several cells is written in full in its first cell only; the others name
// it by its index ("si") and get it with their distance from that cell.
void ReadFormula(const pugi::xml_node& F, int Row, int Col, TExcelCell& Cell, TSharedFormulaStarts& Starts) {
  const bool shared = AnsiString(F.attribute("t").value()) == "shared";
  const int index = F.attribute("si").as_int(-1);
  if (*F.text().get()) {
    Cell.SetFormula(u"=" + AnsiToWide(F.text().get()));
    if (shared) Starts[index] = {Row, Col, Cell.Formula()};
  } else if (auto start = Starts.find(index); shared && start != Starts.end()) {
    Cell.SetShared({start->second.Formula, Row - start->second.Row, Col - start->second.Col});
  }
}

// A format of amounts of money: digits beside a currency sign, the program's or a common one.
bool IsCurrencyFormat(const WideString& Format) {
  const TSheetFormatSection first = ParseSheetNumberFormat(Format).front();
  if (!first.Has(sfDigit) || first.ShowsTime()) return false;
  const WideString own = AnsiToWide(FormatSettings.CurrencyString);
  for (const TSheetFormatToken& token : first.Tokens)
    if (token.Part == sfLiteral && (token.Text.find_first_of(u"$\u20AC\u00A3\u00A5") != WideString::npos ||
                                    (!own.empty() && token.Text.find(own) != WideString::npos)))
      return true;
  return false;
}

// A number as the cell's format reads it: a date, a currency value (where the currency holds it
// exactly: its four places) or a number. A workbook that counts from 1904 moves its calendar
// dates, not its times or elapsed times.
Variant NumberValue(const TBookParts& Parts, double Number, const TExcelStyle& Style) {
  const WideString& format = Style.NumberFormat;
  auto [known, added] = Parts.NumberReadings.try_emplace(&Style);
  TNumberReading& reading = known->second;
  if (added) {
    reading.Date = IsExcelDateFormat(format);
    reading.CalendarDate = reading.Date && ParseSheetNumberFormat(format).front().ShowsDate();
  }
  if (reading.Date) return Variant::FromDateTime(reading.CalendarDate ? Number + Parts.DateOffset : Number);
  if (!CurrencyFitsDouble(Number)) return Variant(Number);
  if (!reading.Currency) reading.Currency = IsCurrencyFormat(format);
  if (*reading.Currency) {
    const Currency amount = Currency::FromDouble(Number);
    if (amount.ToDouble() == Number) return Variant(amount);
  }
  return Variant(Number);
}

// The attributes and parts of a cell element the reader reads, found in one pass over each list;
// of two of one name, the first counts.
struct TCellElement {
  pugi::xml_attribute Reference, Style, Type;
  pugi::xml_node Value, Formula, Inline;

  explicit TCellElement(const pugi::xml_node& C) {
    for (pugi::xml_attribute a = C.first_attribute(); a; a = a.next_attribute()) {
      const char* name = a.name();
      if (std::strcmp(name, "r") == 0 && !Reference) Reference = a;
      if (std::strcmp(name, "s") == 0 && !Style) Style = a;
      if (std::strcmp(name, "t") == 0 && !Type) Type = a;
    }
    for (pugi::xml_node n = C.first_child(); n; n = n.next_sibling()) {
      const char* name = n.name();
      if (std::strcmp(name, "v") == 0 && !Value) Value = n;
      if (std::strcmp(name, "f") == 0 && !Formula) Formula = n;
      if (std::strcmp(name, "is") == 0 && !Inline) Inline = n;
    }
  }
};

// Reads the cell at its reference, or without one at Row and Col, where it follows the cell before
// it; gives back the column it was read in.
int ReadCell(const TZipFile& Zip, const TBookParts& Parts, pugi::xml_node C, int Row, int Col,
             TSharedFormulaStarts& SharedStarts, TExcelSheetData& Data) {
  const TCellElement element(C);
  int row = Row, col = Col;
  const char* reference = element.Reference.value();
  if (*reference != '\0') {
    if (!ParseExcelReference(std::string_view(reference), row, col) || row < 1 || col < 1)
      Malformed(Zip.Name(), AnsiString("bad cell reference '") + reference + "'");
  } else if (row < 1 || row > xl::MaxRows || col > xl::MaxCols) {
    Malformed(Zip.Name(), "a cell without a reference lies beyond the sheet's last row or column");
  }
  // The cell takes the format the file gives it, not its column's.
  TExcelCell& cell = *Data.Cells.Insert(row, col).first;
  cell.Style = StyleAt(Zip, Parts, element.Style);
  const std::string_view type = element.Type.value();
  const char* v = element.Value.text().get();
  if (element.Formula) ReadFormula(element.Formula, row, col, cell, SharedStarts);
  if (type == "s") {
    size_t index = std::strtoul(v, nullptr, 10);
    if (index >= Parts.Strings.size()) Malformed(Zip.Name(), "a cell names a missing shared string");
    cell.Value = Variant(Parts.Strings[index]);
  } else if (type == "inlineStr")
    cell.Value = Variant(AllText(element.Inline));
  else if (type == "str")
    cell.Value = Variant(AnsiToWide(v));
  else if (type == "b")
    cell.Value = Variant(std::strcmp(v, "1") == 0);
  else if (type == "e")
    cell.Value = ExcelErrorValue(AnsiToWide(v));
  else if (type == "d") {
    double serial = 0;
    if (!IsoDateSerial(v, serial)) Malformed(Zip.Name(), AnsiString("bad date '") + v + "'");
    cell.Value = Variant::FromDateTime(serial);
  } else if (*v) {
    double number;
    if (!TryStrToFloat(AnsiString(v), number)) Malformed(Zip.Name(), AnsiString("bad number '") + v + "'");
    cell.Value = NumberValue(Parts, number, cell.Style);
  }
  return col;
}

void ReadComments(const TZipFile& Zip, const AnsiString& SheetPath, TExcelSheetData& Data) {
  for (auto& [Id, Rel] : Relationships(Zip, SheetPath)) {
    if (Rel.first.size() < 9 || Rel.first.substr(Rel.first.size() - 9) != "/comments") continue;
    pugi::xml_document doc = Zip.Xml(Rel.second, false);
    for (pugi::xml_node c : doc.child("comments").child("commentList").children("comment")) {
      int row, col;
      if (!ParseExcelReference(AnsiToWide(c.attribute("ref").value()), row, col) || row < 1 || col < 1) continue;
      TExcelCell& cell = Data.CellAt(row, col);
      cell.SetComment(AllText(c.child("text")));
    }
  }
}

constexpr double EmuPerPoint = 12700;

// A drawing marker's column or row (from 1) and its offset into it in points.
void ReadMarker(const pugi::xml_node& Marker, const char* Unit, const char* Offset, int Limit, int& Index,
                double& Points) {
  Index = std::clamp(LocalChild(Marker, Unit).text().as_int(), 0, Limit - 1) + 1;
  Points = std::max(0.0, LocalChild(Marker, Offset).text().as_double() / EmuPerPoint);
}

void ReadPicture(const TZipFile& Zip, const std::map<AnsiString, std::pair<AnsiString, AnsiString>>& Rels,
                 const pugi::xml_node& Anchor, TExcelSheetData& Data) {
  pugi::xml_node pic = LocalChild(Anchor, "pic");
  pugi::xml_node blip = LocalChild(LocalChild(pic, "blipFill"), "blip");
  auto media = Rels.find(blip.attribute("r:embed").value());
  if (!pic || media == Rels.end()) return;  // charts, shapes and linked pictures carry no picture of their own
  TExcelPicture picture;
  picture.Bytes = Zip.Bytes(media->second.second, true);
  picture.Jpeg = picture.Bytes.size() >= 3 && picture.Bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
  if (!picture.Jpeg && picture.Bytes.compare(0, 4, "\x89PNG") != 0)
    return;  // other picture types stay out of the model
  pugi::xml_node from = LocalChild(Anchor, "from"), xfrm = LocalChild(LocalChild(pic, "spPr"), "xfrm");
  if (from) {
    ReadMarker(from, "col", "colOff", xl::MaxCols, picture.Col, picture.OffsetX);
    ReadMarker(from, "row", "rowOff", xl::MaxRows, picture.Row, picture.OffsetY);
  } else {
    pugi::xml_node pos = LocalChild(Anchor, "pos");
    Data.CellAtPoint(std::max(0.0, pos.attribute("x").as_double() / EmuPerPoint),
                     std::max(0.0, pos.attribute("y").as_double() / EmuPerPoint), picture.Col, picture.Row,
                     picture.OffsetX, picture.OffsetY);
  }
  pugi::xml_node ext = LocalChild(xfrm, "ext") ? LocalChild(xfrm, "ext") : LocalChild(Anchor, "ext");
  picture.Width = std::max(0.0, ext.attribute("cx").as_double() / EmuPerPoint);
  picture.Height = std::max(0.0, ext.attribute("cy").as_double() / EmuPerPoint);
  Data.Pictures.push_back(std::move(picture));
}

void ReadDrawings(const TZipFile& Zip, const AnsiString& SheetPath, TExcelSheetData& Data) {
  for (auto& [Id, Rel] : Relationships(Zip, SheetPath)) {
    if (!Rel.first.ends_with("/drawing")) continue;
    pugi::xml_document doc = Zip.Xml(Rel.second, false);
    auto mediaRels = Relationships(Zip, Rel.second);
    pugi::xml_node root = doc.first_child();
    for (pugi::xml_node anchor : root.children()) ReadPicture(Zip, mediaRels, anchor, Data);
  }
}

// The cells a sheet part holds, counted in its text: a sheet of more cells than can be walked is
// refused before its parsed form and its cells fill memory.
long long CellElements(const std::string& Xml) {
  long long count = 0;
  for (size_t at = Xml.find("<c"); at != std::string::npos; at = Xml.find("<c", at + 2)) {
    const char next = at + 2 < Xml.size() ? Xml[at + 2] : '\0';
    if (next == ' ' || next == '>' || next == '/') ++count;
  }
  return count;
}

void ReadSheet(const TZipFile& Zip, const TBookParts& Parts, const AnsiString& Path, TExcelSheetData& Data) {
  const std::string content = Zip.Bytes(Path, true);
  if (CellElements(content) > xl::MaxWalkedPositions)
    Malformed(Zip.Name(), Path + " holds more than " + std::to_string(xl::MaxWalkedPositions) + " cells");
  pugi::xml_document doc = Zip.Parsed(Path, content);
  pugi::xml_node root = doc.child("worksheet");
  if (!root) Malformed(Zip.Name(), Path + " is not a worksheet");
  const pugi::xml_node format = root.child("sheetFormatPr");
  if (auto h = format.attribute("defaultRowHeight")) {
    double height = SizeWithin(h.as_double(xl::StandardRowHeight), xl::MaxRowHeight);
    Data.DefaultRowHeight = height < 0 ? xl::StandardRowHeight : height;
  }
  Data.DefaultColumnWidth = DefaultColumnChars(format);
  for (pugi::xml_node col : root.child("cols").children("col")) {
    int first = col.attribute("min").as_int(), last = std::min(col.attribute("max").as_int(), xl::MaxCols);
    if (first < 1 || last - first > 256) continue;  // whole-sheet format runs carry no column of their own
    for (int c = first; c <= last; ++c) {
      TExcelColumnInfo& info = Data.Columns[c];
      if (auto w = col.attribute("width"))
        info.Width = SizeWithin(CharsFromFileWidth(w.as_double()), xl::MaxColumnWidthChars);
      info.Hidden = col.attribute("hidden").as_bool();
      if (col.attribute("style")) {
        info.HasStyle = true;
        info.Style = StyleAt(Zip, Parts, col.attribute("style"));
      }
    }
  }
  TSharedFormulaStarts sharedStarts;
  int r = 0;
  for (pugi::xml_node row : root.child("sheetData").children("row")) {
    // A row without its number follows the row before it, a cell without its reference the cell
    // before it. A number past the sheet's last row stays just past it.
    r = std::min(*row.attribute("r").value() != '\0' ? row.attribute("r").as_int() : r + 1, xl::MaxRows + 1);
    if (r >= 1 && r <= xl::MaxRows && (row.attribute("customHeight").as_bool() || row.attribute("hidden").as_bool())) {
      TExcelRowInfo& info = Data.Rows[r];
      if (row.attribute("customHeight").as_bool())
        info.Height = SizeWithin(row.attribute("ht").as_double(-1), xl::MaxRowHeight);
      info.Hidden = row.attribute("hidden").as_bool();
    }
    int col = 0;
    for (pugi::xml_node c : row.children("c")) col = ReadCell(Zip, Parts, c, r, col + 1, sharedStarts, Data);
  }
  for (pugi::xml_node m : root.child("mergeCells").children("mergeCell")) {
    AnsiString ref = m.attribute("ref").value();
    size_t colon = ref.find(':');
    TExcelArea area;
    if (colon == AnsiString::npos || !ParseExcelReference(AnsiToWide(ref.substr(0, colon)), area.Row1, area.Col1) ||
        !ParseExcelReference(AnsiToWide(ref.substr(colon + 1)), area.Row2, area.Col2) || area.Row1 < 1 ||
        area.Col1 < 1 || area.Row2 < area.Row1 || area.Col2 < area.Col1)
      Malformed(Zip.Name(), "bad merged area '" + ref + "'");
    // Of two areas that overlap, the first is merged and the other left out: its cells keep their
    // contents.
    if (std::none_of(Data.Merges.begin(), Data.Merges.end(), [&](const TExcelArea& A) { return A.Overlaps(area); }))
      Data.Merges.push_back(area);
  }
  pugi::xml_node pane = root.child("sheetViews").child("sheetView").child("pane");
  if (AnsiString(pane.attribute("state").value()) == "frozen") {
    Data.FreezePanes = true;
    Data.SplitColumn = pane.attribute("xSplit").as_int();
    Data.SplitRow = pane.attribute("ySplit").as_int();
  }
  ReadComments(Zip, Path, Data);
  ReadDrawings(Zip, Path, Data);
}

// Chart sheets, dialog sheets and macro sheets are sheets of the workbook but no worksheets.
bool IsOtherSheetKind(const AnsiString& RelationshipType) {
  return RelationshipType.ends_with("/chartsheet") || RelationshipType.ends_with("/dialogsheet") ||
         RelationshipType.ends_with("/xlMacrosheet") || RelationshipType.ends_with("/xlIntlMacrosheet");
}
}  // namespace

void ReadXlsxFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  TZipFile zip(FileName, kXlsxKind, TZipFile::kMaxPartBytes, UseUsualXlsxPrefixes);
  const AnsiString bookPath = "xl/workbook.xml";
  pugi::xml_document doc = zip.Xml(bookPath, true);
  pugi::xml_node root = doc.child("workbook");
  if (!root) Malformed(FileName, "no workbook part");
  auto rels = Relationships(zip, bookPath);
  TBookParts parts;
  if (root.child("workbookPr").attribute("date1904").as_bool()) parts.DateOffset = kFirstDayOf1904;
  // Styles may name the theme's colours: without a theme part they are the default theme's.
  pugi::xml_document theme;
  for (auto& [Id, Rel] : rels)
    if (Rel.first.ends_with("/theme")) theme = zip.Xml(Rel.second, false);
  for (auto& [Id, Rel] : rels) {
    if (Rel.first.ends_with("/styles")) parts.Styles = ReadStyles(zip, Rel.second, theme);
    if (Rel.first.ends_with("/sharedStrings")) parts.Strings = ReadSharedStrings(zip, Rel.second);
  }
  Book.RemoveAllSheets();
  // The workbook's tabs count every sheet; the workbook read holds its worksheets alone. An active
  // sheet that is no worksheet leaves the first worksheet active.
  const int activeTab = root.child("bookViews").child("workbookView").attribute("activeTab").as_int();
  int tab = 0, active = 0;
  for (pugi::xml_node sheet : root.child("sheets").children("sheet")) {
    auto rel = rels.find(sheet.attribute("r:id").value());
    if (rel == rels.end())
      Malformed(FileName, AnsiString("sheet '") + sheet.attribute("name").value() + "' has no part");
    if (IsOtherSheetKind(rel->second.first)) {
      ++tab;
      continue;
    }
    if (tab++ == activeTab) active = Book.SheetsCount();
    TExcelWorksheet* target = Book.AddSheet(sheet.attribute("name").value());
    ReadSheet(zip, parts, rel->second.second, target->Data());
  }
  if (Book.SheetsCount() == 0) Malformed(FileName, "no worksheets");
  Book.SetActiveSheetIndex(active);
}
