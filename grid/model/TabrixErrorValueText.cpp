/*
 * Maps each of the seven error codes from TabrixValues to the text a cell shows for it; any other
 * code gives an empty string.
 */
#include "grid/model/TabrixErrorValueText.h"

#include "grid/model/TabrixValues.h"

WideString ErrorValueText(uint32_t Code) {
  switch (Code) {
    case kErrorNull: return u"#NULL!";
    case kErrorDiv0: return u"#DIV/0!";
    case kErrorValue: return u"#VALUE!";
    case kErrorRef: return u"#REF!";
    case kErrorName: return u"#NAME?";
    case kErrorNum: return u"#NUM!";
    case kErrorNA: return u"#N/A";
    default: return WideString();
  }
}
