#pragma once
// Breaking text into the lines that text drawing shows: hard breaks, prefix characters, tab
// expansion, word wrapping and ellipses, all measured in one font.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class TFontWidths;

struct TTextLine {
  QString Text;
  int Width = 0;
  int Underline = -1;  // index of the prefixed character, or -1
};

struct TTextBox {
  int Width = 0;       // room for a line; wrapping and ellipses work against it
  int Height = 0;      // room for the lines; only the edit-control behaviour looks at it
  int LineHeight = 0;  // the height of one line in the font
};

// The lines of Text under the text-drawing flags. Ellipses are left out when Measuring.
std::vector<TTextLine> LayoutText(const QString& Text, uint32_t Flags, const TTextBox& Box, const TFontWidths& Font,
                                  bool Measuring);

// The number of lines LayoutText gives for Text in a box Width wide, found without making them;
// for text without prefix characters to strip (DT_NOPREFIX) and without tabs to expand. When that
// number is at most Enough, a number of at least one and at most Enough may be given instead, found
// without counting where a bound tells: for a caller that only needs to know more than Enough.
int CountTextLines(QStringView Text, uint32_t Flags, int Width, const TFontWidths& Font, int Enough = 0);
