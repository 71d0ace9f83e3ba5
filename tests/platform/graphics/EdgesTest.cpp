#include <gtest/gtest.h>

#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/DrawFrameControl.h"
#include "platform/graphics/PaintProbe.h"

TEST(EdgesTest, RaisedEdgeRingsAndAdjust) {
  auto Bitmap = WhiteBitmap(10, 10);
  TRect R{0, 0, 10, 10};
  Bitmap->GetCanvas()->GetBrush()->SetColor(clRed);
  Bitmap->GetCanvas()->FillRect(R);
  EXPECT_TRUE(DrawEdge(Bitmap->GetCanvas(), R, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(R, (TRect{2, 2, 8, 8}));
  EXPECT_EQ(PixelAt(*Bitmap, 0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(PixelAt(*Bitmap, 9, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(PixelAt(*Bitmap, 9, 0), ColorToRGB(cl3DDkShadow));  // corners go to the dark side
  EXPECT_EQ(PixelAt(*Bitmap, 0, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(PixelAt(*Bitmap, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(PixelAt(*Bitmap, 8, 8), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*Bitmap, 2, 2), clRed);  // no middle asked for
}

TEST(EdgesTest, InnerRingAloneLiesAtTheEdgeOfTheNamedSides) {
  auto Bitmap = WhiteBitmap(10, 10);
  Bitmap->GetCanvas()->GetBrush()->SetColor(clRed);
  TRect R{0, 0, 10, 10};
  Bitmap->GetCanvas()->FillRect(R);
  DrawEdge(Bitmap->GetCanvas(), R, BDR_RAISEDINNER, BF_BOTTOMRIGHT | BF_MIDDLE);
  EXPECT_EQ(R, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(PixelAt(*Bitmap, 9, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*Bitmap, 5, 9), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*Bitmap, 0, 0), ColorToRGB(clBtnFace));  // middle: no left or top ring
  EXPECT_EQ(PixelAt(*Bitmap, 8, 8), ColorToRGB(clBtnFace));
  TRect Empty{};
  EXPECT_FALSE(DrawEdge(nullptr, Empty, EDGE_SUNKEN, BF_RECT));
}

TEST(EdgesTest, CheckBoxesShowTheirState) {
  auto Count = [](TBitmap& Bitmap, TColor Color) {
    int N = 0;
    for (int Y = 0; Y < Bitmap.GetHeight(); ++Y)
      for (int X = 0; X < Bitmap.GetWidth(); ++X) N += PixelAt(Bitmap, X, Y) == Color;
    return N;
  };
  auto Unchecked = WhiteBitmap(13, 13);
  EXPECT_TRUE(DrawFrameControl(Unchecked->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK));
  EXPECT_EQ(PixelAt(*Unchecked, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*Unchecked, 6, 6), clWhite);
  const int Dark = Count(*Unchecked, clBlack);

  auto Checked = WhiteBitmap(13, 13);
  DrawFrameControl(Checked->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(Count(*Checked, clBlack), Dark + 21);  // the seven-by-seven mark

  auto Inactive = WhiteBitmap(13, 13);
  DrawFrameControl(Inactive->GetCanvas(), TRect{0, 0, 13, 13}, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
  EXPECT_EQ(Count(*Inactive, clBlack), Dark);
  EXPECT_GT(Count(*Inactive, ColorToRGB(clBtnFace)), 0);

  // A wide rectangle gets a square box in its middle.
  auto Wide = WhiteBitmap(33, 13);
  DrawFrameControl(Wide->GetCanvas(), TRect{0, 0, 33, 13}, DFC_BUTTON, DFCS_BUTTONCHECK);
  EXPECT_EQ(PixelAt(*Wide, 5, 6), clWhite);
  EXPECT_EQ(PixelAt(*Wide, 10, 0), ColorToRGB(clBtnShadow));

  auto Button = WhiteBitmap(20, 10);
  EXPECT_TRUE(DrawFrameControl(Button->GetCanvas(), TRect{0, 0, 20, 10}, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_EQ(PixelAt(*Button, 10, 5), ColorToRGB(clBtnFace));
  EXPECT_EQ(PixelAt(*Button, 19, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_FALSE(DrawFrameControl(Button->GetCanvas(), TRect{0, 0, 20, 10}, 1, 0));
  EXPECT_FALSE(DrawFrameControl(Button->GetCanvas(), TRect{0, 0, 20, 10}, DFC_BUTTON, DFCS_BUTTONRADIO));
}
