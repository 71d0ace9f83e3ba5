#include "platform/graphics/FontWidths.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <bit>
#include <cstdlib>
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

// A letter of each script whose characters the sums may serve, for the runs a sign can join.
constexpr char16_t kScriptLetters[] = u"a\u03B1\u0430\u0561\u10D0\u3042\u30A2\u3105\u65E5\uAC00";

constexpr float kNotSummed = -1;

constexpr char16_t kFirstHangulSyllable = 0xAC00;
constexpr char16_t kLastHangulSyllable = 0xD7A3;

// Whether shaping sets C character by character in a font that sets Latin so: a letter, digit or
// sign, not a mark, blank, control or format character, of a script shaped without joining or
// reordering; of Hangul only the whole syllables, which the letters after them do not change.
bool ShapedOnItsOwn(QChar C) {
  switch (C.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: return false;
    default: break;
  }
  if (C == QChar::ObjectReplacementCharacter) return false;
  switch (C.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Han: return true;
    case QChar::Script_Hangul: return C.unicode() >= kFirstHangulSyllable && C.unicode() <= kLastHangulSyllable;
    default: return false;
  }
}

// The font and glyph that draw the last character of Text, by name: font objects come and go.
QString LastGlyph(const QString& Text, const QFont& Font) {
  QTextLayout layout(Text, Font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns(static_cast<int>(Text.size()) - 1, 1);
  if (runs.size() != 1 || runs[0].glyphIndexes().isEmpty()) return {};
  const QRawFont font = runs[0].rawFont();
  return QStringLiteral("%1 %2 %3 %4")
      .arg(font.familyName(), font.styleName())
      .arg(font.pixelSize())
      .arg(runs[0].glyphIndexes().last());
}

bool IsNumberChar(QChar C) { return (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || C == u'.' || C == u','; }

}  // namespace

TFontWidths::TFontWidths(const QFont& Font)
    : FFont(Font),
      FMetrics(Font),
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

float TFontWidths::MeasuredWideAdvance(char16_t C) const {
  if (FWideAdvances.empty()) FWideAdvances.assign(0x10000, std::numeric_limits<float>::quiet_NaN());
  float& advance = FWideAdvances[C];
  advance = kNotSummed;
  const QChar c(C);
  if (!ShapedOnItsOwn(c)) return advance;
  if (c.script() == QChar::Script_Common && !FMetrics.inFont(c) && !DrawnAlikeInEveryScript(c)) return advance;
  const float measured = static_cast<float>(FExactMetrics.horizontalAdvance(QString(c)));
  // Set before the probes, which sum it.
  advance = measured;
  const QString one(c);
  if (!SumsMatchShaping({one + one + one, QStringLiteral("T") + one + u'.', QStringLiteral("1") + one + u'1'})) {
    advance = kNotSummed;
  }
  return advance;
}

bool TFontWidths::DrawnAlikeInEveryScript(QChar C) const {
  const QString alone = LastGlyph(QString(C), FFont);
  const std::u16string_view letters(kScriptLetters);
  return !alone.isEmpty() && std::all_of(letters.begin(), letters.end(), [&](char16_t Letter) {
    return LastGlyph(QString(QChar(Letter)) + C, FFont) == alone;
  });
}

double TFontWidths::WidePair(QChar A, QChar B) const {
  const uint32_t key = (static_cast<uint32_t>(A.unicode()) << 16) | B.unicode();
  const auto known = FWidePairs.find(key);
  if (known != FWidePairs.end()) return known->second;
  const QChar both[] = {A, B};
  const auto pair = static_cast<float>(FExactMetrics.horizontalAdvance(QString(both, 2)) - Advance(A) - Advance(B));
  FWidePairs.emplace(key, pair);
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

int TFontWidths::MostNumberLines(qsizetype Length, int Width) const {
  const double bound = NumberCharBound();
  if (!FSummable || bound <= 0) return 0;
  // Each character adds at most the bound to every sum of the line, and the sums are exact: a piece
  // of PerLine characters rounds to at most Width, so each line but the last holds that many or more.
  const double room = Width + 0.5;
  auto perLine = static_cast<qsizetype>(room / bound);
  if (static_cast<double>(perLine) * bound >= room) --perLine;
  if (perLine < 1) return 0;
  return static_cast<int>(std::max<qsizetype>(1, (Length + perLine - 1) / perLine));
}

int TFontWidths::MostNumberLines(QStringView Line, int Width) const {
  return std::all_of(Line.begin(), Line.end(), IsNumberChar) ? MostNumberLines(Line.size(), Width) : 0;
}

TLineWidths::TLineWidths(const TFontWidths& Font, QStringView Line) : FFont(Font), FLine(Line) {
  if (!Font.IsSummable()) return;
  FEveryTotal = Line.size() <= kEveryTotalUpTo;
  static_assert((kCheckpointEvery & (kCheckpointEvery - 1)) == 0, "checkpoints are found by shifting");
  // A total is kept before each character whose position has none of these bits.
  const qsizetype between = FEveryTotal ? 0 : kCheckpointEvery - 1;
  const int shift = FEveryTotal ? 0 : std::countr_zero(static_cast<unsigned>(kCheckpointEvery));
  FCheckpoints.resize((Line.size() >> shift) + 1);
  // The total is kept in a local so that storing it does not make the font's tables be read again.
  double running = 0;
  char16_t units = 0;  // every character's unit or'ed together, above Latin-1 when one is
  for (qsizetype i = 0; i < Line.size(); ++i) {
    if (!Font.IsSummableChar(Line[i])) {
      FCheckpoints.clear();
      return;
    }
    units |= Line[i].unicode();
    if ((i & between) == 0) FCheckpoints[i >> shift] = running;
    running += Step(i);
  }
  if ((Line.size() & between) == 0) FCheckpoints[Line.size() >> shift] = running;
  FBeyondLatin1 = units > 0xFF;
  // Wrapping asks first whether the whole line fits: a short line's totals hold its width, and a
  // longer line's end cursor starts at it, so that it needs no second sum.
  FEndCursor = TCursor{Line.size(), running};
  if (FBeyondLatin1 && !Mix().SumsServe()) FCheckpoints.clear();
}

double TLineWidths::SummedTotal(qsizetype Count, TCursor& Cursor) const {
  const qsizetype checkpoint = Count / kCheckpointEvery;
  TCursor from{checkpoint * kCheckpointEvery, FCheckpoints[checkpoint]};
  // A line's next start lies just before the end its last piece was measured to.
  for (const TCursor* cursor : {&FStartCursor, &FEndCursor}) {
    if (std::abs(Count - cursor->At) < Count - from.At) from = *cursor;
  }
  while (from.At < Count) from.Total += Step(from.At++);
  while (from.At > Count) from.Total -= Step(--from.At);
  Cursor = from;
  return from.Total;
}

TLineWidths::TScriptMix TLineWidths::TScriptMix::Then(const TScriptMix& After, bool Adjusted) const {
  TScriptMix mix = *this;
  if (mix.Script == QChar::Script_Common) {
    mix.Script = After.Script;
  } else if (After.Script != QChar::Script_Common && After.Script != mix.Script) {
    mix.SeveralScripts = true;
  }
  mix.SeveralScripts = mix.SeveralScripts || After.SeveralScripts;
  mix.AdjustedJoiner = mix.AdjustedJoiner || After.AdjustedJoiner || Adjusted;
  return mix;
}

// Characters of no script of their own count with Common's (shaping puts them into the run they
// join); the letters tell the scripts apart.
QChar::Script TLineWidths::ScriptOf(QChar C) { return std::max(C.script(), QChar::Script_Common); }

bool TLineWidths::JoinerPairAdjusted(const TFontWidths& Font, QChar A, QChar B) {
  return (ScriptOf(A) == QChar::Script_Common || ScriptOf(B) == QChar::Script_Common) && Font.PairAdjustment(A, B) != 0;
}

TLineWidths::TScriptMix TLineWidths::MixOf(const TFontWidths& Font, QStringView Text) {
  TScriptMix mix;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    TScriptMix one;
    one.Script = ScriptOf(Text[i]);
    mix = i == 0 ? one : mix.Then(one, JoinerPairAdjusted(Font, Text[i - 1], Text[i]));
  }
  return mix;
}

const TLineWidths::TScriptMix& TLineWidths::Mix() const {
  if (!FMix) FMix = MixOf(FFont, FLine);
  return *FMix;
}

qsizetype TLineWidths::FittingLength(qsizetype Start, qsizetype End, int Width) const {
  qsizetype length = 1;
  if (IsShaped()) {
    while (Start + length < End && this->Width(Start, length + 1) <= Width) ++length;
    return length;
  }
  // Sum's terms with the start and the pair before the piece looked up once, not once a character.
  const double start =
      Total(Start, FStartCursor) + (Start > 0 ? FFont.PairAdjustment(FLine[Start - 1], FLine[Start]) : 0);
  while (Start + length < End && RoundedWidth(Total(Start + length + 1, FEndCursor) - start) <= Width) ++length;
  return length;
}

int TLineWidths::WidthWith(qsizetype Start, qsizetype Length, const QString& Suffix) const {
  const TLineWidths suffix(FFont, Suffix);
  const bool joined = Length > 0 && !Suffix.isEmpty();
  // The piece's mix is taken as the line's: no piece mixes more.
  const bool summable =
      !IsShaped() && !suffix.IsShaped() &&
      (!(FBeyondLatin1 || suffix.FBeyondLatin1) ||
       Mix().Then(suffix.Mix(), joined && JoinerPairAdjusted(FFont, FLine[Start + Length - 1], Suffix[0])).SumsServe());
  if (!summable) return FFont.ShapedWidth(FLine.mid(Start, Length).toString() + Suffix);
  double width = Sum(Start, Length) + suffix.Sum(0, Suffix.size());
  if (joined) width += FFont.PairAdjustment(FLine[Start + Length - 1], Suffix[0]);
  return RoundedWidth(width);
}
