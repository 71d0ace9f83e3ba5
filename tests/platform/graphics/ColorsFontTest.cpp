/*
 * Checks the colour and drawing-tool layer: how TColor values and system colours become RGB values
 * and QColors, the default state of TFont and its point-to-pixel conversion, when fonts, brushes
 * and pens fire OnChange, and how a font becomes a QFont with a substitute family in place of the
 * requested face.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtFont.h"
#include "platform/system/Exceptions.h"

TEST(ColorsTest, SystemColoursMapThroughTheClassicScheme) {
  // ColorToRGB replaces each system colour with a fixed RGB value from one scheme; the test also
  // pins the numbers of two system colour constants.
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clWindowText), RGB(0, 0, 0));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(cl3DDkShadow), RGB(64, 64, 64));
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
  EXPECT_EQ(clInfoBk, static_cast<TColor>(0x80000018));
  // Plain colours and the two markers pass unchanged.
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  // Red sits in the low byte, so RGB(169,178,202) packs to 0xCAB2A9.
  EXPECT_EQ(ColorToRGB(RGB(169, 178, 202)), 0xCAB2A9);
  EXPECT_EQ(ColorToRGB(clNone), 0x1FFFFFFF);
  EXPECT_EQ(ColorToRGB(clDefault), 0x20000000);
  // GetSysColor returns 0 for an index it has no entry for.
  EXPECT_EQ(GetSysColor(99), 0);
}

TEST(ColorsTest, ChannelsAndQtColours) {
  const TColor c = RGB(1, 2, 3);
  EXPECT_EQ(c, 0x030201);
  EXPECT_EQ(GetRValue(c), 1);
  EXPECT_EQ(GetGValue(c), 2);
  EXPECT_EQ(GetBValue(c), 3);
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  // ToQColor resolves system colours first, so clHighlight comes out as its scheme RGB value.
  EXPECT_EQ(ToQColor(clHighlight), QColor(10, 36, 106));
  EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

TEST(FontTest, DefaultStateAndSizeHeightConversion) {
  TFont font;
  EXPECT_EQ(font.GetName(), "MS Sans Serif");
  EXPECT_EQ(font.GetSize(), 8);
  // Height is negative pixels at 96 pixels per inch: 8 points is 10.67 pixels, rounded to 11 and
  // stored as -11; a height of -16 gives 16*72/96 = 12 points.
  EXPECT_EQ(font.GetHeight(), -11);
  EXPECT_EQ(font.GetColor(), clWindowText);
  EXPECT_EQ(font.GetCharset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.GetPitch(), fpDefault);
  EXPECT_TRUE(font.GetStyle().Empty());

  font.SetSize(10);
  EXPECT_EQ(font.GetHeight(), -13);
  EXPECT_EQ(font.GetSize(), 10);
  font.SetHeight(-16);
  EXPECT_EQ(font.GetSize(), 12);
  font.SetHeight(-14);  // 10.5 points round away from zero
  EXPECT_EQ(font.GetSize(), 11);
  font.SetHeight(16);  // a cell height reads as a negative size
  EXPECT_EQ(font.GetSize(), -12);
  // An empty name falls back to the default face.
  font.SetName("");
  EXPECT_EQ(font.GetName(), "MS Sans Serif");
}

// Setters fire OnChange only when the value differs; the first three calls repeat defaults, so the
// count stays 0, then style, name and size count once each.
TEST(FontTest, OnChangeFiresOncePerRealChange) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &font);
    ++changes;
  };
  font.SetSize(8);  // already 8 points
  font.SetColor(clWindowText);
  font.SetName("MS Sans Serif");
  EXPECT_EQ(changes, 0);
  font.SetStyle(TFontStyles{fsBold});
  font.SetName("Arial");
  font.SetSize(10);
  EXPECT_EQ(changes, 3);

  TFont other;
  other.SetName("Courier New");
  other.SetSize(12);
  other.SetColor(clRed);
  other.SetCharset(ANSI_CHARSET);
  other.SetPitch(fpFixed);
  // Assign takes over the other font's properties as one change, firing once, and not at all when
  // nothing differs.
  font.Assign(&other);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(font.Equals(other));
  font.Assign(&other);  // nothing differs
  EXPECT_EQ(changes, 4);

  TBrush brush;
  // A brush is not a font, so Assign throws EConvertError.
  EXPECT_THROW(font.Assign(&brush), EConvertError);
}

TEST(FontTest, BrushAndPenReportTheirChanges) {
  TBrush brush;
  int brushChanges = 0;
  brush.OnChange = [&](TObject*) { ++brushChanges; };
  // Two changes: the clear style, then SetColor, which turns the brush back to solid although the
  // colour value is the same; the repeated SetColor after that fires nothing.
  brush.SetStyle(bsClear);
  brush.SetColor(brush.GetColor());  // colouring a clear brush makes it solid
  EXPECT_EQ(brush.GetStyle(), bsSolid);
  EXPECT_EQ(brushChanges, 2);
  brush.SetColor(brush.GetColor());
  EXPECT_EQ(brushChanges, 2);

  TPen pen;
  int penChanges = 0;
  pen.OnChange = [&](TObject*) { ++penChanges; };
  EXPECT_EQ(pen.GetColor(), clBlack);
  EXPECT_EQ(pen.GetMode(), pmCopy);
  // A width of 0 counts as the current width of one pixel and fires nothing, while the mode and
  // style each fire one change.
  pen.SetWidth(0);  // drawn as one pixel, which it already is
  pen.SetMode(pmXor);
  pen.SetStyle(psDot);
  EXPECT_EQ(penChanges, 2);
  TPen copy;
  copy.Assign(&pen);
  EXPECT_EQ(copy.GetMode(), pmXor);
  EXPECT_EQ(copy.GetStyle(), psDot);
}

TEST(FontTest, QtFontUsesInstalledSubstitutesAndPixelHeight) {
  // Matching ignores case, and several requested faces resolve to one substitute family; DejaVu
  // Sans comes back unchanged.
  EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(ResolveFontFamily("times new roman"), "Liberation Serif");
  EXPECT_EQ(ResolveFontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(ResolveFontFamily("Tahoma"), "Liberation Sans");
  EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");

  TFont font;
  font.SetName("Arial");
  font.SetSize(10);
  font.SetStyle(TFontStyles{fsBold, fsUnderline});
  const QFont q = ToQFont(font);
  EXPECT_EQ(q.family(), "Liberation Sans");
  // ToQFont sets a pixel size, 10 points giving 13 pixels; a positive height is used directly as
  // the pixel size, and a height of 0 still gives a positive size.
  EXPECT_EQ(q.pixelSize(), 13);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.italic());
  font.SetHeight(15);
  EXPECT_EQ(ToQFont(font).pixelSize(), 15);
  font.SetHeight(0);
  EXPECT_GT(ToQFont(font).pixelSize(), 0);
}
