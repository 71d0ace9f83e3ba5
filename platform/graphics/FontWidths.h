#pragma once
// Text widths without shaping. Most fonts shape printable ASCII text, and the accented letters of
// Western names ("José Müller"), character by character: each character has its advance and each
// pair of neighbours at most an adjustment (kerning). For such a font the width of a piece of a
// line is a sum of those, found from running totals in constant time, which makes wrapping a long
// text linear. A font earns this only when the sums give exactly what shaping gives for a set of
// probes (fonts with ligatures do not), and the accented letters only when their own probes agree
// too; every other text and font is measured by shaping, as QFontMetrics::horizontalAdvance does.
// Both give the same pixels.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cmath>
#include <vector>

// Whole pixels as the font metrics round a width: halves up.
inline int RoundedWidth(double Width) {
  // The floor of Width + 1/2, without a call to floor: truncation, one less below zero.
  const double shifted = Width + 0.5;
  const int truncated = static_cast<int>(shifted);
  return truncated > shifted ? truncated - 1 : truncated;
}

class TFontWidths {
 public:
  explicit TFontWidths(const QFont& Font);
  // One object per font for the whole run (widths stay valid while the font lives).
  static const TFontWidths& For(const QFont& Font);

  const QFontMetrics& Metrics() const { return FMetrics; }
  // The metrics unrounded, in fractions of a pixel.
  const QFontMetricsF& ExactMetrics() const { return FExactMetrics; }
  // Whether sums of advances and pair adjustments give this font's widths of printable ASCII.
  bool IsSummable() const { return FSummable; }
  // Whether they also give its widths of the Latin-1 letters and signs (no-break space to "ÿ",
  // but the soft hyphen, which shaping may show or hide).
  bool SumsLatin1() const { return FSumsLatin1; }
  // Whether the sums serve C in this font.
  bool IsSummableChar(QChar C) const {
    const char16_t c = C.unicode();
    return (c >= kFirst && c <= kLastAscii) || (FSumsLatin1 && c >= kFirstLatin1 && c <= kLast && c != kSoftHyphen);
  }
  // For a character the sums serve: its advance, and what shaping adds between two of them
  // (measured the first time the pair is asked for).
  double Advance(QChar C) const { return FAdvances[C.unicode() - kFirst]; }
  double PairAdjustment(QChar A, QChar B) const {
    const float pair = FPairs[(A.unicode() - kFirst) * kChars + (B.unicode() - kFirst)];
    return std::isnan(pair) ? MeasuredPair(A, B) : pair;
  }
  // The width of Text in whole pixels, as QFontMetrics::horizontalAdvance gives it.
  int Width(QStringView Text) const;
  // The same by shaping Text, whatever it holds; the characters shaped are counted.
  int ShapedWidth(QStringView Text) const;
  // How many characters this font has measured by shaping: the cost of measuring text that the
  // sums do not serve, which wrapping keeps in proportion to the text's length.
  long long ShapedCharacters() const { return FShapedCharacters; }
  // Whether Line surely fits Width whole, known from its length alone: a short line of digits
  // and the signs numbers are written with, none of which is wider than their widest one with
  // its widest pair. False says nothing.
  bool SurelyFits(QStringView Line, int Width) const;

 private:
  static constexpr char16_t kFirst = 0x20;
  static constexpr char16_t kLastAscii = 0x7E;
  static constexpr char16_t kFirstLatin1 = 0xA0;
  static constexpr char16_t kSoftHyphen = 0xAD;
  static constexpr char16_t kLast = 0xFF;
  // The table rows of the control characters between the two ranges stay unused.
  static constexpr int kChars = kLast - kFirst + 1;
  // Exact: advances and adjustments are whole 64ths of a pixel.
  double SummedWidth(QStringView Text) const;
  // Shapes the pair the first time it is asked for; inline lookups serve it after that.
  double MeasuredPair(QChar A, QChar B) const;
  bool SumsMatchShaping(const std::vector<QString>& Probes) const;
  // The widest advance and widest pair adjustment of number characters together.
  double NumberCharBound() const;

  QFontMetrics FMetrics;
  QFontMetricsF FExactMetrics;
  double FAdvances[kChars];
  mutable std::vector<float> FPairs;
  bool FSummable = false;
  bool FSumsLatin1 = false;
  // Measured the first time it is asked for.
  mutable double FNumberCharBound = -1;
  mutable long long FShapedCharacters = 0;
};

// The widths of the pieces of one line of text in one font.
class TLineWidths {
 public:
  TLineWidths(const TFontWidths& Font, QStringView Line);
  // Whether the line is measured by shaping: each width then takes time in its length.
  bool IsShaped() const { return FRunning.empty(); }
  // The width of Line.mid(Start, Length). Inline with the sums below: wrapping asks for it for
  // nearly every character of a line.
  int Width(qsizetype Start, qsizetype Length) const {
    return IsShaped() ? FFont.ShapedWidth(FLine.mid(Start, Length)) : RoundedWidth(Sum(Start, Length));
  }
  // How many characters from Start, before End, make the longest beginning that fits Width when
  // each longer one is tried in turn (a word broken over lines); at least one. The first
  // beginning too wide ends it, even where shaping makes a longer one narrower again.
  qsizetype FittingLength(qsizetype Start, qsizetype End, int Width) const;
  // The same with Suffix drawn right after the piece (an ellipsis).
  int WidthWith(qsizetype Start, qsizetype Length, const QString& Suffix) const;

 private:
  double Sum(qsizetype Start, qsizetype Length) const {
    if (Length <= 0) return 0;
    double width = FRunning[Start + Length] - FRunning[Start];
    // The running total joined the piece to the character before it; a piece on its own is not.
    if (Start > 0) width -= FFont.PairAdjustment(FLine[Start - 1], FLine[Start]);
    return width;
  }

  const TFontWidths& FFont;
  QStringView FLine;
  // Running totals: FRunning[i] is the summed width of the first i characters; empty when the
  // line is measured by shaping.
  QVarLengthArray<double, 64> FRunning;
};
