// Writes a document as a .docx file: its text, or its one table with column widths, merged
// cells, shading, borders, alignments, fonts and check-box fields.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "platform/office/OleError.h"
#include "platform/office/WordDocument.h"
#include "platform/office/XmlText.h"
#include "platform/system/TextEncoding.h"

namespace {
const char* const ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/><Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
    "<Default Extension=\"bmp\" ContentType=\"image/bmp\"/><Default Extension=\"bin\" "
    "ContentType=\"application/octet-stream\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
const char* const PackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Word's 16 named colours by index, as red + 256 x green + 65536 x blue.
const int NamedColors[17] = {0,        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
                             0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};

// The file's RRGGBB; "auto" for an automatic colour.
std::string HexColor(const std::optional<int>& Color, const std::optional<int>& Index) {
  int Value;
  if (Color)
    Value = *Color;
  else if (Index && *Index >= 1 && *Index <= 16)
    Value = NamedColors[*Index];
  else
    return "auto";
  char Text[8];
  std::snprintf(Text, sizeof Text, "%02X%02X%02X", Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
  return Text;
}

// The pictures of a document, named word/media/imageN.ext and related to the text as rIdN.
struct TMedia {
  std::vector<std::pair<std::string, const std::string*>> Parts;
  std::string Add(const std::string& Bytes) {
    std::string Extension = Bytes.rfind("\x89PNG", 0) == 0    ? "png"
                            : Bytes.rfind("\xFF\xD8", 0) == 0 ? "jpeg"
                            : Bytes.rfind("BM", 0) == 0       ? "bmp"
                                                              : "bin";
    Parts.emplace_back("media/image" + std::to_string(Parts.size() + 1) + "." + Extension, &Bytes);
    return "rId" + std::to_string(Parts.size());
  }
  std::string Relationships() const {
    std::string Xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t I = 0; I < Parts.size(); ++I)
      Xml += "<Relationship Id=\"rId" + std::to_string(I + 1) +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"" +
             Parts[I].first + "\"/>";
    return Xml + "</Relationships>";
  }
};

int Twips(float Points) { return static_cast<int>(Points * 20 + 0.5f); }

void Set(pugi::xml_node Node, const char* Name, const std::string& Value) {
  Node.append_child(Name).append_attribute("w:val") = Value.c_str();
}

TWordFontData Combined(const TWordFontData& Base, const TWordFontData& Own) {
  TWordFontData F = Base;
  if (Own.Name) F.Name = Own.Name;
  if (Own.Size) F.Size = Own.Size;
  if (Own.Color || Own.ColorIndex) F.Color = Own.Color, F.ColorIndex = Own.ColorIndex;
  for (auto [Mine, Theirs] : {std::pair{&F.Bold, &Own.Bold},
                              {&F.Italic, &Own.Italic},
                              {&F.Underline, &Own.Underline},
                              {&F.StrikeThrough, &Own.StrikeThrough}})
    if (*Theirs) *Mine = *Theirs;
  return F;
}

void RunProperties(pugi::xml_node Run, const TWordFontData& F) {
  pugi::xml_node P = Run.append_child("w:rPr");
  if (F.Name) {
    const std::string Name = XmlText(AnsiToWide(*F.Name));
    pugi::xml_node Fonts = P.append_child("w:rFonts");
    Fonts.append_attribute("w:ascii") = Name.c_str();
    Fonts.append_attribute("w:hAnsi") = Name.c_str();
  }
  if (F.Bold.value_or(false)) P.append_child("w:b");
  if (F.Italic.value_or(false)) P.append_child("w:i");
  if (F.StrikeThrough.value_or(false)) P.append_child("w:strike");
  if (F.Color || F.ColorIndex) Set(P, "w:color", HexColor(F.Color, F.ColorIndex));
  if (F.Size) Set(P, "w:sz", std::to_string(static_cast<int>(*F.Size * 2 + 0.5f)));
  if (F.Underline.value_or(false)) Set(P, "w:u", "single");
}

void CheckBoxField(pugi::xml_node Paragraph, bool Checked) {
  pugi::xml_node Begin = Paragraph.append_child("w:r").append_child("w:fldChar");
  Begin.append_attribute("w:fldCharType") = "begin";
  pugi::xml_node Box = Begin.append_child("w:ffData").append_child("w:checkBox");
  Box.append_child("w:sizeAuto");
  Set(Box, "w:default", Checked ? "1" : "0");
  pugi::xml_node Instr = Paragraph.append_child("w:r").append_child("w:instrText");
  Instr.append_attribute("xml:space") = "preserve";
  Instr.text() = " FORMCHECKBOX ";
  Paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
}

void TextRun(pugi::xml_node P, const WideString& Text, const TWordFontData& Font) {
  if (Text.empty()) return;
  pugi::xml_node Run = P.append_child("w:r");
  RunProperties(Run, Font);
  pugi::xml_node T = Run.append_child("w:t");
  T.append_attribute("xml:space") = "preserve";
  T.text() = XmlText(Text).c_str();
}

void PictureRun(pugi::xml_node P, const TWordInlinePicture& Picture, TMedia& Media) {
  const long long Cx = static_cast<long long>(Picture.Width * 12700),
                  Cy = static_cast<long long>(Picture.Height * 12700);
  const std::string Id = Media.Add(Picture.Bytes);
  pugi::xml_node Inline = P.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
  pugi::xml_node Extent = Inline.append_child("wp:extent");
  Extent.append_attribute("cx") = Cx;
  Extent.append_attribute("cy") = Cy;
  pugi::xml_node DocPr = Inline.append_child("wp:docPr");
  DocPr.append_attribute("id") = static_cast<int>(Media.Parts.size());
  DocPr.append_attribute("name") = ("Picture " + std::to_string(Media.Parts.size())).c_str();
  pugi::xml_node Data = Inline.append_child("a:graphic").append_child("a:graphicData");
  Data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  pugi::xml_node Pic = Data.append_child("pic:pic");
  pugi::xml_node Names = Pic.append_child("pic:nvPicPr");
  pugi::xml_node CNv = Names.append_child("pic:cNvPr");
  CNv.append_attribute("id") = 0;
  CNv.append_attribute("name") = Media.Parts.back().first.c_str();
  Names.append_child("pic:cNvPicPr");
  pugi::xml_node Fill = Pic.append_child("pic:blipFill");
  Fill.append_child("a:blip").append_attribute("r:embed") = Id.c_str();
  Fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node Shape = Pic.append_child("pic:spPr");
  pugi::xml_node Frame = Shape.append_child("a:xfrm");
  pugi::xml_node Off = Frame.append_child("a:off");
  Off.append_attribute("x") = 0;
  Off.append_attribute("y") = 0;
  pugi::xml_node Ext = Frame.append_child("a:ext");
  Ext.append_attribute("cx") = Cx;
  Ext.append_attribute("cy") = Cy;
  pugi::xml_node Geometry = Shape.append_child("a:prstGeom");
  Geometry.append_attribute("prst") = "rect";
  Geometry.append_child("a:avLst");
}

// The field first, then the text with each picture at its place.
void WriteParagraph(pugi::xml_node Parent, const TWordParagraph& Paragraph, const TWordFontData& Font, TMedia& Media) {
  static const char* const Alignments[] = {"left", "center", "right"};
  pugi::xml_node P = Parent.append_child("w:p");
  if (Paragraph.Alignment >= 1 && Paragraph.Alignment <= 2)
    Set(P.append_child("w:pPr"), "w:jc", Alignments[Paragraph.Alignment]);
  if (Paragraph.CheckBox) CheckBoxField(P, *Paragraph.CheckBox);
  std::vector<const TWordInlinePicture*> Pictures;
  for (auto& Picture : Paragraph.Pictures) Pictures.push_back(&Picture);
  std::stable_sort(Pictures.begin(), Pictures.end(), [](auto* A, auto* B) { return A->Offset < B->Offset; });
  size_t From = 0;
  for (auto* Picture : Pictures) {
    size_t At = std::min(Picture->Offset, Paragraph.Text.size());
    TextRun(P, Paragraph.Text.substr(From, At - From), Font);
    PictureRun(P, *Picture, Media);
    From = std::max(From, At);
  }
  TextRun(P, Paragraph.Text.substr(From), Font);
}

void CellProperties(pugi::xml_node Cell, const TWordTableData& Table, int Col, const TWordCellData& Data,
                    const char* VMerge) {
  pugi::xml_node P = Cell.append_child("w:tcPr");
  float Width = 0;
  for (int C = Col; C < Col + Data.ColSpan; ++C) Width += Table.ColumnWidths[C - 1];
  pugi::xml_node W = P.append_child("w:tcW");
  W.append_attribute("w:w") = Twips(Width);
  W.append_attribute("w:type") = "dxa";
  if (Data.ColSpan > 1) Set(P, "w:gridSpan", std::to_string(Data.ColSpan));
  if (VMerge) Set(P, "w:vMerge", VMerge);
  static const char* const Sides[4] = {"w:left", "w:top", "w:right", "w:bottom"};
  pugi::xml_node Borders;
  for (int S : {1, 0, 3, 2}) {
    const TWordBorderLine& Line = Data.Borders[S];
    if (Line.LineWidth == 0) continue;
    if (!Borders) Borders = P.append_child("w:tcBorders");
    pugi::xml_node B = Borders.append_child(Sides[S]);
    B.append_attribute("w:val") = "single";
    B.append_attribute("w:sz") = Line.LineWidth;
    B.append_attribute("w:color") = HexColor(Line.Color, Line.ColorIndex).c_str();
  }
  std::optional<int> Color = Data.BackgroundPatternColor, Index = Data.BackgroundPatternColorIndex;
  if (!Color && !Index) Color = Table.BackgroundPatternColor, Index = Table.BackgroundPatternColorIndex;
  if (Color || Index) {
    pugi::xml_node Shade = P.append_child("w:shd");
    Shade.append_attribute("w:val") = "clear";
    Shade.append_attribute("w:color") = "auto";
    Shade.append_attribute("w:fill") = HexColor(Color, Index).c_str();
  }
  Set(P, "w:vAlign", Data.VerticalAlignment == 1 ? "center" : Data.VerticalAlignment == 3 ? "bottom" : "top");
}

void TableBorders(pugi::xml_node Properties, const TWordTableData& Table) {
  pugi::xml_node Borders = Properties.append_child("w:tblBorders");
  for (const char* Side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    bool Inside = Side[2] == 'i';
    pugi::xml_node B = Borders.append_child(Side);
    B.append_attribute("w:val") = Inside && Table.InsideLineStyle == 0 ? "nil" : "single";
    B.append_attribute("w:sz") = 4;
  }
}

// The origin cell of each position covered by a merged cell, so that rows below it continue it.
const TWordCellData* MergeOrigin(const TWordTableData& Table, int Row, int Col, int& OriginCol) {
  for (int R = Row; R >= 1; --R)
    for (int C = Col; C >= 1; --C) {
      const TWordCellData& Cell = Table.At(R, C);
      if (!Cell.MergedAway && R + Cell.RowSpan > Row && C + Cell.ColSpan > Col) {
        OriginCol = C;
        return &Cell;
      }
    }
  return nullptr;
}

void WriteTable(pugi::xml_node Body, const TWordTableData& Table, const TWordFontData& Font, TMedia& Media) {
  pugi::xml_node T = Body.append_child("w:tbl");
  pugi::xml_node Properties = T.append_child("w:tblPr");
  pugi::xml_node Width = Properties.append_child("w:tblW");
  Width.append_attribute("w:w") = 0;
  Width.append_attribute("w:type") = "auto";
  TableBorders(Properties, Table);
  pugi::xml_node Grid = T.append_child("w:tblGrid");
  for (float W : Table.ColumnWidths) Grid.append_child("w:gridCol").append_attribute("w:w") = Twips(W);
  for (int R = 1; R <= Table.Rows; ++R) {
    pugi::xml_node Row = T.append_child("w:tr");
    for (int C = 1; C <= Table.Cols;) {
      const TWordCellData& Data = Table.At(R, C);
      pugi::xml_node Cell = Row.append_child("w:tc");
      if (Data.MergedAway) {
        int OriginCol = C;
        const TWordCellData* Origin = MergeOrigin(Table, R, C, OriginCol);
        // Only the first column of a merged cell appears in the rows below it.
        if (!Origin || OriginCol != C) {
          Row.remove_child(Cell);
          ++C;
          continue;
        }
        CellProperties(Cell, Table, C, *Origin, "continue");
        Cell.append_child("w:p");
        C += Origin->ColSpan;
        continue;
      }
      CellProperties(Cell, Table, C, Data, Data.RowSpan > 1 ? "restart" : nullptr);
      TWordFontData CellFont = Combined(Font, Data.Font);
      for (const TWordParagraph& P : Data.Paragraphs) WriteParagraph(Cell, P, CellFont, Media);
      C += Data.ColSpan;
    }
  }
}

std::string DocumentXml(const TWordDocument& Document, TMedia& Media) {
  pugi::xml_document Xml;
  pugi::xml_node Root = Xml.append_child("w:document");
  Root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  Root.append_attribute("xmlns:r") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  Root.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
  Root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
  Root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  pugi::xml_node Body = Root.append_child("w:body");
  if (Document.Table()) {
    WriteTable(Body, *Document.Table(), Document.DefaultFont(), Media);
    Body.append_child("w:p");
  } else {
    const WideString& Text = Document.Text();
    size_t From = 0;
    for (size_t At; (At = Text.find(u'\r', From)) != WideString::npos; From = At + 1)
      WriteParagraph(Body, TWordParagraph{Text.substr(From, At - From)}, Document.DefaultFont(), Media);
    WriteParagraph(Body, TWordParagraph{Text.substr(From)}, Document.DefaultFont(), Media);
  }
  Body.append_child("w:sectPr");
  std::ostringstream Out;
  Xml.save(Out, "", pugi::format_raw);
  return Out.str();
}
}  // namespace

void WriteDocxFile(const TWordDocument& Document, const AnsiString& FileName) {
  TMedia Media;
  std::vector<std::pair<std::string, std::string>> Parts = {{"[Content_Types].xml", ContentTypes},
                                                            {"_rels/.rels", PackageRels}};
  Parts.emplace_back("word/document.xml", DocumentXml(Document, Media));
  Parts.emplace_back("word/_rels/document.xml.rels", Media.Relationships());
  for (auto& [Name, Bytes] : Media.Parts) Parts.emplace_back("word/" + Name, *Bytes);
  int Error = 0;
  zip_t* Zip = zip_open(FileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &Error);
  if (!Zip) RaiseOleError("The document could not be saved: " + FileName);
  for (auto& [Name, Bytes] : Parts) {
    zip_source_t* Source = zip_source_buffer(Zip, Bytes.data(), Bytes.size(), 0);
    if (!Source || zip_file_add(Zip, Name.c_str(), Source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (Source) zip_source_free(Source);
      zip_discard(Zip);
      RaiseOleError("The document could not be saved: " + FileName);
    }
  }
  if (zip_close(Zip) != 0) {
    zip_discard(Zip);
    RaiseOleError("The document could not be saved: " + FileName);
  }
}
