#pragma once
// A workbook part may bind its namespaces to any prefixes it likes ("<x:worksheet xmlns:x=...>"):
// what names an element is its namespace, not its prefix. The reader asks for the elements and
// attributes by the prefixes workbooks usually carry (none for the sheet's own elements, "r" for
// relationship ids); a part that binds those namespaces to other prefixes is renamed to them.
#include <pugixml.hpp>
#include <string_view>

// Renames the elements and attributes of Document, parsed from Text, that carry one of the
// workbook's namespaces under another prefix than the usual one.
void UseUsualXlsxPrefixes(pugi::xml_document& Document, std::string_view Text);
