#include "platform/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <random>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/FontWidths.h"
#include "platform/graphics/PaintProbe.h"
#include "platform/graphics/QtFont.h"

namespace {

constexpr uint32_t kWrap = DT_WORDBREAK | DT_NOPREFIX;
constexpr uint32_t kWrapInWords = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

struct TCanvasFont {
  std::unique_ptr<TBitmap> Bitmap = WhiteBitmap(10, 10);
  TCanvasFont(const char* Name, int Size) {
    Bitmap->GetCanvas()->GetFont()->SetName(Name);
    Bitmap->GetCanvas()->GetFont()->SetSize(Size);
  }
  TCanvas* Canvas() const { return Bitmap->GetCanvas(); }
  const TFontWidths& Widths() const { return Canvas()->GetFontWidths(); }
};

int Shaped(const QFontMetrics& Metrics, const QString& Text) { return Metrics.horizontalAdvance(Text); }

QString Trimmed(QString Text) {
  while (Text.endsWith(u' ')) Text.chop(1);
  return Text;
}

// Checks the lines of one hard line against the wrapping rule, measuring every candidate by
// shaping: the lines hold the text in order with only the blanks between them left out; each line
// fits the width unless it is one word (one character when words break); and the next word (the
// next character of a word broken between lines) would not have fitted.
void ExpectGreedyLines(const QString& Text, const std::vector<TTextLine>& Lines, int Width, bool BreakWords,
                       const QFontMetrics& Metrics) {
  qsizetype at = 0;
  for (size_t n = 0; n < Lines.size(); ++n) {
    while (n > 0 && at < Text.size() && Text[at] == u' ') ++at;
    const QString& line = Lines[n].Text;
    ASSERT_EQ(Text.mid(at, line.size()), line) << "line " << n;
    EXPECT_EQ(Lines[n].Width, Shaped(Metrics, Trimmed(line)));
    const qsizetype end = at + line.size();
    const bool insideWord = end < Text.size() && Text[end] != u' ' && end > 0 && Text[end - 1] != u' ';
    const bool oneWord = !Trimmed(line).contains(u' ') && (at == 0 || Text[at - 1] == u' ');
    const bool mayBeWider = BreakWords ? Trimmed(line).size() == 1 : oneWord;
    if (!mayBeWider) {
      EXPECT_LE(Lines[n].Width, Width) << line.toStdString();
    }
    if (end < Text.size()) {
      qsizetype next = end;
      if (insideWord) {
        ++next;
      } else {
        while (next < Text.size() && Text[next] == u' ') ++next;
        while (next < Text.size() && Text[next] != u' ') ++next;
      }
      if (!insideWord || BreakWords) {
        EXPECT_GT(Shaped(Metrics, Trimmed(Text.mid(at, next - at))), Width) << line.toStdString();
      }
    }
    at = end;
  }
  while (at < Text.size() && Text[at] == u' ') ++at;
  EXPECT_EQ(at, Text.size());
}

QString RandomWords(std::mt19937& Random, int Length) {
  QString text;
  while (text.size() < Length) {
    const int word = 1 + static_cast<int>(Random() % 14);
    for (int i = 0; i < word; ++i)
      text += QChar(static_cast<char16_t>((Random() % 3 == 0 ? u'A' : u'a') + Random() % 26));
    text += Random() % 9 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
  }
  return text.left(Length);
}

// Hiragana with a runner emoji (two UTF-16 units) after every ninth: one word of Length units.
QString ShapedWord(int Length) {
  QString word;
  while (word.size() < Length) {
    word += word.size() % 10 == 9 ? QStringLiteral("\U0001F3C3")
                                  : QString(QChar(static_cast<char16_t>(u'\u3042' + word.size() % 70)));
  }
  return word;
}

// The end of the word after the blanks from At.
qsizetype WordEndAfter(const QString& Text, qsizetype At) {
  while (At < Text.size() && Text[At] == u' ') ++At;
  while (At < Text.size() && Text[At] != u' ') ++At;
  return At;
}

// The lines of the wrapping rule with every candidate piece shaped whole from the start of its
// line: the slow way, which the layout's shortcuts must agree with to the character.
std::vector<QString> PieceByPieceLines(const QString& Text, int Width, bool BreakWords, const QFontMetrics& Metrics) {
  std::vector<QString> lines;
  qsizetype start = 0;
  while (start < Text.size()) {
    const qsizetype wordEnd = WordEndAfter(Text, start);
    qsizetype end = wordEnd;
    if (Shaped(Metrics, Trimmed(Text.mid(start, end - start))) > Width) {
      if (BreakWords) {
        end = start + 1;
        while (end < wordEnd && Shaped(Metrics, Text.mid(start, end + 1 - start)) <= Width) ++end;
      }
    } else {
      for (qsizetype next = WordEndAfter(Text, end);
           next > end && Shaped(Metrics, Trimmed(Text.mid(start, next - start))) <= Width;
           next = WordEndAfter(Text, next)) {
        end = next;
      }
    }
    lines.push_back(Text.mid(start, end - start));
    start = end;
    while (start < Text.size() && Text[start] == u' ') ++start;
  }
  return lines;
}

std::vector<QString> LineTexts(const std::vector<TTextLine>& Lines) {
  std::vector<QString> texts;
  for (const TTextLine& line : Lines) texts.push_back(line.Text);
  return texts;
}

// Characters shaped for each character of Text while its lines are counted and laid out.
double ShapedPerCharacter(const QString& Text, int Width, const TFontWidths& Widths) {
  const long long before = Widths.ShapedCharacters();
  const int count = CountTextLines(Text, kWrapInWords, Width, Widths);
  EXPECT_EQ(LayoutText(Text, kWrapInWords, TTextBox{Width, 0}, Widths, true).size(), static_cast<size_t>(count));
  return static_cast<double>(Widths.ShapedCharacters() - before) / static_cast<double>(Text.size());
}

}  // namespace

TEST(TextLayoutTest, WrappedLinesAreTheLongestThatFit) {
  for (const char* name : {"Arial", "DejaVu Sans"}) {
    const TCanvasFont font(name, 10);
    const QFontMetrics& metrics = font.Widths().Metrics();
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
      const QString text = RandomWords(random, 5 + round * 3);
      const int width = 10 + static_cast<int>(random() % 150);
      for (uint32_t flags : {kWrap, kWrapInWords}) {
        const std::vector<TTextLine> lines = LayoutText(text, flags, TTextBox{width, 0}, font.Widths(), true);
        ExpectGreedyLines(text, lines, width, flags & DT_EDITCONTROL, metrics);
        EXPECT_EQ(CountTextLines(text, flags, width, font.Widths()), static_cast<int>(lines.size()));
      }
    }
  }
}

TEST(TextLayoutTest, AWordLongerThanManyLinesBreaksWhereEachPieceIsFull) {
  const TCanvasFont font("Arial", 10);
  QString word;
  for (int i = 0; i < 20000; ++i) word += QChar(static_cast<char16_t>(u'a' + i * 7 % 26));
  const std::vector<TTextLine> lines = LayoutText(word, kWrapInWords, TTextBox{61, 0}, font.Widths(), true);
  EXPECT_GT(lines.size(), 2000u);
  ExpectGreedyLines(word, lines, 61, true, font.Widths().Metrics());
  EXPECT_EQ(CountTextLines(word, kWrapInWords, 61, font.Widths()), static_cast<int>(lines.size()));
  // Without breaking inside words the word stays one line.
  EXPECT_EQ(CountTextLines(word, kWrap, 61, font.Widths()), 1);
}

// Texts that shaping measures break where measuring each candidate piece whole breaks them,
// whether the pieces are words or the characters of one long word; marks and emoji make the width
// of a beginning differ from the sum of its characters' widths.
TEST(TextLayoutTest, LinesBreakWhereShapingEachPieceBreaksThem) {
  std::mt19937 random(5);
  const QString texts[] = {
      RandomWords(random, 400),
      QString(400, u'w'),
      ShapedWord(600),
      QStringLiteral("\u30EC\u30FC\u30B9 Race 2026 \u306E\u7D50\u679C:") + ShapedWord(120) +
          QStringLiteral(" 10K \u5973\u5B50 ") + ShapedWord(40),
      QStringLiteral("Cafe\u0301 na\u0308ive ") + QStringLiteral("e\u0301o\u0302u\u0308a\u0300").repeated(60),
      QStringLiteral("\U0001F3C3\u200D\u2640\uFE0F\U0001F3C5x").repeated(50),
      QStringLiteral("M\u00FCller-L\u00FCdenscheid Stra\u00DFe ").repeated(12),
      QStringLiteral("\u00E9\u30E9\u30F3\u30CA\u30FC\u00FC\u00DF ").repeated(40),
      QStringLiteral(
          "\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440 12, \u0395\u03BB\u03AD\u03BD\u03B7 10 "
          "\u043A\u043C, \u0141ukasz Wi\u015Bniewski, \u65E5\u672C\u3001")
          .repeated(6),
      // Blanks and digits kerned beside letters of another script.
      QStringLiteral("\u30E9 Yo \u30E9 T\u00F3 \u0410 1Y ").repeated(20),
  };
  for (const char* name : {"Arial", "DejaVu Sans"}) {
    const TCanvasFont font(name, 10);
    const QFontMetrics& metrics = font.Widths().Metrics();
    for (const QString& text : texts) {
      for (const int width : {1, 20, 61, 150, 300}) {
        for (const uint32_t flags : {kWrap, kWrapInWords}) {
          const std::vector<QString> expected = PieceByPieceLines(text, width, flags & DT_EDITCONTROL, metrics);
          const std::vector<TTextLine> lines = LayoutText(text, flags, TTextBox{width, 0}, font.Widths(), true);
          EXPECT_EQ(LineTexts(lines), expected) << name << " " << text.left(20).toStdString() << " in " << width;
          EXPECT_EQ(CountTextLines(text, flags, width, font.Widths()), static_cast<int>(expected.size()));
        }
      }
    }
  }
}

// A word that only shaping measures is shaped about as far as each of its lines reaches, not to
// its end for every line: a text eight times as long costs each of its characters no more.
TEST(TextLayoutTest, AWordOfShapedLettersIsShapedInProportionToItsLength) {
  const TCanvasFont font("Arial", 10);
  for (const int width : {61, 300}) {
    const double shortWord = ShapedPerCharacter(ShapedWord(1000), width, font.Widths());
    const double longWord = ShapedPerCharacter(ShapedWord(8000), width, font.Widths());
    EXPECT_GT(shortWord, 0) << width;
    EXPECT_LE(longWord, 1.1 * shortWord) << width;
  }
}

// Names in Cyrillic, Greek, kana and Han, beside Western ones, are measured from their characters'
// widths as ASCII is: counting and laying out the lines of a long text of them shapes nothing.
TEST(TextLayoutTest, LettersOfOtherScriptsAreSummedNotShaped) {
  const TCanvasFont font("Arial", 10);
  const QString names =
      QStringLiteral("\u00E9\u30E9\u30F3\u30CA\u30FC\u00FC\u00DF \u0418\u0432\u0430\u043D\u043E\u0432 ") +
      QStringLiteral("\u0395\u03BB\u03AD\u03BD\u03B7 \u65E5\u672C ");
  for (const int width : {61, 300})
    EXPECT_EQ(ShapedPerCharacter(names.repeated(300), width, font.Widths()), 0) << width;
}

// Short numbers are counted as one line from their length alone, and other lines from their
// characters' widths without a table of them; every width around the points where they stop
// fitting must agree with laying them out, words broken or not.
TEST(TextLayoutTest, NumbersAndWordsCountAsTheyWrap) {
  for (const char* name : {"Arial", "DejaVu Sans"}) {
    const TCanvasFont font(name, 10);
    for (const QString& text : {QStringLiteral("7"),
                                QStringLiteral("-1,234.50"),
                                QStringLiteral("+11111111111"),
                                QStringLiteral("4567.89"),
                                QStringLiteral("12a4"),
                                QStringLiteral("1073741823"),
                                QStringLiteral("12345.678"),
                                QStringLiteral("Qbaaakuzwsrys"),
                                QStringLiteral("AVAWAYTo.LTWaYo"),
                                QStringLiteral("Zo\u00EBaaaaaaaaaa"),
                                QStringLiteral("wwwwwwwwwwwwwwwwwwwwiiiiiiiiiiiiiiiiii"),
                                QStringLiteral("Kalunva Rotsedo"),
                                QStringLiteral("  Club Sarpika"),
                                QStringLiteral("Club Sarpika  "),
                                QStringLiteral("   "),
                                QStringLiteral("a b  c   dddddddddddddddddddddd e"),
                                QStringLiteral("Zo\u00EB Runner 17"),
                                QStringLiteral("1073741823\r\n12345.678"),
                                QStringLiteral("Qbaaaku\nKalunva Rotsedo\r\n\r\nZo\u00EB\r"),
                                QStringLiteral("\n")}) {
      for (uint32_t flags : {kWrap, kWrapInWords}) {
        for (int width = 1; width < 90; ++width) {
          const auto laidOut =
              static_cast<int>(LayoutText(text, flags, TTextBox{width, 0}, font.Widths(), true).size());
          EXPECT_EQ(CountTextLines(text, flags, width, font.Widths()), laidOut)
              << name << " [" << text.toStdString() << "] in " << width << (flags == kWrap ? "" : ", words broken");
          // Told that some lines are enough, the count may stop at a bound of them, but never below
          // one line nor at or below enough when the text needs more.
          for (int enough = 1; enough <= 4; ++enough) {
            const int counted = CountTextLines(text, flags, width, font.Widths(), enough);
            if (laidOut > enough) {
              EXPECT_EQ(counted, laidOut) << name << " [" << text.toStdString() << "] in " << width << ", " << enough;
            } else {
              EXPECT_GE(counted, 1) << name << " [" << text.toStdString() << "] in " << width << ", " << enough;
              EXPECT_LE(counted, enough) << name << " [" << text.toStdString() << "] in " << width << ", " << enough;
            }
          }
        }
      }
    }
  }
}

TEST(TextLayoutTest, EllipsisKeepsTheLongestBeginningThatFits) {
  const TCanvasFont font("Arial", 10);
  const QFontMetrics& metrics = font.Widths().Metrics();
  QString text;
  for (int i = 0; i < 3000; ++i) text += QChar(static_cast<char16_t>(u'A' + i % 26));
  for (int width : {5, 40, 333}) {
    const std::vector<TTextLine> lines =
        LayoutText(text, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX, TTextBox{width, 20}, font.Widths(), false);
    ASSERT_EQ(lines.size(), 1u);
    const QString kept = lines[0].Text.chopped(3);
    EXPECT_TRUE(lines[0].Text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(lines[0].Width, Shaped(metrics, lines[0].Text));
    if (!kept.isEmpty()) {
      EXPECT_LE(lines[0].Width, width);
    }
    EXPECT_GT(Shaped(metrics, text.left(kept.size() + 1) + "..."), width);
  }
}

TEST(TextLayoutTest, HeightWithoutLinesEqualsTheMeasuredHeight) {
  for (const char* name : {"Arial", "DejaVu Sans"}) {
    const TCanvasFont font(name, 10);
    std::mt19937 random(11);
    const std::vector<WideString> texts = {u"",
                                           u"one",
                                           u"two\r\nlines",
                                           u"three\nshort\rlines",
                                           u"ends in a break\r\n",
                                           u"R&D and &File",
                                           u"a\ttab",
                                           u"Müller-Lüdenscheid Straße",
                                           u"x",
                                           u"  leading blanks",
                                           u"trailing blanks  ",
                                           u"   ",
                                           u"4523.57",
                                           RandomWords(random, 300).toStdU16String()};
    for (const WideString& text : texts) {
      for (uint32_t flags : {0u, uint32_t{DT_NOPREFIX}, kWrap, kWrapInWords, uint32_t{DT_WORDBREAK},
                             kWrap | DT_SINGLELINE, kWrapInWords | DT_EXPANDTABS}) {
        // Widths around the text's own width take the one-line answer and the wrapping one.
        const int own = font.Widths().Width(QStringView(text.data(), static_cast<qsizetype>(text.size())));
        for (int width : {0, 1, 30, 64, 500, own - 1, own, own + 1}) {
          TRect rect{0, 0, width, 0};
          EXPECT_EQ(DrawTextHeight(font.Canvas(), text, width, flags),
                    DrawText(font.Canvas(), text, rect, flags | DT_CALCRECT))
              << name << " flags " << flags << " width " << width;
        }
      }
    }
  }
}
