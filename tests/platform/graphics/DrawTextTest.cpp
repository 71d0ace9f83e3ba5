/*
 * Tests DrawText, which either measures text into the passed rectangle (DT_CALCRECT) or draws it
 * within that rectangle. It covers line ends, word wrapping, alignment, clipping, prefix
 * ampersands and ellipses. TextBitmap gives each test a white bitmap with a 10-point black face
 * and a clear brush, so InkBox bounds only glyph pixels.
 */
#include "platform/graphics/DrawText.h"

#include <gtest/gtest.h>

#include "platform/graphics/PaintProbe.h"

namespace {
std::unique_ptr<TBitmap> TextBitmap(int Width, int Height) {
  auto bitmap = WhiteBitmap(Width, Height);
  TFont* font = bitmap->GetCanvas()->GetFont();
  font->SetName("Arial");
  font->SetSize(10);
  font->SetColor(clBlack);
  bitmap->GetCanvas()->GetBrush()->SetStyle(bsClear);
  return bitmap;
}
}  // namespace

TEST(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  auto bitmap = TextBitmap(200, 100);
  TCanvas* canvas = bitmap->GetCanvas();
  const int lineHeight = canvas->TextHeight("A");

  TRect r{10, 20, 15, 25};
  // DT_CALCRECT draws nothing: the rectangle keeps its top-left, its right becomes left plus the
  // text width and its bottom top plus one line, and that height is returned.
  EXPECT_EQ(DrawText(canvas, u"Finish time", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), lineHeight);
  EXPECT_EQ(r, (TRect{10, 20, 10 + canvas->TextWidth("Finish time"), 20 + lineHeight}));
  EXPECT_TRUE(IsRectEmpty(InkBox(*bitmap)));

  r = TRect{0, 0, 10, 10};
  // CR LF, LF and a lone CR each end a line, so four lines are measured and the width is that of
  // the widest line, "three".
  DrawText(canvas, u"one\r\ntwo\nthree\rfour", r, DT_CALCRECT);
  EXPECT_EQ(r.Bottom, 4 * lineHeight);
  EXPECT_EQ(r.Right, canvas->TextWidth("three"));

  // The ellipsis flags do not shorten a measured line: it reports that the text is too wide.
  r = TRect{0, 0, 10, 10};
  DrawText(canvas, u"Much too long", r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(r.Right, canvas->TextWidth("Much too long"));

  // A prefix character takes no room unless prefixes are off.
  r = TRect{0, 0, 100, 10};
  DrawText(canvas, u"&File", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.Right, canvas->TextWidth("File"));
  r = TRect{0, 0, 100, 10};
  DrawText(canvas, u"&File", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(r.Right, canvas->TextWidth("&File"));
  r = TRect{0, 0, 100, 10};
  // A doubled ampersand shows as one literal ampersand.
  DrawText(canvas, u"R&&D", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.Right, canvas->TextWidth("R&D"));

  r = TRect{5, 5, 50, 50};
  // An empty single line is still one line tall and zero wide, while empty word-broken text
  // measures no height at all.
  DrawText(canvas, u"", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r, (TRect{5, 5, 5, 5 + lineHeight}));
  r = TRect{5, 5, 50, 50};
  DrawText(canvas, u"", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r, (TRect{5, 5, 5, 5}));
}

TEST(DrawTextTest, WordBreakWrapsBetweenWordsAndEditControlInsideThem) {
  auto bitmap = TextBitmap(200, 100);
  TCanvas* canvas = bitmap->GetCanvas();
  const int lineHeight = canvas->TextHeight("A");
  // The two extra pixels let "aaa bbb" fit on a line but not "aaa bbb ccc", so the four words wrap
  // into two lines and the measured width is the first line's.
  const int room = canvas->TextWidth("aaa bbb") + 2;

  TRect r{0, 0, room, 0};
  DrawText(canvas, u"aaa bbb ccc ddd", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.Bottom, 2 * lineHeight);
  EXPECT_EQ(r.Right, canvas->TextWidth("aaa bbb"));

  // A word wider than the rectangle stays whole, and widens the measured rectangle...
  const WideString longText = u"Pacevane-Kestrava";
  r = TRect{0, 0, 20, 0};
  DrawText(canvas, longText, r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.Bottom, lineHeight);
  EXPECT_EQ(r.Right, canvas->TextWidth(longText));
  // ...unless edit-control behaviour breaks it.
  r = TRect{0, 0, 20, 0};
  DrawText(canvas, longText, r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_GT(r.Bottom, 2 * lineHeight);
  EXPECT_LE(r.Right, 20);

  // A single line never wraps.
  r = TRect{0, 0, room, 0};
  DrawText(canvas, u"aaa bbb ccc ddd", r, DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE);
  EXPECT_EQ(r.Bottom, lineHeight);

  // A zero-width rectangle still ends: one character a line.
  r = TRect{0, 0, 0, 0};
  // With zero width each character takes a line, so "abc" is three lines tall.
  DrawText(canvas, u"abc", r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(r.Bottom, 3 * lineHeight);
}

TEST(DrawTextTest, AlignmentPlacesTheInk) {
  auto bitmap = TextBitmap(120, 40);
  TCanvas* canvas = bitmap->GetCanvas();
  const int width = canvas->TextWidth("X");
  TRect r{0, 0, 100, 40};
  // Right and bottom alignment keep the glyph within a pixel of the right edge at 100 and within
  // one line of the bottom at 40.
  DrawText(canvas, u"X", r, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
  TRect ink = InkBox(*bitmap);
  EXPECT_GE(ink.Left, 100 - width - 1);
  EXPECT_LE(ink.Right, 101);
  EXPECT_GE(ink.Top, 40 - canvas->TextHeight("X"));

  auto centred = TextBitmap(120, 40);
  r = TRect{0, 0, 100, 40};
  DrawText(centred->GetCanvas(), u"X", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ink = InkBox(*centred);
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 50.0, 2.0);
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 20.0, 4.0);
  EXPECT_EQ(r, (TRect{0, 0, 100, 40}));  // drawing leaves the rectangle alone
}

TEST(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  auto bitmap = TextBitmap(200, 30);
  TRect r{10, 5, 30, 25};
  // Without DT_NOCLIP the ten W's are cut at x=30; with it the same text runs past x=60.
  DrawText(bitmap->GetCanvas(), u"WWWWWWWWWW", r, DT_SINGLELINE);
  TRect ink = InkBox(*bitmap);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 30);

  auto unclipped = TextBitmap(200, 30);
  DrawText(unclipped->GetCanvas(), u"WWWWWWWWWW", r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(*unclipped).Right, 60);
}

TEST(DrawTextTest, EllipsisShortensTheShownText) {
  auto bitmap = TextBitmap(200, 60);
  TCanvas* canvas = bitmap->GetCanvas();
  TRect r{0, 0, 60, 20};
  WideString shown;
  // DT_MODIFYSTRING writes the text as it was shown into the output string; end ellipsis keeps a
  // leading part and appends "...", all within 60 pixels.
  DrawText(canvas, u"Kestrava Pacevane results", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, &shown);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
  EXPECT_EQ(shown.substr(0, 2), u"Ke");
  EXPECT_LE(canvas->TextWidth(shown), 60);

  // Path ellipsis cuts from the middle and keeps the last path element with its backslash.
  DrawText(canvas, u"C:\\Races\\Spring\\results.db", r, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, &shown);
  EXPECT_NE(shown.find(u"..."), WideString::npos);
  EXPECT_EQ(shown.substr(shown.size() - 11), u"\\results.db");

  // Text that already fits comes back unchanged.
  DrawText(canvas, u"fits", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, &shown);
  EXPECT_EQ(shown, u"fits");

  // Edit-control behaviour shows only whole lines; the last one says that more follows.
  auto tall = TextBitmap(200, 60);
  const int lineHeight = canvas->TextHeight("A");
  // The rectangle holds two and a half lines; only two whole lines are drawn, so no ink falls
  // below 2*lineHeight.
  r = TRect{0, 0, canvas->TextWidth("aaa bbb") + 2, lineHeight * 2 + lineHeight / 2};
  DrawText(tall->GetCanvas(), u"aaa bbb ccc ddd eee fff", r, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  EXPECT_LE(InkBox(*tall).Bottom, 2 * lineHeight);
}
