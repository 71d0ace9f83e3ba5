#include "platform/graphics/DrawText.h"

#include <gtest/gtest.h>

#include "platform/graphics/PaintProbe.h"

namespace {
std::unique_ptr<TBitmap> TextBitmap(int Width, int Height) {
  auto Bitmap = WhiteBitmap(Width, Height);
  TFont* Font = Bitmap->GetCanvas()->GetFont();
  Font->SetName("Arial");
  Font->SetSize(10);
  Font->SetColor(clBlack);
  Bitmap->GetCanvas()->GetBrush()->SetStyle(bsClear);
  return Bitmap;
}
}  // namespace

TEST(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  auto Bitmap = TextBitmap(200, 100);
  TCanvas* Canvas = Bitmap->GetCanvas();
  const int LineHeight = Canvas->TextHeight("A");

  TRect R{10, 20, 15, 25};
  EXPECT_EQ(DrawText(Canvas, u"Finish time", R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), LineHeight);
  EXPECT_EQ(R, (TRect{10, 20, 10 + Canvas->TextWidth("Finish time"), 20 + LineHeight}));
  EXPECT_TRUE(IsRectEmpty(InkBox(*Bitmap)));

  R = TRect{0, 0, 10, 10};
  DrawText(Canvas, u"one\r\ntwo\nthree\rfour", R, DT_CALCRECT);
  EXPECT_EQ(R.Bottom, 4 * LineHeight);
  EXPECT_EQ(R.Right, Canvas->TextWidth("three"));

  // The ellipsis flags do not shorten a measured line: it reports that the text is too wide.
  R = TRect{0, 0, 10, 10};
  DrawText(Canvas, u"Much too long", R, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(R.Right, Canvas->TextWidth("Much too long"));

  // A prefix character takes no room unless prefixes are off.
  R = TRect{0, 0, 100, 10};
  DrawText(Canvas, u"&File", R, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(R.Right, Canvas->TextWidth("File"));
  R = TRect{0, 0, 100, 10};
  DrawText(Canvas, u"&File", R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(R.Right, Canvas->TextWidth("&File"));
  R = TRect{0, 0, 100, 10};
  DrawText(Canvas, u"R&&D", R, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(R.Right, Canvas->TextWidth("R&D"));

  R = TRect{5, 5, 50, 50};
  DrawText(Canvas, u"", R, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(R, (TRect{5, 5, 5, 5 + LineHeight}));
  R = TRect{5, 5, 50, 50};
  DrawText(Canvas, u"", R, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(R, (TRect{5, 5, 5, 5}));
}

TEST(DrawTextTest, WordBreakWrapsBetweenWordsAndEditControlInsideThem) {
  auto Bitmap = TextBitmap(200, 100);
  TCanvas* Canvas = Bitmap->GetCanvas();
  const int LineHeight = Canvas->TextHeight("A");
  const int Room = Canvas->TextWidth("aaa bbb") + 2;

  TRect R{0, 0, Room, 0};
  DrawText(Canvas, u"aaa bbb ccc ddd", R, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(R.Bottom, 2 * LineHeight);
  EXPECT_EQ(R.Right, Canvas->TextWidth("aaa bbb"));

  // A word wider than the rectangle stays whole, and widens the measured rectangle...
  const WideString Long = u"Pacevane-Kestrava";
  R = TRect{0, 0, 20, 0};
  DrawText(Canvas, Long, R, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(R.Bottom, LineHeight);
  EXPECT_EQ(R.Right, Canvas->TextWidth(Long));
  // ...unless edit-control behaviour breaks it.
  R = TRect{0, 0, 20, 0};
  DrawText(Canvas, Long, R, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_GT(R.Bottom, 2 * LineHeight);
  EXPECT_LE(R.Right, 20);

  // A single line never wraps.
  R = TRect{0, 0, Room, 0};
  DrawText(Canvas, u"aaa bbb ccc ddd", R, DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE);
  EXPECT_EQ(R.Bottom, LineHeight);

  // A zero-width rectangle still ends: one character a line.
  R = TRect{0, 0, 0, 0};
  DrawText(Canvas, u"abc", R, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(R.Bottom, 3 * LineHeight);
}

TEST(DrawTextTest, AlignmentPlacesTheInk) {
  auto Bitmap = TextBitmap(120, 40);
  TCanvas* Canvas = Bitmap->GetCanvas();
  const int Width = Canvas->TextWidth("X");
  TRect R{0, 0, 100, 40};
  DrawText(Canvas, u"X", R, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
  TRect Ink = InkBox(*Bitmap);
  EXPECT_GE(Ink.Left, 100 - Width - 1);
  EXPECT_LE(Ink.Right, 101);
  EXPECT_GE(Ink.Top, 40 - Canvas->TextHeight("X"));

  auto Centred = TextBitmap(120, 40);
  R = TRect{0, 0, 100, 40};
  DrawText(Centred->GetCanvas(), u"X", R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  Ink = InkBox(*Centred);
  EXPECT_NEAR((Ink.Left + Ink.Right) / 2.0, 50.0, 2.0);
  EXPECT_NEAR((Ink.Top + Ink.Bottom) / 2.0, 20.0, 4.0);
  EXPECT_EQ(R, (TRect{0, 0, 100, 40}));  // drawing leaves the rectangle alone
}

TEST(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  auto Bitmap = TextBitmap(200, 30);
  TRect R{10, 5, 30, 25};
  DrawText(Bitmap->GetCanvas(), u"WWWWWWWWWW", R, DT_SINGLELINE);
  TRect Ink = InkBox(*Bitmap);
  EXPECT_GE(Ink.Left, 10);
  EXPECT_LE(Ink.Right, 30);

  auto Unclipped = TextBitmap(200, 30);
  DrawText(Unclipped->GetCanvas(), u"WWWWWWWWWW", R, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(*Unclipped).Right, 60);
}

TEST(DrawTextTest, EllipsisShortensTheShownText) {
  auto Bitmap = TextBitmap(200, 60);
  TCanvas* Canvas = Bitmap->GetCanvas();
  TRect R{0, 0, 60, 20};
  WideString Shown;
  DrawText(Canvas, u"Kestrava Pacevane results", R, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, &Shown);
  ASSERT_GE(Shown.size(), 3u);
  EXPECT_EQ(Shown.substr(Shown.size() - 3), u"...");
  EXPECT_EQ(Shown.substr(0, 2), u"Ke");
  EXPECT_LE(Canvas->TextWidth(Shown), 60);

  DrawText(Canvas, u"C:\\Races\\Spring\\results.db", R, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, &Shown);
  EXPECT_NE(Shown.find(u"..."), WideString::npos);
  EXPECT_EQ(Shown.substr(Shown.size() - 11), u"\\results.db");

  DrawText(Canvas, u"fits", R, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, &Shown);
  EXPECT_EQ(Shown, u"fits");

  // Edit-control behaviour shows only whole lines; the last one says that more follows.
  auto Tall = TextBitmap(200, 60);
  const int LineHeight = Canvas->TextHeight("A");
  R = TRect{0, 0, Canvas->TextWidth("aaa bbb") + 2, LineHeight * 2 + LineHeight / 2};
  DrawText(Tall->GetCanvas(), u"aaa bbb ccc ddd eee fff", R, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  EXPECT_LE(InkBox(*Tall).Bottom, 2 * LineHeight);
}
