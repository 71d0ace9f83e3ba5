#pragma once
// The text of a cell or comment of an OpenDocument spreadsheet: its paragraphs one per line, the
// runs of its spans, its spaces (text:s), tabs and line breaks.
#include <pugixml.hpp>

#include "platform/system/SysTypes.h"

class TZipFile;

// Text elements nested deeper than a text can be raise the file's EOleError.
AnsiString OdsParagraphsText(const pugi::xml_node& Owner, const TZipFile& Zip);
