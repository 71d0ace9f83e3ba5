#pragma once
// The data styles of an OpenDocument spreadsheet (number:number-style, date-style, time-style,
// percentage-style, currency-style, text-style) as the number formats the sheet model keeps:
// "#,##0.00", "0.0%", "yyyy"-"mm"-"dd", "[h]:mm:ss", with a section for negative values where
// the style maps them to another style.
#include <map>
#include <pugixml.hpp>
#include <string_view>

#include "platform/system/SysTypes.h"

class TOdsNumberFormats {
 public:
  // Takes the data styles among the children of a styles element (office:styles,
  // office:automatic-styles); the document they are in must outlive this object.
  void Add(const pugi::xml_node& Styles);
  // The format of a data style; General for a name without one.
  WideString Format(std::string_view Name) const;

 private:
  WideString Sections(const pugi::xml_node& Style) const;
  const pugi::xml_node* Find(std::string_view Name) const;

  std::map<std::string_view, pugi::xml_node, std::less<>> FStyles;
};
