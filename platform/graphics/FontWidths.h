#pragma once
// Text widths without shaping. Most fonts shape the text of names and notes character by character:
// each character has its advance and each pair of neighbours at most an adjustment (kerning). For
// such a font the width of a piece of a line is a sum of those, found from running totals in
// constant time, which makes wrapping a long text linear. A font earns this only when the sums give
// exactly what shaping gives for a set of probes (fonts with ligatures do not): printable ASCII
// first, then the accented letters of Western names ("José Müller") with probes of their own, and
// then, one by one as texts hold them, the letters, digits and signs of the scripts that shaping
// sets character by character (Greek, Cyrillic, the Latin extensions, kana, Han, Hangul
// syllables...). Every other text and font is measured by shaping, as
// QFontMetrics::horizontalAdvance does. Both give the same pixels.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
  // Whether the sums serve C in this font; a character beyond Latin-1 is tried the first time.
  bool IsSummableChar(QChar C) const {
    const char16_t c = C.unicode();
    if (c <= kLast) {
      return (c >= kFirst && c <= kLastAscii) || (FSumsLatin1 && c >= kFirstLatin1 && c != kSoftHyphen);
    }
    return FSumsLatin1 && WideAdvance(c) >= 0;
  }
  // For a character the sums serve: its advance, and what shaping adds between two of them
  // (measured the first time the pair is asked for).
  double Advance(QChar C) const {
    const char16_t c = C.unicode();
    return c <= kLast ? FAdvances[c - kFirst] : FWideAdvances[c];
  }
  double PairAdjustment(QChar A, QChar B) const {
    if (A.unicode() > kLast || B.unicode() > kLast) return WidePair(A, B);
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
  // The most lines Line can wrap into in Width, known from its length alone, for a line of digits
  // and the signs numbers are written with, none of which is wider than their widest one with its
  // widest pair: 1 when it surely fits whole. 0 says nothing.
  int MostNumberLines(QStringView Line, int Width) const;
  // The same for any line of Length such characters.
  int MostNumberLines(qsizetype Length, int Width) const;

 private:
  static constexpr char16_t kFirst = 0x20;
  static constexpr char16_t kLastAscii = 0x7E;
  static constexpr char16_t kFirstLatin1 = 0xA0;
  static constexpr char16_t kSoftHyphen = 0xAD;
  static constexpr char16_t kLast = 0xFF;
  // The table rows of the control characters between the two ranges stay unused.
  static constexpr int kChars = kLast - kFirst + 1;
  // The advance of a character beyond Latin-1, below zero when the sums do not serve it.
  float WideAdvance(char16_t C) const {
    return FWideAdvances.empty() || std::isnan(FWideAdvances[C]) ? MeasuredWideAdvance(C) : FWideAdvances[C];
  }
  float MeasuredWideAdvance(char16_t C) const;
  // Whether the fallback font and glyph that draw C, which the font itself lacks, stay the same
  // whatever script's run C joins.
  bool DrawnAlikeInEveryScript(QChar C) const;
  // Exact: advances and adjustments are whole 64ths of a pixel.
  double SummedWidth(QStringView Text) const;
  // Shapes the pair the first time it is asked for; inline lookups serve it after that.
  double MeasuredPair(QChar A, QChar B) const;
  double WidePair(QChar A, QChar B) const;
  bool SumsMatchShaping(const std::vector<QString>& Probes) const;
  // The widest advance and widest pair adjustment of number characters together.
  double NumberCharBound() const;

  QFont FFont;
  QFontMetrics FMetrics;
  QFontMetricsF FExactMetrics;
  double FAdvances[kChars];
  mutable std::vector<float> FPairs;
  // By UTF-16 unit, once a line holds one beyond Latin-1: not a number until asked for.
  mutable std::vector<float> FWideAdvances;
  // By the two units, for pairs with a character beyond Latin-1.
  mutable std::unordered_map<uint32_t, float> FWidePairs;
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
  bool IsShaped() const { return FCheckpoints.empty(); }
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
  // Shaping sets each script's run apart, and a blank, digit or sign joins the run of the letter
  // before it (or, before the first letter, that letter's run). A pair of such a character and a
  // letter of another script is then shaped apart in a line but together when it stands alone, as
  // its adjustment was measured: the sums serve letters of several scripts only while no pair with
  // such a character is adjusted.
  struct TScriptMix {
    QChar::Script Script = QChar::Script_Common;  // of the first letter
    bool SeveralScripts = false;
    bool AdjustedJoiner = false;  // a pair with a blank, digit or sign is adjusted
    bool SumsServe() const { return !SeveralScripts || !AdjustedJoiner; }
    // The mix of a text of these characters followed by After's; Adjusted tells whether the pair
    // where they meet holds such a character and is adjusted.
    TScriptMix Then(const TScriptMix& After, bool Adjusted) const;
  };
  static QChar::Script ScriptOf(QChar C);
  static bool JoinerPairAdjusted(const TFontWidths& Font, QChar A, QChar B);
  static TScriptMix MixOf(const TFontWidths& Font, QStringView Text);
  const TScriptMix& Mix() const;

  // A running total at one place of the line, moved from there to the next place asked for.
  struct TCursor {
    qsizetype At = 0;
    double Total = 0;
  };
  static constexpr qsizetype kCheckpointEvery = 64;
  // Up to this length a line keeps the total before every character: wrapping a name or a note
  // then reads each width from two totals instead of summing characters again.
  static constexpr qsizetype kEveryTotalUpTo = 64;

  // What the character at At adds to the running total: its advance and its pair with the one
  // before it, summed apart from the total, so that each character waits for one addition, not
  // two; the widths are whole 64ths of a pixel, so the order of adding does not change a sum.
  double Step(qsizetype At) const {
    return At > 0 ? FFont.Advance(FLine[At]) + FFont.PairAdjustment(FLine[At - 1], FLine[At])
                  : FFont.Advance(FLine[At]);
  }
  // The summed width of the first Count characters: read off a short line's totals, else reached
  // from the nearest of the cursors and the checkpoint below Count, where Cursor is left.
  double Total(qsizetype Count, TCursor& Cursor) const {
    return FEveryTotal ? FCheckpoints[Count] : SummedTotal(Count, Cursor);
  }
  double SummedTotal(qsizetype Count, TCursor& Cursor) const;
  double Sum(qsizetype Start, qsizetype Length) const {
    if (Length <= 0) return 0;
    double width = Total(Start + Length, FEndCursor) - Total(Start, FStartCursor);
    // The running total joined the piece to the character before it; a piece on its own is not.
    if (Start > 0) width -= FFont.PairAdjustment(FLine[Start - 1], FLine[Start]);
    return width;
  }

  const TFontWidths& FFont;
  QStringView FLine;
  bool FBeyondLatin1 = false;
  // Worked out once a line beyond Latin-1, or an ellipsis, needs it.
  mutable std::optional<TScriptMix> FMix;
  // Running totals every kCheckpointEvery characters, FCheckpoints[k] of the first
  // k * kCheckpointEvery, or of a short line every character's, FCheckpoints[k] of the first k;
  // empty when the line is measured by shaping. A table of every character's total would cost a
  // long text more in fresh memory than summing a stretch of it again.
  QVarLengthArray<double, kEveryTotalUpTo + 1> FCheckpoints;
  bool FEveryTotal = false;
  // Wrapping asks for the widths of pieces from one start to ends further and further on: the
  // starts and the ends keep cursors of their own.
  mutable TCursor FStartCursor;
  mutable TCursor FEndCursor;
};
