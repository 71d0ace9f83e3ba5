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
QString RandomLine(std::mt19937& Random, int MaxLength) {
  static const QString kPool = QStringLiteral("     eeeaaatttnnnffffiiilll.,-AVWTTYo0123456789") +
                               QStringLiteral("!\"#$%&'()*+/:;<=>?@[\\]^_`{|}~bcdghjkmpqrsuvwxyz") +
                               QStringLiteral("éüßñøåçÉÖÅÆàíóú«»£°±µ\u00A0\u00AD");
  QString line;
  const int length = 1 + static_cast<int>(Random() % MaxLength);
  for (int i = 0; i < length; ++i) line += kPool[static_cast<qsizetype>(Random() % kPool.size())];
  return line;
}

// Every piece of every line, alone and with an ellipsis after it, measures as shaping measures it.
void ExpectShapedWidths(const QFont& Font, int Lines) {
  const TFontWidths& widths = TFontWidths::For(Font);
  const QFontMetrics metrics(Font);
  std::mt19937 random(Font.pixelSize());
  for (int n = 0; n < Lines; ++n) {
    const QString line = RandomLine(random, 30);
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

TEST(FontWidthsTest, FontsWithLigaturesAndOtherTextAreShaped) {
  const QFont ligatures = PixelFont("DejaVu Sans", 13);
  ASSERT_EQ(QFontInfo(ligatures).family(), QStringLiteral("DejaVu Sans"));
  // "ffi" is one glyph in this font, narrower than its letters and their pairs add up to.
  EXPECT_FALSE(TFontWidths::For(ligatures).IsSummable());
  ExpectShapedWidths(ligatures, 40);
  const QFont arial = PixelFont("Arial", 13);
  for (const QString& text :
       {QStringLiteral("Müller–Lüdenscheid"), QStringLiteral("tab\there"), QStringLiteral("日本語")}) {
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
