/*
 * Tests DrawEdge and DrawFrameControl, which draw three-dimensional borders and button parts in
 * system colours resolved through ColorToRGB. Pixels are read back to check which ring and which
 * colour each side gets, how BF_ADJUST shrinks the rectangle, and which kinds and states a control
 * draw accepts.
 */
#include <gtest/gtest.h>

#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/DrawFrameControl.h"
#include "platform/graphics/PaintProbe.h"

TEST(EdgesTest, RaisedEdgeRingsAndAdjust) {
  auto bitmap = WhiteBitmap(10, 10);
  TRect r{0, 0, 10, 10};
  bitmap->GetCanvas()->GetBrush()->SetColor(clRed);
  bitmap->GetCanvas()->FillRect(r);
  // EDGE_RAISED is two one-pixel rings: the outer one light on the top and left and darkest shadow
  // on the bottom and right, the inner one highlight and shadow; BF_ADJUST moves the rectangle in
  // past both, {0,0,10,10} becoming {2,2,8,8}.
  EXPECT_TRUE(DrawEdge(bitmap->GetCanvas(), r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(PixelAt(*bitmap, 9, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(PixelAt(*bitmap, 9, 0), ColorToRGB(cl3DDkShadow));  // corners go to the dark side
  EXPECT_EQ(PixelAt(*bitmap, 0, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(PixelAt(*bitmap, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(PixelAt(*bitmap, 8, 8), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*bitmap, 2, 2), clRed);  // no middle asked for
}

TEST(EdgesTest, InnerRingAloneLiesAtTheEdgeOfTheNamedSides) {
  auto bitmap = WhiteBitmap(10, 10);
  bitmap->GetCanvas()->GetBrush()->SetColor(clRed);
  TRect r{0, 0, 10, 10};
  bitmap->GetCanvas()->FillRect(r);
  // Without BF_ADJUST r stays as it was; the lone inner ring drawn on the bottom and right takes
  // the outermost pixels there, and BF_MIDDLE fills everything else with the button face.
  DrawEdge(bitmap->GetCanvas(), r, BDR_RAISEDINNER, BF_BOTTOMRIGHT | BF_MIDDLE);
  EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(PixelAt(*bitmap, 9, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*bitmap, 5, 9), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), ColorToRGB(clBtnFace));  // middle: no left or top ring
  EXPECT_EQ(PixelAt(*bitmap, 8, 8), ColorToRGB(clBtnFace));
  TRect empty{};
  // A null canvas is refused with false.
  EXPECT_FALSE(DrawEdge(nullptr, empty, EDGE_SUNKEN, BF_RECT));
}

TEST(EdgesTest, CheckBoxesShowTheirState) {
  // Counts the pixels of one exact colour across the whole bitmap.
  auto count = [](TBitmap& Bitmap, TColor Color) {
    int n = 0;
    for (int y = 0; y < Bitmap.GetHeight(); ++y)
      for (int x = 0; x < Bitmap.GetWidth(); ++x) n += PixelAt(Bitmap, x, y) == Color;
    return n;
  };
  auto unchecked = WhiteBitmap(13, 13);
  EXPECT_TRUE(DrawFrameControl(unchecked->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK));
  EXPECT_EQ(PixelAt(*unchecked, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*unchecked, 6, 6), clWhite);
  const int dark = count(*unchecked, clBlack);

  auto checked = WhiteBitmap(13, 13);
  DrawFrameControl(checked->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  // Checking adds exactly 21 black pixels over the unchecked box.
  EXPECT_EQ(count(*checked, clBlack), dark + 21);  // the seven-by-seven mark

  auto inactive = WhiteBitmap(13, 13);
  DrawFrameControl(inactive->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
  // An inactive mark adds no black, and some pixels take the button-face colour instead.
  EXPECT_EQ(count(*inactive, clBlack), dark);
  EXPECT_GT(count(*inactive, ColorToRGB(clBtnFace)), 0);

  // A wide rectangle gets a square box in its middle.
  auto wide = WhiteBitmap(33, 13);
  // The 13-pixel square box is centred in the 33-pixel width, starting at x=(33-13)/2=10, so
  // (10,0) is its shadow border and (5,6) outside it stays white.
  DrawFrameControl(wide->GetCanvas(), TRect{0, 0, 33, 13}, DFC_BUTTON, DFCS_BUTTONCHECK);
  EXPECT_EQ(PixelAt(*wide, 5, 6), clWhite);
  EXPECT_EQ(PixelAt(*wide, 10, 0), ColorToRGB(clBtnShadow));

  auto button = WhiteBitmap(20, 10);
  // A push button fills with the button face and ends in the darkest shadow at its bottom-right
  // corner.
  EXPECT_TRUE(DrawFrameControl(button->GetCanvas(), TRect{0, 0, 20, 10}, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_EQ(PixelAt(*button, 10, 5), ColorToRGB(clBtnFace));
  EXPECT_EQ(PixelAt(*button, 19, 9), ColorToRGB(cl3DDkShadow));
  // A kind of 1 and the radio-button state are both not drawn and return false.
  EXPECT_FALSE(DrawFrameControl(button->GetCanvas(), TRect{0, 0, 20, 10}, 1, 0));
  EXPECT_FALSE(DrawFrameControl(button->GetCanvas(), TRect{0, 0, 20, 10}, DFC_BUTTON, DFCS_BUTTONRADIO));
}
