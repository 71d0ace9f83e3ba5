#include <gtest/gtest.h>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtFont.h"
#include "platform/system/Exceptions.h"

TEST(ColorsTest, SystemColoursMapThroughTheClassicScheme) {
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
  EXPECT_EQ(ColorToRGB(RGB(169, 178, 202)), 0xCAB2A9);
  EXPECT_EQ(ColorToRGB(clNone), 0x1FFFFFFF);
  EXPECT_EQ(ColorToRGB(clDefault), 0x20000000);
  EXPECT_EQ(GetSysColor(99), 0);
}

TEST(ColorsTest, ChannelsAndQtColours) {
  const TColor C = RGB(1, 2, 3);
  EXPECT_EQ(C, 0x030201);
  EXPECT_EQ(GetRValue(C), 1);
  EXPECT_EQ(GetGValue(C), 2);
  EXPECT_EQ(GetBValue(C), 3);
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clHighlight), QColor(10, 36, 106));
  EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

TEST(FontTest, DefaultStateAndSizeHeightConversion) {
  TFont Font;
  EXPECT_EQ(Font.GetName(), "MS Sans Serif");
  EXPECT_EQ(Font.GetSize(), 8);
  EXPECT_EQ(Font.GetHeight(), -11);
  EXPECT_EQ(Font.GetColor(), clWindowText);
  EXPECT_EQ(Font.GetCharset(), DEFAULT_CHARSET);
  EXPECT_EQ(Font.GetPitch(), fpDefault);
  EXPECT_TRUE(Font.GetStyle().Empty());

  Font.SetSize(10);
  EXPECT_EQ(Font.GetHeight(), -13);
  EXPECT_EQ(Font.GetSize(), 10);
  Font.SetHeight(-16);
  EXPECT_EQ(Font.GetSize(), 12);
  Font.SetHeight(-14);  // 10.5 points round away from zero
  EXPECT_EQ(Font.GetSize(), 11);
  Font.SetHeight(16);  // a cell height reads as a negative size
  EXPECT_EQ(Font.GetSize(), -12);
  Font.SetName("");
  EXPECT_EQ(Font.GetName(), "MS Sans Serif");
}

TEST(FontTest, OnChangeFiresOncePerRealChange) {
  TFont Font;
  int Changes = 0;
  Font.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &Font);
    ++Changes;
  };
  Font.SetSize(8);  // already 8 points
  Font.SetColor(clWindowText);
  Font.SetName("MS Sans Serif");
  EXPECT_EQ(Changes, 0);
  Font.SetStyle(TFontStyles{fsBold});
  Font.SetName("Arial");
  Font.SetSize(10);
  EXPECT_EQ(Changes, 3);

  TFont Other;
  Other.SetName("Courier New");
  Other.SetSize(12);
  Other.SetColor(clRed);
  Other.SetCharset(ANSI_CHARSET);
  Other.SetPitch(fpFixed);
  Font.Assign(&Other);
  EXPECT_EQ(Changes, 4);
  EXPECT_TRUE(Font.Equals(Other));
  Font.Assign(&Other);  // nothing differs
  EXPECT_EQ(Changes, 4);

  TBrush Brush;
  EXPECT_THROW(Font.Assign(&Brush), EConvertError);
}

TEST(FontTest, BrushAndPenReportTheirChanges) {
  TBrush Brush;
  int BrushChanges = 0;
  Brush.OnChange = [&](TObject*) { ++BrushChanges; };
  Brush.SetStyle(bsClear);
  Brush.SetColor(Brush.GetColor());  // colouring a clear brush makes it solid
  EXPECT_EQ(Brush.GetStyle(), bsSolid);
  EXPECT_EQ(BrushChanges, 2);
  Brush.SetColor(Brush.GetColor());
  EXPECT_EQ(BrushChanges, 2);

  TPen Pen;
  int PenChanges = 0;
  Pen.OnChange = [&](TObject*) { ++PenChanges; };
  EXPECT_EQ(Pen.GetColor(), clBlack);
  EXPECT_EQ(Pen.GetMode(), pmCopy);
  Pen.SetWidth(0);  // drawn as one pixel, which it already is
  Pen.SetMode(pmXor);
  Pen.SetStyle(psDot);
  EXPECT_EQ(PenChanges, 2);
  TPen Copy;
  Copy.Assign(&Pen);
  EXPECT_EQ(Copy.GetMode(), pmXor);
  EXPECT_EQ(Copy.GetStyle(), psDot);
}

TEST(FontTest, QtFontUsesInstalledSubstitutesAndPixelHeight) {
  EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(ResolveFontFamily("times new roman"), "Liberation Serif");
  EXPECT_EQ(ResolveFontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(ResolveFontFamily("Tahoma"), "Liberation Sans");
  EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");

  TFont Font;
  Font.SetName("Arial");
  Font.SetSize(10);
  Font.SetStyle(TFontStyles{fsBold, fsUnderline});
  const QFont Q = ToQFont(Font);
  EXPECT_EQ(Q.family(), "Liberation Sans");
  EXPECT_EQ(Q.pixelSize(), 13);
  EXPECT_TRUE(Q.bold());
  EXPECT_TRUE(Q.underline());
  EXPECT_FALSE(Q.italic());
  Font.SetHeight(15);
  EXPECT_EQ(ToQFont(Font).pixelSize(), 15);
  Font.SetHeight(0);
  EXPECT_GT(ToQFont(Font).pixelSize(), 0);
}
