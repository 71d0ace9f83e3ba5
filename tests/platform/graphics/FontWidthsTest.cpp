#include "platform/graphics/FontWidths.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <random>
#include <utility>

namespace {

QFont PixelFont(const char* Family, int Pixels, bool Bold = false, bool Italic = false) {
  QFont font(QString::fromLatin1(Family));
  font.setPixelSize(Pixels);
  font.setBold(Bold);
  font.setItalic(Italic);
  return font;
}

// Printable ASCII with more blanks and letters than the rest, as cell texts have them, and the
// accented letters and signs of Latin-1 with the soft hyphen among them.
const QString kLatin1Pool = QStringLiteral("     eeeaaatttnnnffffiiilll.,-AVWTTYo0123456789") +
                            QStringLiteral("!\"#$%&'()*+/:;<=>?@[\\]^_`{|}~bcdghjkmpqrsuvwxyz") +
                            QStringLiteral("éüßñøåçÉÖÅÆàíóú«»£°±µ\u00A0\u00AD");

// Letters of other scripts among those, with the signs and marks they are written with: Latin
// beyond Latin-1, Greek, Cyrillic, Armenian, Georgian, kana, Han, Hangul, Hebrew and Arabic; CJK
// signs that the fonts lack; a combining accent, a joiner and an emoji.
const QString kScriptsPool =
    QStringLiteral("   AVTYo.,-1170éüß ") + QStringLiteral("\u0141\u015B\u011F\u0130\u0153 \u0394\u03B1\u03C9\u03AC ") +
    QStringLiteral("\u0418\u0432\u0430\u0410\u0423\u0451 \u0531\u0561 \u10D0 ") +
    QStringLiteral("\u3042\u30E9\u30FC\u65E5\u672C\uAC00\u3001\u3002\u2013\u201C\u20AC\u2116 ") +
    QStringLiteral("\u05D0\u0645\u0301\u200D\U0001F3C3");

QString RandomLine(std::mt19937& Random, int MaxLength, const QString& Pool) {
  QString line;
  const int length = 1 + static_cast<int>(Random() % MaxLength);
  for (int i = 0; i < length; ++i) line += Pool[static_cast<qsizetype>(Random() % Pool.size())];
  return line;
}

// Every piece of every line, alone and with an ellipsis after it, measures as shaping measures it.
void ExpectShapedWidths(const QFont& Font, int Lines, const QString& Pool = kLatin1Pool) {
  const TFontWidths& widths = TFontWidths::For(Font);
  const QFontMetrics metrics(Font);
  std::mt19937 random(Font.pixelSize());
  for (int n = 0; n < Lines; ++n) {
    const QString line = RandomLine(random, 30, Pool);
    const TLineWidths pieces(widths, line);
    ASSERT_EQ(widths.Width(line), metrics.horizontalAdvance(line)) << line.toStdString();
    for (int start = 0; start < line.size(); start += 3) {
      for (int length = 0; start + length <= line.size(); length += 2) {
        const QString piece = line.mid(start, length);
        ASSERT_EQ(pieces.Width(start, length), metrics.horizontalAdvance(piece)) << piece.toStdString();
        ASSERT_EQ(pieces.WidthWith(start, length, QStringLiteral("...")), metrics.horizontalAdvance(piece + "..."))
            << piece.toStdString();
      }
    }
  }
}

}  // namespace

TEST(FontWidthsTest, SummedWidthsOfPrintableAndLatin1TextEqualShapedWidths) {
  for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
    for (int pixels : {11, 13, 16, 21}) {
      for (bool bold : {false, true}) {
        const QFont font = PixelFont(family, pixels, bold, pixels == 16);
        // The metric-compatible fonts shape printable text character by character.
        ASSERT_TRUE(TFontWidths::For(font).IsSummable()) << family << " " << pixels;
        EXPECT_TRUE(TFontWidths::For(font).SumsLatin1()) << family << " " << pixels;
        ExpectShapedWidths(font, 40);
      }
    }
  }
}

// Lines of several scripts sum where shaping sets them character by character; where a blank,
// digit or sign between two scripts is kerned, or a script joins or reorders, they are shaped.
TEST(FontWidthsTest, SummedWidthsOfOtherScriptsEqualShapedWidths) {
  for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
    for (int pixels : {11, 16}) {
      ExpectShapedWidths(PixelFont(family, pixels, false, pixels == 16), 150, kScriptsPool);
    }
  }
  const TFontWidths& arial = TFontWidths::For(PixelFont("Arial", 13));
  for (const QString& text : {QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432 \u041F\u0451\u0442\u0440 12"),
                              QStringLiteral("\u0395\u03BB\u03AD\u03BD\u03B7, 10 km"),
                              QStringLiteral("\u00E9\u30E9\u30F3\u30CA\u30FC\u00FC\u00DF \u65E5\u672C")}) {
    EXPECT_FALSE(TLineWidths(arial, text).IsShaped()) << text.toStdString();
  }
  for (const QString& text :
       {QStringLiteral("Cafe\u0301"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("\U0001F3C3 run")}) {
    EXPECT_TRUE(TLineWidths(arial, text).IsShaped()) << text.toStdString();
  }
}

TEST(FontWidthsTest, FontsWithLigaturesAndOtherTextAreShaped) {
  const QFont ligatures = PixelFont("DejaVu Sans", 13);
  ASSERT_EQ(QFontInfo(ligatures).family(), QStringLiteral("DejaVu Sans"));
  // "ffi" is one glyph in this font, narrower than its letters and their pairs add up to.
  EXPECT_FALSE(TFontWidths::For(ligatures).IsSummable());
  ExpectShapedWidths(ligatures, 40);
  const QFont arial = PixelFont("Arial", 13);
  for (const QString& text : {QStringLiteral("Müller–Lüdenscheid"), QStringLiteral("tab\there"),
                              QStringLiteral("\u0645\u0631\u062D\u0628\u0627")}) {
    EXPECT_EQ(TFontWidths::For(arial).Width(text), QFontMetrics(arial).horizontalAdvance(text));
    EXPECT_EQ(TLineWidths(TFontWidths::For(arial), text).Width(1, 3),
              QFontMetrics(arial).horizontalAdvance(text.mid(1, 3)));
  }
}

TEST(FontWidthsTest, OneObjectPerFont) {
  EXPECT_EQ(&TFontWidths::For(PixelFont("Arial", 13)), &TFontWidths::For(PixelFont("Arial", 13)));
  EXPECT_NE(&TFontWidths::For(PixelFont("Arial", 13)), &TFontWidths::For(PixelFont("Arial", 13, true)));
}

// Below zero too (pair adjustments can make a sum negative), a half rounds up.
TEST(FontWidthsTest, WholePixelsRoundHalvesUp) {
  const std::pair<double, int> cases[] = {{2.5, 3},
                                          {2.49, 2},
                                          {0, 0},
                                          {-0.5, 0},
                                          {-0.51, -1},
                                          {-1.5, -1},
                                          {-2.7, -3},
                                          {-3.0, -3},
                                          {1e6 + 0.5, 1000001},
                                          {-1e6 - 0.5, -1000000}};
  for (const auto& [width, rounded] : cases) EXPECT_EQ(RoundedWidth(width), rounded) << width;
}
