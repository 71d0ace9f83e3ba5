// Writes a document as a .docx file: its text, or its one table with column widths, merged
// cells, shading, borders, alignments, fonts and check-box fields.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "platform/office/OfficeFile.h"
#include "platform/office/OleError.h"
#include "platform/office/WordDocument.h"
#include "platform/office/XmlText.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// The package's content types: defaults by extension for the picture kinds TMedia names, plus the
// main document part.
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
// The package relationship that points at the main document part.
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
  // An explicit RGB colour wins over a named index; an index of 0 or above 16 is automatic.
  int value;
  if (Color)
    value = *Color;
  else if (Index && *Index >= 1 && *Index <= 16)
    value = NamedColors[*Index];
  else
    return "auto";
  // Red is the low byte and is written first, so 0x0000FF gives FF0000.
  return IntToHex(value & 0xFF, 2) + IntToHex((value >> 8) & 0xFF, 2) + IntToHex((value >> 16) & 0xFF, 2);
}

// The pictures of a document, named word/media/imageN.ext and related to the text as rIdN.
struct TMedia {
  // Each entry holds a part name and a pointer to the caller's bytes. The bytes are copied only
  // when WriteDocxFile collects the parts, so each picture must still exist then.
  std::vector<std::pair<std::string, const std::string*>> Parts;
  std::string Add(const std::string& Bytes) {
    // The type comes from the first bytes, matching the PNG, JPEG or BMP signature; anything else
    // is stored as bin.
    std::string extension = Bytes.rfind("\x89PNG", 0) == 0    ? "png"
                            : Bytes.rfind("\xFF\xD8", 0) == 0 ? "jpeg"
                            : Bytes.rfind("BM", 0) == 0       ? "bmp"
                                                              : "bin";
    Parts.emplace_back("media/image" + std::to_string(Parts.size() + 1) + "." + extension, &Bytes);
    // The Nth picture is media/imageN.ext with id rIdN, the same numbering Relationships uses.
    return "rId" + std::to_string(Parts.size());
  }
  std::string Relationships() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < Parts.size(); ++i)
      xml += "<Relationship Id=\"rId" + std::to_string(i + 1) +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"" +
             Parts[i].first + "\"/>";
    return xml + "</Relationships>";
  }
};

constexpr int kTwipsPerPoint = 20;

// Rounds to the nearest twip, so 12.5 points gives 250.
int Twips(float Points) { return static_cast<int>(std::lround(Points * kTwipsPerPoint)); }

// Appends the element Name with its w:val attribute set to Value.
void Set(pugi::xml_node Node, const char* Name, const std::string& Value) {
  Node.append_child(Name).append_attribute("w:val") = Value.c_str();
}

// Own's settings win wherever they are set, and Base fills the rest. Colour and colour index move
// together, so a cell's index replaces a base RGB colour rather than competing with it.
TWordFontData Combined(const TWordFontData& Base, const TWordFontData& Own) {
  TWordFontData f = Base;
  if (Own.Name) f.Name = Own.Name;
  if (Own.Size) f.Size = Own.Size;
  if (Own.Color || Own.ColorIndex) f.Color = Own.Color, f.ColorIndex = Own.ColorIndex;
  for (auto [Mine, Theirs] : {std::pair{&f.Bold, &Own.Bold},
                              {&f.Italic, &Own.Italic},
                              {&f.Underline, &Own.Underline},
                              {&f.StrikeThrough, &Own.StrikeThrough}})
    if (*Theirs) *Mine = *Theirs;
  return f;
}

// Elements follow the order the schema gives for run properties, so rFonts comes first and u comes
// last.
void RunProperties(pugi::xml_node Run, const TWordFontData& F) {
  pugi::xml_node p = Run.append_child("w:rPr");
  if (F.Name) {
    const std::string name = XmlText(AnsiToWide(*F.Name));
    pugi::xml_node fonts = p.append_child("w:rFonts");
    fonts.append_attribute("w:ascii") = name.c_str();
    fonts.append_attribute("w:hAnsi") = name.c_str();
  }
  if (F.Bold.value_or(false)) p.append_child("w:b");
  if (F.Italic.value_or(false)) p.append_child("w:i");
  if (F.StrikeThrough.value_or(false)) p.append_child("w:strike");
  if (F.Color || F.ColorIndex) Set(p, "w:color", HexColor(F.Color, F.ColorIndex));
  // w:sz counts half points, so 10.5 points gives 21.
  if (F.Size) Set(p, "w:sz", std::to_string(std::lround(*F.Size * 2)));
  if (F.Underline.value_or(false)) Set(p, "w:u", "single");
}

// A legacy check-box form field takes three runs: the begin mark carrying the box's default state,
// the FORMCHECKBOX instruction, and the end mark.
void CheckBoxField(pugi::xml_node Paragraph, bool Checked) {
  pugi::xml_node begin = Paragraph.append_child("w:r").append_child("w:fldChar");
  begin.append_attribute("w:fldCharType") = "begin";
  pugi::xml_node box = begin.append_child("w:ffData").append_child("w:checkBox");
  box.append_child("w:sizeAuto");
  Set(box, "w:default", Checked ? "1" : "0");
  pugi::xml_node instr = Paragraph.append_child("w:r").append_child("w:instrText");
  // Keeps the spaces around the instruction.
  instr.append_attribute("xml:space") = "preserve";
  instr.text() = " FORMCHECKBOX ";
  Paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
}

// A tab inside the text is a tab element of the run, not a character of its text.
void TextRun(pugi::xml_node P, const WideString& Text, const TWordFontData& Font) {
  // Empty text makes no run at all.
  if (Text.empty()) return;
  pugi::xml_node run = P.append_child("w:r");
  RunProperties(run, Font);
  size_t from = 0;
  // One run holds alternating text and tab elements: text a, a tab, then text b gives three
  // elements. A leading or trailing tab adds no empty text element.
  for (size_t tab = Text.find(u'\t'); from <= Text.size(); tab = Text.find(u'\t', from)) {
    const size_t end = tab == WideString::npos ? Text.size() : tab;
    if (end > from) {
      pugi::xml_node t = run.append_child("w:t");
      t.append_attribute("xml:space") = "preserve";
      t.text() = XmlText(Text.substr(from, end - from)).c_str();
    }
    if (tab == WideString::npos) break;
    run.append_child("w:tab");
    from = tab + 1;
  }
}

void PictureRun(pugi::xml_node P, const TWordInlinePicture& Picture, TMedia& Media) {
  // Points become EMUs at 12700 per point, so 72 points gives 914400.
  const long long cx = static_cast<long long>(Picture.Width * 12700),
                  cy = static_cast<long long>(Picture.Height * 12700);
  // Adding first makes Parts.back() this picture and makes the part count this picture's number,
  // which serves as the drawing's unique id.
  const std::string id = Media.Add(Picture.Bytes);
  pugi::xml_node inlineShape = P.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
  pugi::xml_node extent = inlineShape.append_child("wp:extent");
  extent.append_attribute("cx") = cx;
  extent.append_attribute("cy") = cy;
  pugi::xml_node docPr = inlineShape.append_child("wp:docPr");
  docPr.append_attribute("id") = static_cast<int>(Media.Parts.size());
  docPr.append_attribute("name") = ("Picture " + std::to_string(Media.Parts.size())).c_str();
  pugi::xml_node data = inlineShape.append_child("a:graphic").append_child("a:graphicData");
  data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  pugi::xml_node pic = data.append_child("pic:pic");
  pugi::xml_node names = pic.append_child("pic:nvPicPr");
  pugi::xml_node cNv = names.append_child("pic:cNvPr");
  cNv.append_attribute("id") = 0;
  cNv.append_attribute("name") = Media.Parts.back().first.c_str();
  names.append_child("pic:cNvPicPr");
  pugi::xml_node fill = pic.append_child("pic:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = id.c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node shape = pic.append_child("pic:spPr");
  pugi::xml_node frame = shape.append_child("a:xfrm");
  pugi::xml_node off = frame.append_child("a:off");
  off.append_attribute("x") = 0;
  off.append_attribute("y") = 0;
  pugi::xml_node ext = frame.append_child("a:ext");
  ext.append_attribute("cx") = cx;
  ext.append_attribute("cy") = cy;
  pugi::xml_node geometry = shape.append_child("a:prstGeom");
  geometry.append_attribute("prst") = "rect";
  geometry.append_child("a:avLst");
}

// The field first, then the text with each picture at its place.
void WriteParagraph(pugi::xml_node Parent, const TWordParagraph& Paragraph, const TWordFontData& Font, TMedia& Media) {
  // Only 1 (center) and 2 (right) write a w:jc; 0 and any other value leave the default left
  // alignment.
  static const char* const alignments[] = {"left", "center", "right"};
  pugi::xml_node p = Parent.append_child("w:p");
  if (Paragraph.Alignment >= 1 && Paragraph.Alignment <= 2)
    Set(p.append_child("w:pPr"), "w:jc", alignments[Paragraph.Alignment]);
  if (Paragraph.CheckBox) CheckBoxField(p, *Paragraph.CheckBox);
  std::vector<const TWordInlinePicture*> pictures;
  for (auto& picture : Paragraph.Pictures) pictures.push_back(&picture);
  // The stable sort keeps pictures with the same offset in their given order.
  std::stable_sort(pictures.begin(), pictures.end(), [](auto* A, auto* B) { return A->Offset < B->Offset; });
  size_t from = 0;
  for (auto* picture : pictures) {
    // Offsets past the text are clamped to its end: text abcd with pictures at 2 and 9 gives ab, a
    // picture, cd, then the other picture.
    size_t at = std::min(picture->Offset, Paragraph.Text.size());
    TextRun(p, Paragraph.Text.substr(from, at - from), Font);
    PictureRun(p, *picture, Media);
    from = std::max(from, at);
  }
  TextRun(p, Paragraph.Text.substr(from), Font);
}

void CellProperties(pugi::xml_node Cell, const TWordTableData& Table, int Col, const TWordCellData& Data,
                    const char* VMerge) {
  pugi::xml_node p = Cell.append_child("w:tcPr");
  float width = 0;
  // Sums the widths of the columns the cell spans. Columns are numbered from 1, so the vector
  // index is c - 1.
  for (int c = Col; c < Col + Data.ColSpan; ++c) width += Table.ColumnWidths[c - 1];
  pugi::xml_node w = p.append_child("w:tcW");
  w.append_attribute("w:w") = Twips(width);
  w.append_attribute("w:type") = "dxa";
  if (Data.ColSpan > 1) Set(p, "w:gridSpan", std::to_string(Data.ColSpan));
  if (VMerge) Set(p, "w:vMerge", VMerge);
  static const char* const sides[4] = {"w:left", "w:top", "w:right", "w:bottom"};
  pugi::xml_node borders;
  // Sides are written as top, left, bottom, right, the order the schema requires. Zero-width sides
  // are skipped, and w:tcBorders appears only if some side has a width.
  for (int s : {1, 0, 3, 2}) {
    const TWordBorderLine& line = Data.Borders[s];
    if (line.LineWidth == 0) continue;
    if (!borders) borders = p.append_child("w:tcBorders");
    pugi::xml_node b = borders.append_child(sides[s]);
    b.append_attribute("w:val") = "single";
    b.append_attribute("w:sz") = line.LineWidth;
    b.append_attribute("w:color") = HexColor(line.Color, line.ColorIndex).c_str();
  }
  std::optional<int> color = Data.BackgroundPatternColor, index = Data.BackgroundPatternColorIndex;
  // A cell with neither a shading colour nor an index takes the table's shading.
  if (!color && !index) color = Table.BackgroundPatternColor, index = Table.BackgroundPatternColorIndex;
  if (color || index) {
    pugi::xml_node shade = p.append_child("w:shd");
    shade.append_attribute("w:val") = "clear";
    shade.append_attribute("w:color") = "auto";
    shade.append_attribute("w:fill") = HexColor(color, index).c_str();
  }
  // 1 gives center, 3 gives bottom, and any other value gives top.
  Set(p, "w:vAlign", Data.VerticalAlignment == 1 ? "center" : Data.VerticalAlignment == 3 ? "bottom" : "top");
}

// Every table gets single borders of size 4 on all six sides; w:sz counts eighths of a point, so
// that is half a point. The inside lines are set to nil when InsideLineStyle is 0.
void TableBorders(pugi::xml_node Properties, const TWordTableData& Table) {
  pugi::xml_node borders = Properties.append_child("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    // Only insideH and insideV have i as their third character.
    bool inside = side[2] == 'i';
    pugi::xml_node b = borders.append_child(side);
    b.append_attribute("w:val") = inside && Table.InsideLineStyle == 0 ? "nil" : "single";
    b.append_attribute("w:sz") = 4;
  }
}

// The origin cell of each position covered by a merged cell, so that rows below it continue it.
const TWordCellData* MergeOrigin(const TWordTableData& Table, int Row, int Col, int& OriginCol) {
  for (int r = Row; r >= 1; --r)
    for (int c = Col; c >= 1; --c) {
      const TWordCellData& cell = Table.At(r, c);
      if (!cell.MergedAway && r + cell.RowSpan > Row && c + cell.ColSpan > Col) {
        OriginCol = c;
        return &cell;
      }
    }
  return nullptr;
}

void WriteTable(pugi::xml_node Body, const TWordTableData& Table, const TWordFontData& Font, TMedia& Media) {
  pugi::xml_node t = Body.append_child("w:tbl");
  pugi::xml_node properties = t.append_child("w:tblPr");
  pugi::xml_node width = properties.append_child("w:tblW");
  // Width 0 with type auto leaves the table width automatic.
  width.append_attribute("w:w") = 0;
  width.append_attribute("w:type") = "auto";
  TableBorders(properties, Table);
  pugi::xml_node grid = t.append_child("w:tblGrid");
  for (float w : Table.ColumnWidths) grid.append_child("w:gridCol").append_attribute("w:w") = Twips(w);
  for (int r = 1; r <= Table.Rows; ++r) {
    pugi::xml_node row = t.append_child("w:tr");
    for (int c = 1; c <= Table.Cols;) {
      const TWordCellData& data = Table.At(r, c);
      pugi::xml_node cell = row.append_child("w:tc");
      if (data.MergedAway) {
        int originCol = c;
        const TWordCellData* origin = MergeOrigin(Table, r, c, originCol);
        // Only the first column of a merged cell appears in the rows below it.
        if (!origin || originCol != c) {
          // The tc was appended before it was known to be needed, so it is removed again.
          row.remove_child(cell);
          ++c;
          continue;
        }
        // Continues the vertical merge with the origin's width, span, borders and shading. A tc
        // needs at least one paragraph, even an empty one.
        CellProperties(cell, Table, c, *origin, "continue");
        cell.append_child("w:p");
        // Stepping by the span skips the columns the merged cell covers.
        c += origin->ColSpan;
        continue;
      }
      // A cell spanning more than one row starts a vertical merge. Its font is the document's
      // default overlaid with the cell's own font.
      CellProperties(cell, Table, c, data, data.RowSpan > 1 ? "restart" : nullptr);
      TWordFontData cellFont = Combined(Font, data.Font);
      for (const TWordParagraph& p : data.Paragraphs) WriteParagraph(cell, p, cellFont, Media);
      c += data.ColSpan;
    }
  }
}

// The namespace prefixes are declared once on the root, so every prefixed element and attribute
// below resolves.
std::string DocumentXml(const TWordDocument& Document, TMedia& Media) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:document");
  root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  root.append_attribute("xmlns:r") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  root.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
  root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
  root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  pugi::xml_node body = root.append_child("w:body");
  if (Document.Table()) {
    WriteTable(body, *Document.Table(), Document.DefaultFont(), Media);
    // A paragraph follows the table so the body does not end on it.
    body.append_child("w:p");
  } else {
    const WideString& text = Document.Text();
    size_t from = 0;
    // Each carriage return ends a paragraph: text a, a return, then b gives two paragraphs, and a
    // trailing return gives an empty last paragraph.
    for (size_t at; (at = text.find(u'\r', from)) != WideString::npos; from = at + 1)
      WriteParagraph(body, TWordParagraph{text.substr(from, at - from)}, Document.DefaultFont(), Media);
    WriteParagraph(body, TWordParagraph{text.substr(from)}, Document.DefaultFont(), Media);
  }
  // w:sectPr must be the body's last child.
  body.append_child("w:sectPr");
  std::ostringstream out;
  // Raw format adds no indentation or line breaks, so no whitespace enters the text.
  xml.save(out, "", pugi::format_raw);
  return out.str();
}
// Marked noreturn, so callers need no value or path after the call.
[[noreturn]] void RaiseNotSaved(const AnsiString& FileName) {
  RaiseOleError("The document could not be saved: " + FileName);
}

}  // namespace

void WriteDocxFile(const TWordDocument& Document, const AnsiString& FileName) {
  TMedia media;
  std::vector<std::pair<std::string, std::string>> parts = {{"[Content_Types].xml", ContentTypes},
                                                            {"_rels/.rels", PackageRels}};
  // DocumentXml must run before the relationships and media parts are read, because writing the
  // pictures is what fills media.
  parts.emplace_back("word/document.xml", DocumentXml(Document, media));
  parts.emplace_back("word/_rels/document.xml.rels", media.Relationships());
  // The picture bytes are copied into parts here.
  for (auto& [Name, Bytes] : media.Parts) parts.emplace_back("word/" + Name, *Bytes);
  WriteOfficeFile(FileName, [&](const AnsiString& Path) {
    int error = 0;
    zip_t* zip = zip_open(Path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) RaiseNotSaved(FileName);
    for (auto& [Name, Bytes] : parts) {
      // With freep 0, libzip does not take ownership of the buffer and reads it when zip_close
      // writes the archive. So parts must outlive the close, which it does by being captured by
      // reference.
      zip_source_t* source = zip_source_buffer(zip, Bytes.data(), Bytes.size(), 0);
      if (!source || zip_file_add(zip, Name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // A source that zip_file_add refused is still the caller's to free; zip_discard then drops
        // the unfinished archive.
        if (source) zip_source_free(source);
        zip_discard(zip);
        RaiseNotSaved(FileName);
      }
    }
    // If closing fails the archive stays open, so it is discarded before raising.
    if (zip_close(zip) != 0) {
      zip_discard(zip);
      RaiseNotSaved(FileName);
    }
  });
}
