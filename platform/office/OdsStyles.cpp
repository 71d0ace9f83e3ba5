#include "platform/office/OdsStyles.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system/TextEncoding.h"

namespace {
// A style inherits from at most this many others; a longer chain (or one that loops) stops here.
constexpr int kMaxStyleDepth = 16;
constexpr double kPointsPerInch = 72;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerPica = 12;
constexpr double kPixelsPerInch = 96;
constexpr double kTwipsPerPoint = 20;
// Border widths (points) from which a line counts as thin, medium and thick.
constexpr double kThinBorder = 0.5;
constexpr double kMediumBorder = 1.5;
constexpr double kThickBorder = 2.25;
constexpr int kBoldWeight = 600;
constexpr int kHexBase = 16;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr int kByte = 0xFF;

bool Is(const pugi::xml_attribute& Attribute, const char* Value) { return std::strcmp(Attribute.value(), Value) == 0; }

// "#rrggbb" as red + 256 x green + 65536 x blue; -1 for anything else.
int SheetColor(std::string_view Text) {
  if (Text.size() != 7 || Text[0] != '#') return -1;
  char* end = nullptr;
  const std::string digits(Text.substr(1));
  const long rgb = std::strtol(digits.c_str(), &end, kHexBase);
  if (*end) return -1;
  const int red = static_cast<int>(rgb >> kRedShift) & kByte, green = static_cast<int>(rgb >> kGreenShift) & kByte,
            blue = static_cast<int>(rgb) & kByte;
  return red | (green << kGreenShift) | (blue << kRedShift);
}

int BorderWeight(double Points) {
  if (Points < kThinBorder) return xl::Hairline;
  if (Points < kMediumBorder) return xl::Thin;
  if (Points < kThickBorder) return xl::Medium;
  return xl::Thick;
}

// "0.74pt solid #000000", in any order; "none" and "hidden" draw no line.
TExcelBorderLine BorderLine(std::string_view Text) {
  TExcelBorderLine line;
  line.LineStyle = xl::Continuous;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find(' ', start);
    if (end == std::string_view::npos) end = Text.size();
    const std::string_view word = Text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (word == "none" || word == "hidden") return {xl::None, xl::Thin, 0};
    if (word == "dashed") line.LineStyle = xl::Dash;
    if (word == "dotted") line.LineStyle = xl::Dot;
    if (word == "double") line.LineStyle = xl::Double;
    if (word[0] == '#') line.Color = std::max(0, SheetColor(word));
    if (const double width = OdsLengthPoints(word); width >= 0) line.Weight = BorderWeight(width);
  }
  return line;
}

void ApplyBorders(const pugi::xml_node& Properties, TExcelStyle& Format) {
  if (auto all = Properties.attribute("fo:border"))
    for (TExcelBorderLine& line : Format.Borders) line = BorderLine(all.value());
  const char* sides[4] = {"fo:border-left", "fo:border-top", "fo:border-bottom", "fo:border-right"};
  for (int e = 0; e < 4; ++e)
    if (auto side = Properties.attribute(sides[e])) Format.Borders[e] = BorderLine(side.value());
}

int Horizontal(std::string_view Align) {
  if (Align == "start" || Align == "left") return xl::Left;
  if (Align == "center") return xl::Center;
  if (Align == "end" || Align == "right") return xl::Right;
  if (Align == "justify") return xl::Justify;
  return xl::General;
}

int Vertical(std::string_view Align) {
  if (Align == "top") return xl::Top;
  if (Align == "middle") return xl::Center;
  return xl::Bottom;
}

// A font family as the declarations write it, without its quotes ("'Liberation Sans'").
std::string_view Unquoted(std::string_view Family) {
  if (Family.size() >= 2 && (Family.front() == '\'' || Family.front() == '"') && Family.back() == Family.front())
    return Family.substr(1, Family.size() - 2);
  return Family;
}
}  // namespace

namespace {
double UnitPoints(std::string_view Unit) {
  if (Unit == "pt") return 1;
  if (Unit == "in") return kPointsPerInch;
  if (Unit == "cm") return kPointsPerInch / kCentimetresPerInch;
  if (Unit == "mm") return kPointsPerInch / kMillimetresPerInch;
  if (Unit == "pc") return kPointsPerPica;
  if (Unit == "px") return kPointsPerInch / kPixelsPerInch;
  return -1;
}
}  // namespace

// The program that writes the files keeps its sizes in twentieths of a point and writes them in
// inches to four places: rounded back to twentieths, a 15-point row is 15 points again.
double OdsLengthPoints(std::string_view Text) {
  const std::string text(Text);
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  const double unit = UnitPoints(end);
  if (end == text.c_str() || !std::isfinite(number) || number < 0 || unit < 0) return -1;
  return std::round(number * unit * kTwipsPerPoint) / kTwipsPerPoint;
}

TOdsStyles::TOdsStyles(const pugi::xml_document& Styles, const pugi::xml_document& Content) {
  const pugi::xml_node styles = Styles.child("office:document-styles"),
                       content = Content.child("office:document-content");
  for (const pugi::xml_node& root : {styles, content}) {
    AddFontFaces(root.child("office:font-face-decls"));
    AddStyles(root.child("office:styles"));
    AddStyles(root.child("office:automatic-styles"));
  }
  for (pugi::xml_node style : styles.child("office:styles").children("style:default-style"))
    if (Is(style.attribute("style:family"), "table-cell")) Apply(style, FDefault.Edit());
  FDefault = Resolve("Default", 0);
}

void TOdsStyles::AddFontFaces(const pugi::xml_node& Declarations) {
  for (pugi::xml_node face : Declarations.children("style:font-face"))
    FFontFamilies[face.attribute("style:name").value()] = Unquoted(face.attribute("svg:font-family").value());
}

void TOdsStyles::AddStyles(const pugi::xml_node& Styles) {
  FNumberFormats.Add(Styles);
  for (pugi::xml_node style : Styles.children("style:style")) {
    const std::string_view name = style.attribute("style:name").value();
    const pugi::xml_attribute family = style.attribute("style:family");
    if (Is(family, "table-cell")) {
      FCellStyles[name] = style;
    } else if (Is(family, "table-column")) {
      FColumnWidths[name] =
          OdsLengthPoints(style.child("style:table-column-properties").attribute("style:column-width").value());
    } else if (Is(family, "table-row")) {
      const pugi::xml_node properties = style.child("style:table-row-properties");
      FRowSizes[name] = {OdsLengthPoints(properties.attribute("style:row-height").value()),
                         properties.attribute("style:use-optimal-row-height").as_bool()};
    }
  }
}

const TSharedExcelStyle& TOdsStyles::CellStyle(std::string_view Name) { return Resolve(Name, 0); }

double TOdsStyles::ColumnWidth(std::string_view Name) const {
  auto found = FColumnWidths.find(Name);
  return found == FColumnWidths.end() ? -1 : found->second;
}

TOdsRowSize TOdsStyles::RowSize(std::string_view Name) const {
  auto found = FRowSizes.find(Name);
  return found == FRowSizes.end() ? TOdsRowSize{} : found->second;
}

const TSharedExcelStyle& TOdsStyles::Resolve(std::string_view Name, int Depth) {
  if (auto done = FResolved.find(Name); done != FResolved.end()) return done->second;
  auto style = FCellStyles.find(Name);
  if (style == FCellStyles.end() || Depth >= kMaxStyleDepth) return FDefault;
  const std::string_view parent = style->second.attribute("style:parent-style-name").value();
  TExcelStyle format = parent.empty() || parent == Name ? *FDefault : *Resolve(parent, Depth + 1);
  Apply(style->second, format);
  return FResolved[style->first] = format;
}

void TOdsStyles::Apply(const pugi::xml_node& Style, TExcelStyle& Format) const {
  if (auto data = Style.attribute("style:data-style-name")) Format.NumberFormat = FNumberFormats.Format(data.value());
  const pugi::xml_node cell = Style.child("style:table-cell-properties");
  if (auto fill = cell.attribute("fo:background-color")) Format.FillColor = SheetColor(fill.value());
  ApplyBorders(cell, Format);
  if (auto wrap = cell.attribute("fo:wrap-option")) Format.WrapText = Is(wrap, "wrap");
  if (auto shrink = cell.attribute("style:shrink-to-fit")) Format.ShrinkToFit = shrink.as_bool();
  if (auto vertical = cell.attribute("style:vertical-align")) Format.VerticalAlignment = Vertical(vertical.value());
  if (auto align = Style.child("style:paragraph-properties").attribute("fo:text-align"))
    Format.HorizontalAlignment = Horizontal(align.value());
  // Aligned by the value's type: numbers right and texts left, as a sheet's general alignment.
  if (Is(cell.attribute("style:text-align-source"), "value-type")) Format.HorizontalAlignment = xl::General;
  ApplyText(Style.child("style:text-properties"), Format);
}

void TOdsStyles::ApplyText(const pugi::xml_node& Properties, TExcelStyle& Format) const {
  if (auto name = Properties.attribute("style:font-name")) {
    auto family = FFontFamilies.find(std::string_view(name.value()));
    Format.FontName = family != FFontFamilies.end() && !family->second.empty() ? AnsiString(family->second)
                                                                               : AnsiString(name.value());
  } else if (auto family = Properties.attribute("fo:font-family")) {
    Format.FontName = AnsiString(Unquoted(family.value()));
  }
  if (const double size = OdsLengthPoints(Properties.attribute("fo:font-size").value()); size > 0)
    Format.FontSize = std::min(size, xl::MaxFontSize);
  if (auto color = Properties.attribute("fo:color"); color && SheetColor(color.value()) >= 0)
    Format.FontColor = SheetColor(color.value());
  if (Properties.attribute("style:use-window-font-color").as_bool()) Format.FontColor = 0;
  if (auto weight = Properties.attribute("fo:font-weight"))
    Format.Bold = Is(weight, "bold") || weight.as_int() >= kBoldWeight;
  if (auto style = Properties.attribute("fo:font-style")) Format.Italic = Is(style, "italic") || Is(style, "oblique");
  if (auto underline = Properties.attribute("style:text-underline-style"))
    Format.Underline = Is(underline, "none") ? xl::None : xl::UnderlineSingle;
  if (auto strike = Properties.attribute("style:text-line-through-style")) Format.StrikeThrough = !Is(strike, "none");
}
