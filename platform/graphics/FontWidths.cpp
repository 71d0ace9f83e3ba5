#include "platform/graphics/FontWidths.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

// Texts on which a font's sums must agree with its shaping: the ligatures and contextual forms
// Latin fonts make by default, and ordinary words and numbers.
const char* const kProbes[] = {"ff",        "fi",
                               "fl",        "ffi",
                               "ffl",       "fff",
                               "ffj",       "fft",
                               "ffb",       "ffh",
                               "ffk",       "fj",
                               "ft",        "fb",
                               "fh",        "fk",
                               "office",    "afflict",
                               "waffle",    "fifty",
                               "flight",    "often",
                               "The",       "Th",
                               "st",        "ct",
                               "sp",        "Qu",
                               "AVA",       "To.",
                               "LT",        "Wa",
                               "Yo",        "r.",
                               "y,",        "1/2",
                               "--",        "...",
                               "<=",        "->",
                               "www",       "0000",
                               "1111",      "12:30:45",
                               "1,234.56",  "Kestrava Pacevane",
                               "Runner 17", "DNF",
                               "a & b",     "\"quoted\"",
                               "(x)",       "[y]",
                               "{z}",       "'s",
                               "e-mail",    "fjord"};

// The same for the Latin-1 letters and signs, with one another and with ASCII: names as they are
// written across Western Europe, and accented letters beside the capitals that kern.
const char16_t* const kLatin1Probes[] = {
    u"José",     u"Müller",   u"Weiß",     u"Ramírez",  u"Ångström", u"Ærøskøbing", u"façade",   u"naïve",
    u"Ñandú",    u"Ölçer",    u"Þór",      u"Ýr",       u"Tó",       u"Vé",         u"Wä",       u"Yö",
    u"LÜ",       u"«» ¡¿",    u"£5 ½ ¼ ¾", u"°C ±2 µm", u"© ®",      u"fé fí fï",   u"ffé",      u"ÀÁÂÃÄÅÆÇ",
    u"ÈÉÊËÌÍÎÏ", u"ÐÑÒÓÔÕÖ×", u"ØÙÚÛÜÝÞß", u"àáâãäåæç", u"èéêëìíîï", u"ðñòóôõö÷",   u"øùúûüýþÿ", u"\u00A0x\u00A0"};

constexpr char16_t kNumberChars[] = u"0123456789+-.,";

bool IsNumberChar(QChar C) { return (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || C == u'.' || C == u','; }

}  // namespace

TFontWidths::TFontWidths(const QFont& Font)
    : FMetrics(Font),
      FExactMetrics(Font),
      FPairs(static_cast<size_t>(kChars) * kChars, std::numeric_limits<float>::quiet_NaN()) {
  for (int i = 0; i < kChars; ++i) FAdvances[i] = FExactMetrics.horizontalAdvance(QString(QChar(kFirst + i)));
  std::vector<QString> probes;
  for (const char* probe : kProbes) probes.push_back(QString::fromLatin1(probe));
  FSummable = SumsMatchShaping(probes);
  if (!FSummable) return;
  probes.clear();
  for (const char16_t* probe : kLatin1Probes) probes.push_back(QString::fromUtf16(probe));
  FSumsLatin1 = SumsMatchShaping(probes);
}

const TFontWidths& TFontWidths::For(const QFont& Font) {
  static std::unordered_map<QString, std::unique_ptr<TFontWidths>> fonts;
  std::unique_ptr<TFontWidths>& widths = fonts[Font.key()];
  if (!widths) widths = std::make_unique<TFontWidths>(Font);
  return *widths;
}

double TFontWidths::MeasuredPair(QChar A, QChar B) const {
  float& pair = FPairs[(A.unicode() - kFirst) * kChars + (B.unicode() - kFirst)];
  const QChar both[] = {A, B};
  pair = static_cast<float>(FExactMetrics.horizontalAdvance(QString(both, 2)) - Advance(A) - Advance(B));
  return pair;
}

double TFontWidths::SummedWidth(QStringView Text) const {
  double width = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    width += Advance(Text[i]);
    if (i + 1 < Text.size()) width += PairAdjustment(Text[i], Text[i + 1]);
  }
  return width;
}

bool TFontWidths::SumsMatchShaping(const std::vector<QString>& Probes) const {
  for (const QString& text : Probes) {
    if (SummedWidth(text) != FExactMetrics.horizontalAdvance(text)) return false;
    if (RoundedWidth(SummedWidth(text)) != FMetrics.horizontalAdvance(text)) return false;
  }
  return true;
}

int TFontWidths::Width(QStringView Text) const { return TLineWidths(*this, Text).Width(0, Text.size()); }

int TFontWidths::ShapedWidth(QStringView Text) const {
  FShapedCharacters += Text.size();
  return FMetrics.horizontalAdvance(Text.toString());
}

double TFontWidths::NumberCharBound() const {
  if (FNumberCharBound < 0) {
    double advance = 0;
    double pair = 0;
    const std::u16string_view chars(kNumberChars);
    for (char16_t a : chars) {
      advance = std::max(advance, Advance(a));
      for (char16_t b : chars) pair = std::max(pair, PairAdjustment(a, b));
    }
    FNumberCharBound = advance + pair;
  }
  return FNumberCharBound;
}

bool TFontWidths::SurelyFits(QStringView Line, int Width) const {
  // Each character adds at most the bound to every sum of the line, and the sums are exact.
  if (!FSummable || static_cast<double>(Line.size()) * NumberCharBound() + 0.5 >= Width + 1.0) return false;
  return std::all_of(Line.begin(), Line.end(), IsNumberChar);
}

TLineWidths::TLineWidths(const TFontWidths& Font, QStringView Line) : FFont(Font), FLine(Line) {
  if (!Font.IsSummable()) return;
  FRunning.resize(Line.size() + 1);
  FRunning[0] = 0;
  // The total is kept in a local so that storing it does not make the font's tables be read again.
  double running = 0;
  for (qsizetype i = 0; i < Line.size(); ++i) {
    if (!Font.IsSummableChar(Line[i])) {
      FRunning.clear();
      return;
    }
    // Summed apart from the total, so that each character waits for one addition, not two; the
    // widths are whole 64ths of a pixel, so the order of adding does not change the sum.
    running += i > 0 ? Font.Advance(Line[i]) + Font.PairAdjustment(Line[i - 1], Line[i]) : Font.Advance(Line[i]);
    FRunning[i + 1] = running;
  }
}

qsizetype TLineWidths::FittingLength(qsizetype Start, qsizetype End, int Width) const {
  qsizetype length = 1;
  if (IsShaped()) {
    while (Start + length < End && this->Width(Start, length + 1) <= Width) ++length;
    return length;
  }
  // Sum's terms with the pair before the piece looked up once, not once a character.
  const double joined = Start > 0 ? FFont.PairAdjustment(FLine[Start - 1], FLine[Start]) : 0;
  while (Start + length < End && RoundedWidth(FRunning[Start + length + 1] - FRunning[Start] - joined) <= Width) {
    ++length;
  }
  return length;
}

int TLineWidths::WidthWith(qsizetype Start, qsizetype Length, const QString& Suffix) const {
  bool summable = !IsShaped();
  for (QChar c : Suffix) summable = summable && FFont.IsSummableChar(c);
  if (!summable) return FFont.ShapedWidth(FLine.mid(Start, Length).toString() + Suffix);
  const TLineWidths suffix(FFont, Suffix);
  double width = Sum(Start, Length) + suffix.Sum(0, Suffix.size());
  if (Length > 0 && !Suffix.isEmpty()) width += FFont.PairAdjustment(FLine[Start + Length - 1], Suffix[0]);
  return RoundedWidth(width);
}
