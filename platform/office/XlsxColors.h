#pragma once
// The colours a workbook's styles give: as red, green and blue, as one of the theme's twelve
// colours, or as an index into the legacy palette of 64, each optionally lightened or darkened
// by a tint, as a spreadsheet program's colour picker records them.
#include <pugixml.hpp>
#include <vector>

class TXlsxPalette {
 public:
  // The theme's colours from the workbook's theme part (a document without one: the default
  // theme); the indexed colours from the styles' own list, else the standard palette.
  TXlsxPalette(const pugi::xml_document& Theme, const pugi::xml_node& StyleSheet);
  // The sheet colour (red + 256 x green + 65536 x blue) a colour element names; Automatic for
  // none, for an automatic colour and for an index beyond the palette.
  int Color(const pugi::xml_node& Element, int Automatic) const;

 private:
  std::vector<int> FTheme;    // in the order the styles number them: light 1, dark 1, light 2, ...
  std::vector<int> FIndexed;  // 0xRRGGBB
};
