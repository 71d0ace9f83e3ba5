#include <gtest/gtest.h>

#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"

TEST(PictureStreams, EveryKindRoundTripsThroughItsStreamForm) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  bitmap.GetCanvas()->SetPixels(2, 1, clBlue);
  TStringStream bitmapBytes;
  bitmap.SaveToStream(&bitmapBytes);
  EXPECT_EQ(bitmapBytes.GetDataString().substr(0, 2), "BM");
  bitmapBytes.SetPosition(0);
  TBitmap bitmapCopy;
  bitmapCopy.LoadFromStream(&bitmapBytes);
  EXPECT_EQ(bitmapCopy.GetCanvas()->GetPixels(2, 1), clBlue);

  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  TStringStream jpegBytes;
  jpeg.SaveToStream(&jpegBytes);
  jpegBytes.SetPosition(0);
  TJPEGImage jpegCopy;
  jpegCopy.LoadFromStream(&jpegBytes);
  EXPECT_EQ(jpegCopy.GetWidth(), 4);
  EXPECT_EQ(jpegCopy.GetHeight(), 3);

  TMetafile metafile;
  metafile.SetWidth(20);
  metafile.SetHeight(10);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Rectangle(1, 1, 9, 9);
  }
  TStringStream metafileBytes;
  metafile.SaveToStream(&metafileBytes);
  metafileBytes.SetPosition(0);
  TMetafile metafileCopy;
  metafileCopy.LoadFromStream(&metafileBytes);
  EXPECT_EQ(metafileCopy.GetWidth(), 20);
  EXPECT_EQ(metafileCopy.GetHeight(), 10);

  TPicture picture;
  picture.SetGraphic(&metafile);
  EXPECT_NE(picture.GetGraphic(), &metafile);
  EXPECT_EQ(picture.GetWidth(), 20);
}

TEST(PictureStreams, BadBytesRaiseAndEmptyStreamsGiveEmptyGraphics) {
  TStringStream garbage("not a picture at all");
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromStream(&garbage), EInvalidGraphic);
  garbage.SetPosition(0);
  TJPEGImage jpeg;
  EXPECT_THROW(jpeg.LoadFromStream(&garbage), EInvalidGraphic);
  TStringStream truncated(AnsiString("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
  EXPECT_THROW(jpeg.LoadFromStream(&truncated), EInvalidGraphic);
  garbage.SetPosition(0);
  TMetafile metafile;
  EXPECT_THROW(metafile.LoadFromStream(&garbage), EInvalidGraphic);
  TStringStream empty;
  jpeg.LoadFromStream(&empty);
  EXPECT_TRUE(jpeg.GetEmpty());
  bitmap.LoadFromStream(&empty);
  EXPECT_TRUE(bitmap.GetEmpty());
}
