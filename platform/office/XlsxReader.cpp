// Reads an .xlsx file (a zip of XML parts) into a workbook: sheets, values, formulas, formats,
// sizes, merged areas, frozen panes and comments. Anything that is not such a file raises
// EOleError with the file's name.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "platform/office/ExcelAddress.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/OleError.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
[[noreturn]] void Malformed(const AnsiString& FileName, const AnsiString& Why) {
  RaiseOleError("'" + FileName + "' is not a valid workbook file (" + Why + ")");
}

class TZipFile {
 public:
  explicit TZipFile(const AnsiString& AName) : FName(AName) {
    int Error = 0;
    FZip = zip_open(AName.c_str(), ZIP_RDONLY, &Error);
    if (!FZip) Malformed(FName, "not a zip archive");
  }
  ~TZipFile() { zip_discard(FZip); }
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  bool Has(const AnsiString& Entry) const { return zip_name_locate(FZip, Entry.c_str(), 0) >= 0; }
  // The bytes of a part; a missing optional part gives none.
  std::string Bytes(const AnsiString& Entry, bool Required) const {
    zip_stat_t Stat;
    if (zip_stat(FZip, Entry.c_str(), 0, &Stat) != 0) {
      if (Required) Malformed(FName, Entry + " is missing");
      return {};
    }
    if (Stat.size > 256u * 1024 * 1024) Malformed(FName, Entry + " is too large");
    std::string Result(Stat.size, '\0');
    zip_file_t* File = zip_fopen(FZip, Entry.c_str(), 0);
    if (!File) Malformed(FName, Entry + " cannot be read");
    zip_int64_t Read = zip_fread(File, Result.data(), Result.size());
    zip_fclose(File);
    if (Read != static_cast<zip_int64_t>(Result.size())) Malformed(FName, Entry + " cannot be read");
    return Result;
  }
  // Parses an XML part; a missing optional part gives an empty document.
  pugi::xml_document Xml(const AnsiString& Entry, bool Required) const {
    pugi::xml_document Document;
    if (!Required && !Has(Entry)) return Document;
    std::string Content = Bytes(Entry, true);
    if (!Document.load_buffer(Content.data(), Content.size())) Malformed(FName, Entry + " is not well-formed XML");
    return Document;
  }
  const AnsiString& Name() const { return FName; }

 private:
  AnsiString FName;
  zip_t* FZip = nullptr;
};

// The sheet's colour layout (red + 256 x green + 65536 x blue) of a file colour element.
int SheetColor(const pugi::xml_node& Color, int Automatic) {
  if (!Color) return Automatic;
  if (auto Rgb = Color.attribute("rgb")) {
    unsigned long Value = std::strtoul(Rgb.value(), nullptr, 16) & 0xFFFFFF;
    return static_cast<int>(((Value & 0xFF) << 16) | (Value & 0xFF00) | ((Value >> 16) & 0xFF));
  }
  if (auto Theme = Color.attribute("theme")) return Theme.as_int() == 0 ? 0xFFFFFF : 0;
  return Automatic;
}

AnsiString PartPath(const AnsiString& Base, const AnsiString& Target) {
  if (!Target.empty() && Target[0] == '/') return Target.substr(1);
  AnsiString Folder = Base.substr(0, Base.rfind('/') + 1);
  AnsiString Path = Folder + Target;
  for (size_t Up; (Up = Path.find("/../")) != AnsiString::npos;) {
    size_t Start = Path.rfind('/', Up == 0 ? 0 : Up - 1);
    Path.erase(Start == AnsiString::npos ? 0 : Start + 1, Up + 4 - (Start == AnsiString::npos ? 0 : Start + 1));
  }
  return Path;
}

std::map<AnsiString, std::pair<AnsiString, AnsiString>> Relationships(const TZipFile& Zip, const AnsiString& Part) {
  AnsiString Folder = Part.substr(0, Part.rfind('/') + 1), File = Part.substr(Part.rfind('/') + 1);
  std::map<AnsiString, std::pair<AnsiString, AnsiString>> Result;  // id -> (type, path)
  pugi::xml_document Rels = Zip.Xml(Folder + "_rels/" + File + ".rels", false);
  for (pugi::xml_node R : Rels.child("Relationships").children("Relationship"))
    Result[R.attribute("Id").value()] = {R.attribute("Type").value(), PartPath(Part, R.attribute("Target").value())};
  return Result;
}

// The text runs of a string item or comment (rich text keeps its runs in several <t>).
void CollectText(const pugi::xml_node& Node, AnsiString& Text) {
  for (pugi::xml_node Child : Node.children()) {
    if (AnsiString(Child.name()) == "t")
      Text += Child.text().get();
    else if (AnsiString(Child.name()) != "rPh")  // phonetic hints are not part of the text
      CollectText(Child, Text);
  }
}

WideString AllText(const pugi::xml_node& Node) {
  AnsiString Text;
  CollectText(Node, Text);
  return AnsiToWide(Text);
}

AnsiString BuiltInFormat(int Id) {
  static const std::map<int, AnsiString> Formats = {{0, "General"},
                                                    {1, "0"},
                                                    {2, "0.00"},
                                                    {3, "#,##0"},
                                                    {4, "#,##0.00"},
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
                                                    {37, "#,##0 ;(#,##0)"},
                                                    {38, "#,##0 ;[Red](#,##0)"},
                                                    {39, "#,##0.00;(#,##0.00)"},
                                                    {40, "#,##0.00;[Red](#,##0.00)"},
                                                    {45, "mm:ss"},
                                                    {46, "[h]:mm:ss"},
                                                    {47, "mmss.0"},
                                                    {48, "##0.0E+0"},
                                                    {49, "@"}};
  auto Found = Formats.find(Id);
  return Found == Formats.end() ? "General" : Found->second;
}

int BorderWeight(const AnsiString& Style) {
  if (Style == "hair") return xl::Hairline;
  if (Style == "medium" || Style == "mediumDashed" || Style == "mediumDashDot") return xl::Medium;
  if (Style == "thick") return xl::Thick;
  return xl::Thin;
}

int BorderLineStyle(const AnsiString& Style) {
  if (Style.empty() || Style == "none") return xl::None;
  if (Style == "dashed") return -4115;
  if (Style == "dotted") return -4118;
  if (Style == "double") return -4119;
  return xl::Continuous;
}

int HorizontalFromFile(const AnsiString& A) {
  static const std::map<AnsiString, int> Map = {{"left", xl::Left},    {"center", xl::Center}, {"right", xl::Right},
                                                {"fill", 5},           {"justify", -4130},     {"centerContinuous", 7},
                                                {"distributed", -4117}};
  auto Found = Map.find(A);
  return Found == Map.end() ? xl::General : Found->second;
}

int VerticalFromFile(const AnsiString& A) {
  static const std::map<AnsiString, int> Map = {
      {"top", xl::Top}, {"center", xl::Center}, {"justify", -4130}, {"distributed", -4117}};
  auto Found = Map.find(A);
  return Found == Map.end() ? xl::Bottom : Found->second;
}

std::vector<TExcelStyle> ReadStyles(const TZipFile& Zip, const AnsiString& Path) {
  pugi::xml_document Doc = Zip.Xml(Path, false);
  pugi::xml_node Root = Doc.child("styleSheet");
  std::map<int, AnsiString> NumFmts;
  for (pugi::xml_node N : Root.child("numFmts").children("numFmt"))
    NumFmts[N.attribute("numFmtId").as_int()] = N.attribute("formatCode").value();
  std::vector<pugi::xml_node> Fonts, Fills, Borders;
  for (pugi::xml_node N : Root.child("fonts").children("font")) Fonts.push_back(N);
  for (pugi::xml_node N : Root.child("fills").children("fill")) Fills.push_back(N);
  for (pugi::xml_node N : Root.child("borders").children("border")) Borders.push_back(N);
  std::vector<TExcelStyle> Styles;
  for (pugi::xml_node Xf : Root.child("cellXfs").children("xf")) {
    TExcelStyle S;
    size_t FontId = Xf.attribute("fontId").as_uint(), FillId = Xf.attribute("fillId").as_uint(),
           BorderId = Xf.attribute("borderId").as_uint();
    int NumFmtId = Xf.attribute("numFmtId").as_int();
    S.NumberFormat = AnsiToWide(NumFmts.count(NumFmtId) ? NumFmts[NumFmtId] : BuiltInFormat(NumFmtId));
    if (FontId < Fonts.size()) {
      pugi::xml_node F = Fonts[FontId];
      if (F.child("name")) S.FontName = F.child("name").attribute("val").value();
      if (F.child("sz")) S.FontSize = F.child("sz").attribute("val").as_double(11);
      S.FontColor = SheetColor(F.child("color"), 0);
      S.Bold = F.child("b") && F.child("b").attribute("val").as_bool(true);
      S.Italic = F.child("i") && F.child("i").attribute("val").as_bool(true);
      S.StrikeThrough = F.child("strike") && F.child("strike").attribute("val").as_bool(true);
      if (F.child("u") && AnsiString(F.child("u").attribute("val").as_string("single")) != "none")
        S.Underline = xl::UnderlineSingle;
    }
    if (FillId < Fills.size()) {
      pugi::xml_node P = Fills[FillId].child("patternFill");
      if (AnsiString(P.attribute("patternType").value()) == "solid")
        S.FillColor = SheetColor(P.child("fgColor"), 0xFFFFFF);
    }
    if (BorderId < Borders.size()) {
      const char* Sides[4] = {"left", "top", "bottom", "right"};
      for (int E = 0; E < 4; ++E) {
        pugi::xml_node Side = Borders[BorderId].child(Sides[E]);
        AnsiString Style = Side.attribute("style").value();
        if (Style.empty()) continue;
        S.Borders[E] = {BorderLineStyle(Style), BorderWeight(Style), SheetColor(Side.child("color"), 0)};
      }
    }
    if (pugi::xml_node A = Xf.child("alignment")) {
      S.HorizontalAlignment = HorizontalFromFile(A.attribute("horizontal").value());
      S.VerticalAlignment = VerticalFromFile(A.attribute("vertical").value());
      S.WrapText = A.attribute("wrapText").as_bool();
      S.ShrinkToFit = A.attribute("shrinkToFit").as_bool();
    }
    Styles.push_back(S);
  }
  return Styles;
}

std::vector<WideString> ReadSharedStrings(const TZipFile& Zip, const AnsiString& Path) {
  std::vector<WideString> Strings;
  pugi::xml_document Doc = Zip.Xml(Path, false);
  for (pugi::xml_node Si : Doc.child("sst").children("si")) Strings.push_back(AllText(Si));
  return Strings;
}

// A file width in characters back to the width the sheet was given: the file adds Excel's padding.
double CharsFromFileWidth(double FileWidth) {
  double Pixels = std::floor(FileWidth * 7 + 0.5);
  return Pixels <= 12 ? Pixels / 12 : std::floor((Pixels - 5) / 7 * 100 + 0.5) / 100;
}

// A size from a file within what a sheet can hold; a negative one, or no number, is -1: not set.
double SizeWithin(double Size, double Max) { return Size >= 0 ? std::min(Size, Max) : -1; }

struct TBookParts {
  std::vector<TExcelStyle> Styles;
  std::vector<WideString> Strings;
};

const TExcelStyle& StyleAt(const TZipFile& Zip, const TBookParts& Parts, const pugi::xml_attribute& Index) {
  static const TExcelStyle Default;
  if (!Index) return Parts.Styles.empty() ? Default : Parts.Styles[0];
  if (Index.as_uint() >= Parts.Styles.size()) Malformed(Zip.Name(), "a cell names a missing format");
  return Parts.Styles[Index.as_uint()];
}

void ReadCell(const TZipFile& Zip, const TBookParts& Parts, pugi::xml_node C, TExcelSheetData& Data) {
  int Row, Col;
  if (!ParseExcelReference(AnsiToWide(C.attribute("r").value()), Row, Col) || Row < 1 || Col < 1)
    Malformed(Zip.Name(), AnsiString("bad cell reference '") + C.attribute("r").value() + "'");
  TExcelCell& Cell = Data.CellAt(Row, Col);
  Cell.Style = StyleAt(Zip, Parts, C.attribute("s"));
  AnsiString Type = C.attribute("t").value();
  const char* V = C.child("v").text().get();
  if (pugi::xml_node F = C.child("f"); F && *F.text().get()) Cell.Formula = u"=" + AnsiToWide(F.text().get());
  if (Type == "s") {
    size_t Index = std::strtoul(V, nullptr, 10);
    if (Index >= Parts.Strings.size()) Malformed(Zip.Name(), "a cell names a missing shared string");
    Cell.Value = Variant(Parts.Strings[Index]);
  } else if (Type == "inlineStr")
    Cell.Value = Variant(AllText(C.child("is")));
  else if (Type == "str")
    Cell.Value = Variant(AnsiToWide(V));
  else if (Type == "b")
    Cell.Value = Variant(AnsiString(V) == "1");
  else if (Type == "e")
    Cell.Value = ExcelErrorValue(AnsiToWide(V));
  else if (*V) {
    double Number;
    if (!TryStrToFloat(AnsiString(V), Number)) Malformed(Zip.Name(), AnsiString("bad number '") + V + "'");
    Cell.Value = IsExcelDateFormat(Cell.Style.NumberFormat) ? Variant::FromDateTime(Number) : Variant(Number);
  }
}

void ReadComments(const TZipFile& Zip, const AnsiString& SheetPath, TExcelSheetData& Data) {
  for (auto& [Id, Rel] : Relationships(Zip, SheetPath)) {
    if (Rel.first.size() < 9 || Rel.first.substr(Rel.first.size() - 9) != "/comments") continue;
    pugi::xml_document Doc = Zip.Xml(Rel.second, false);
    for (pugi::xml_node C : Doc.child("comments").child("commentList").children("comment")) {
      int Row, Col;
      if (!ParseExcelReference(AnsiToWide(C.attribute("ref").value()), Row, Col) || Row < 1 || Col < 1) continue;
      TExcelCell& Cell = Data.CellAt(Row, Col);
      Cell.HasComment = true;
      Cell.Comment = AllText(C.child("text"));
    }
  }
}

// A child by its name without the namespace prefix, which files choose freely.
pugi::xml_node Child(const pugi::xml_node& Node, const char* LocalName) {
  for (pugi::xml_node C : Node.children()) {
    const char* Name = C.name();
    const char* Colon = std::strchr(Name, ':');
    if (std::strcmp(Colon ? Colon + 1 : Name, LocalName) == 0) return C;
  }
  return {};
}

constexpr double EmuPerPoint = 12700;

// A drawing marker's column or row (from 1) and its offset into it in points.
void ReadMarker(const pugi::xml_node& Marker, const char* Unit, const char* Offset, int Limit, int& Index,
                double& Points) {
  Index = std::clamp(Child(Marker, Unit).text().as_int(), 0, Limit - 1) + 1;
  Points = std::max(0.0, Child(Marker, Offset).text().as_double() / EmuPerPoint);
}

void ReadPicture(const TZipFile& Zip, const std::map<AnsiString, std::pair<AnsiString, AnsiString>>& Rels,
                 const pugi::xml_node& Anchor, TExcelSheetData& Data) {
  pugi::xml_node Pic = Child(Anchor, "pic");
  pugi::xml_node Blip = Child(Child(Pic, "blipFill"), "blip");
  auto Media = Rels.find(Blip.attribute("r:embed").value());
  if (!Pic || Media == Rels.end()) return;  // charts, shapes and linked pictures carry no picture of their own
  TExcelPicture Picture;
  Picture.Bytes = Zip.Bytes(Media->second.second, true);
  Picture.Jpeg = Picture.Bytes.size() >= 3 && Picture.Bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
  if (!Picture.Jpeg && Picture.Bytes.compare(0, 4, "\x89PNG") != 0)
    return;  // other picture types stay out of the model
  pugi::xml_node From = Child(Anchor, "from"), Xfrm = Child(Child(Pic, "spPr"), "xfrm");
  if (From) {
    ReadMarker(From, "col", "colOff", xl::MaxCols, Picture.Col, Picture.OffsetX);
    ReadMarker(From, "row", "rowOff", xl::MaxRows, Picture.Row, Picture.OffsetY);
  } else {
    pugi::xml_node Pos = Child(Anchor, "pos");
    Data.CellAtPoint(std::max(0.0, Pos.attribute("x").as_double() / EmuPerPoint),
                     std::max(0.0, Pos.attribute("y").as_double() / EmuPerPoint), Picture.Col, Picture.Row,
                     Picture.OffsetX, Picture.OffsetY);
  }
  pugi::xml_node Ext = Child(Xfrm, "ext") ? Child(Xfrm, "ext") : Child(Anchor, "ext");
  Picture.Width = std::max(0.0, Ext.attribute("cx").as_double() / EmuPerPoint);
  Picture.Height = std::max(0.0, Ext.attribute("cy").as_double() / EmuPerPoint);
  Data.Pictures.push_back(std::move(Picture));
}

void ReadDrawings(const TZipFile& Zip, const AnsiString& SheetPath, TExcelSheetData& Data) {
  for (auto& [Id, Rel] : Relationships(Zip, SheetPath)) {
    if (!Rel.first.ends_with("/drawing")) continue;
    pugi::xml_document Doc = Zip.Xml(Rel.second, false);
    auto MediaRels = Relationships(Zip, Rel.second);
    pugi::xml_node Root = Doc.first_child();
    for (pugi::xml_node Anchor : Root.children()) ReadPicture(Zip, MediaRels, Anchor, Data);
  }
}

void ReadSheet(const TZipFile& Zip, const TBookParts& Parts, const AnsiString& Path, TExcelSheetData& Data) {
  pugi::xml_document Doc = Zip.Xml(Path, true);
  pugi::xml_node Root = Doc.child("worksheet");
  if (!Root) Malformed(Zip.Name(), Path + " is not a worksheet");
  if (auto H = Root.child("sheetFormatPr").attribute("defaultRowHeight")) {
    double Height = SizeWithin(H.as_double(xl::StandardRowHeight), xl::MaxRowHeight);
    Data.DefaultRowHeight = Height < 0 ? xl::StandardRowHeight : Height;
  }
  for (pugi::xml_node Col : Root.child("cols").children("col")) {
    int First = Col.attribute("min").as_int(), Last = std::min(Col.attribute("max").as_int(), xl::MaxCols);
    if (First < 1 || Last - First > 256) continue;  // whole-sheet format runs carry no column of their own
    for (int C = First; C <= Last; ++C) {
      TExcelColumnInfo& Info = Data.Columns[C];
      if (auto W = Col.attribute("width"))
        Info.Width = SizeWithin(CharsFromFileWidth(W.as_double()), xl::MaxColumnWidthChars);
      Info.Hidden = Col.attribute("hidden").as_bool();
      if (Col.attribute("style")) {
        Info.HasStyle = true;
        Info.Style = StyleAt(Zip, Parts, Col.attribute("style"));
      }
    }
  }
  for (pugi::xml_node Row : Root.child("sheetData").children("row")) {
    int R = Row.attribute("r").as_int();
    if (R >= 1 && R <= xl::MaxRows && (Row.attribute("customHeight").as_bool() || Row.attribute("hidden").as_bool())) {
      TExcelRowInfo& Info = Data.Rows[R];
      if (Row.attribute("customHeight").as_bool())
        Info.Height = SizeWithin(Row.attribute("ht").as_double(-1), xl::MaxRowHeight);
      Info.Hidden = Row.attribute("hidden").as_bool();
    }
    for (pugi::xml_node C : Row.children("c")) ReadCell(Zip, Parts, C, Data);
  }
  for (pugi::xml_node M : Root.child("mergeCells").children("mergeCell")) {
    AnsiString Ref = M.attribute("ref").value();
    size_t Colon = Ref.find(':');
    TExcelArea Area;
    if (Colon == AnsiString::npos || !ParseExcelReference(AnsiToWide(Ref.substr(0, Colon)), Area.Row1, Area.Col1) ||
        !ParseExcelReference(AnsiToWide(Ref.substr(Colon + 1)), Area.Row2, Area.Col2) || Area.Row1 < 1 ||
        Area.Col1 < 1 || Area.Row2 < Area.Row1 || Area.Col2 < Area.Col1)
      Malformed(Zip.Name(), "bad merged area '" + Ref + "'");
    Data.Merges.push_back(Area);
  }
  pugi::xml_node Pane = Root.child("sheetViews").child("sheetView").child("pane");
  if (AnsiString(Pane.attribute("state").value()) == "frozen") {
    Data.FreezePanes = true;
    Data.SplitColumn = Pane.attribute("xSplit").as_int();
    Data.SplitRow = Pane.attribute("ySplit").as_int();
  }
  ReadComments(Zip, Path, Data);
  ReadDrawings(Zip, Path, Data);
}
}  // namespace

void ReadXlsxFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  TZipFile Zip(FileName);
  const AnsiString BookPath = "xl/workbook.xml";
  pugi::xml_document Doc = Zip.Xml(BookPath, true);
  pugi::xml_node Root = Doc.child("workbook");
  if (!Root) Malformed(FileName, "no workbook part");
  auto Rels = Relationships(Zip, BookPath);
  TBookParts Parts;
  for (auto& [Id, Rel] : Rels) {
    if (Rel.first.ends_with("/styles")) Parts.Styles = ReadStyles(Zip, Rel.second);
    if (Rel.first.ends_with("/sharedStrings")) Parts.Strings = ReadSharedStrings(Zip, Rel.second);
  }
  Book.RemoveAllSheets();
  for (pugi::xml_node Sheet : Root.child("sheets").children("sheet")) {
    auto Rel = Rels.find(Sheet.attribute("r:id").value());
    if (Rel == Rels.end())
      Malformed(FileName, AnsiString("sheet '") + Sheet.attribute("name").value() + "' has no part");
    TExcelWorksheet* Target = Book.AddSheet(Sheet.attribute("name").value());
    ReadSheet(Zip, Parts, Rel->second.second, Target->Data());
  }
  if (Book.SheetsCount() == 0) Malformed(FileName, "no sheets");
  int Active = Root.child("bookViews").child("workbookView").attribute("activeTab").as_int();
  Book.SetActiveSheetIndex(Active >= 0 && Active < Book.SheetsCount() ? Active : 0);
}
