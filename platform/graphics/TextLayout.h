#pragma once
// Breaking text into the lines that text drawing shows: hard breaks, prefix characters, tab
// expansion, word wrapping and ellipses, all measured with one set of font metrics.
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <vector>

struct TTextLine {
  QString Text;
  int Width = 0;
  int Underline = -1;  // index of the prefixed character, or -1
};

struct TTextBox {
  int Width = 0;   // room for a line; wrapping and ellipses work against it
  int Height = 0;  // room for the lines; only the edit-control behaviour looks at it
};

// The lines of Text under the text-drawing flags. Ellipses are left out when Measuring.
std::vector<TTextLine> LayoutText(const QString& Text, uint32_t Flags, const TTextBox& Box,
                                  const QFontMetrics& Metrics, bool Measuring);
