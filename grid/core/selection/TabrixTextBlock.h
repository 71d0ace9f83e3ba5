#pragma once
// Reading clipboard text as a block of cells, as other programs write it: a tab between the
// fields of a row, and at the end of a row CR LF (the grid's own copies, Windows programs), LF
// (programs on Linux desktops) or a lone CR (older Mac programs).
#include <functional>

#include "platform/system/SysTypes.h"

// Called once per field, with its column and row counted from the block's first field.
using TTextBlockFieldSink = std::function<void(long long Col, long long Row, const WideString& Field)>;

// Cuts the text into fields. A tab ends a field; CR LF, LF and a lone CR each end a row. A field
// that is wholly enclosed in double quotes, as QuoteText writes it, loses them and has its
// doubled quotes made single, and the tabs and line breaks inside it stay in the field; a quote
// anywhere else is an ordinary character. A line end after the last row opens no empty row. Every
// text, the empty one too, gives at least one field.
void ReadTextBlock(const WideString& Text, const TTextBlockFieldSink& Store);

// Whether clipboard text spans several cells: it has a tab before its last character, or a row
// end before the one that ends it, outside quoted fields.
bool IsTextBlock(const WideString& Text);

// The one value of clipboard text that is no block: the text without a line end at its end,
// unquoted when it is one quoted field.
WideString SingleTextValue(const WideString& Text);
