#pragma once
// The styles of an OpenDocument spreadsheet as the sheet model's formats: a cell style with the
// styles it inherits from (up to the document's default) as a TExcelStyle, the widths of column
// styles and the heights of row styles. Styles come from the styles part (named and default
// styles) and the content part (automatic styles); both documents must outlive this object.
#include <map>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "platform/office/ExcelSheet.h"
#include "platform/office/OdsNumberFormats.h"

// The size a row style gives: its height in points, and whether the program fits it to the row's
// content (then it is no height of its own).
struct TOdsRowSize {
  double Height = -1;
  bool Fitted = true;
};

class TOdsStyles {
 public:
  TOdsStyles(const pugi::xml_document& Styles, const pugi::xml_document& Content);
  // The format of a cell style, one record for all the cells of the style; the document's default
  // cell style for an unknown name.
  const TSharedExcelStyle& CellStyle(std::string_view Name);
  // Points; below 0 for a style without a width.
  double ColumnWidth(std::string_view Name) const;
  TOdsRowSize RowSize(std::string_view Name) const;

 private:
  void AddStyles(const pugi::xml_node& Styles);
  void AddFontFaces(const pugi::xml_node& Declarations);
  const TSharedExcelStyle& Resolve(std::string_view Name, int Depth);
  void Apply(const pugi::xml_node& Style, TExcelStyle& Format) const;
  void ApplyText(const pugi::xml_node& Properties, TExcelStyle& Format) const;

  TOdsNumberFormats FNumberFormats;
  std::map<std::string_view, pugi::xml_node, std::less<>> FCellStyles;
  std::map<std::string_view, std::string_view, std::less<>> FFontFamilies;
  std::map<std::string_view, double, std::less<>> FColumnWidths;
  std::map<std::string_view, TOdsRowSize, std::less<>> FRowSizes;
  std::unordered_map<std::string_view, TSharedExcelStyle> FResolved;
  TSharedExcelStyle FDefault;
};

// A length as the styles write it ("0.8299in", "2.258cm", "14pt") in points; below 0 for text
// that is no length.
double OdsLengthPoints(std::string_view Text);
