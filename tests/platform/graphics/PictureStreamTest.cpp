/*
 * Checks that bitmaps, JPEGs and metafiles saved to a string stream load back with their size or
 * pixels, and that a picture given a metafile has its width. Bytes that are not a picture, or are
 * cut short, must raise EInvalidGraphic, while an empty stream gives an empty graphic. Headers
 * claiming more pixels than their bytes can hold must be refused with a message naming the size.
 * Helpers build short files byte by byte with Put and read back the message a load raises.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/QtGraphicSupport.h"

namespace {
// A metafile of the given frame with a rectangle recorded on it.
void DrawRectangle(TMetafile& Metafile, int Width, int Height) {
  Metafile.SetWidth(Width);
  Metafile.SetHeight(Height);
  TMetafileCanvas canvas(&Metafile);
  canvas.Rectangle(1, 1, 9, 9);
}
}  // namespace

TEST(PictureStreams, EveryKindRoundTripsThroughItsStreamForm) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  bitmap.GetCanvas()->SetPixels(2, 1, clBlue);
  TStringStream bitmapBytes;
  bitmap.SaveToStream(&bitmapBytes);
  EXPECT_EQ(bitmapBytes.GetDataString().substr(0, 2), "BM");
  // Saving leaves the position at the end of the written bytes, so the stream is rewound before
  // loading from it.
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
  // JPEG compression is lossy, so only the size is compared, not the blue pixel.
  EXPECT_EQ(jpegCopy.GetWidth(), 4);
  EXPECT_EQ(jpegCopy.GetHeight(), 3);

  TMetafile metafile;
  DrawRectangle(metafile, 20, 10);
  TStringStream metafileBytes;
  metafile.SaveToStream(&metafileBytes);
  metafileBytes.SetPosition(0);
  TMetafile metafileCopy;
  metafileCopy.LoadFromStream(&metafileBytes);
  EXPECT_EQ(metafileCopy.GetWidth(), 20);
  EXPECT_EQ(metafileCopy.GetHeight(), 10);

  TPicture picture;
  picture.SetGraphic(&metafile);
  // The picture holds a graphic of its own rather than the metafile passed in, yet reports the
  // same width.
  EXPECT_NE(picture.GetGraphic(), &metafile);
  EXPECT_EQ(picture.GetWidth(), 20);
}

TEST(PictureStreams, BadBytesRaiseAndEmptyStreamsGiveEmptyGraphics) {
  TStringStream garbage("not a picture at all");
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromStream(&garbage), EInvalidGraphic);
  // The failed load may have moved the position, so it is rewound before each further load.
  garbage.SetPosition(0);
  TJPEGImage jpeg;
  EXPECT_THROW(jpeg.LoadFromStream(&garbage), EInvalidGraphic);
  // The length 10 is passed because the bytes hold a zero, which would end a plain C string early.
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

namespace {
void Put(AnsiString& Bytes, size_t At, uint32_t Value, int Size, bool BigEndian = false) {
  // Writes the low Size bytes of Value, lowest first unless BigEndian; 4000 (0x0FA0) in two
  // big-endian bytes is 0x0F then 0xA0.
  for (int i = 0; i < Size; ++i) Bytes[At + i] = static_cast<char>(Value >> (8 * (BigEndian ? Size - 1 - i : i)));
}

// A bitmap file of 95 bytes whose header declares Width x Height pixels of 24 bits.
AnsiString ShortBitmapFile(uint32_t Width, uint32_t Height) {
  AnsiString bytes(95, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Standard bitmap header fields: file size, pixel data offset 54, info header size 40, width,
  // height, one plane and 24 bits per pixel.
  Put(bytes, 2, 95, 4);
  Put(bytes, 10, 54, 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, Width, 4);
  Put(bytes, 22, Height, 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, 24, 2);
  return bytes;
}

// The message a load raises, or "" when it loads.
template <class TKind>
AnsiString LoadError(const AnsiString& Bytes) {
  TStringStream stream(Bytes);
  TKind graphic;
  try {
    graphic.LoadFromStream(&stream);
  } catch (const EInvalidGraphic& e) {
    return e.Message;
  }
  return "";
}
}  // namespace

TEST(PictureStreams, PicturesClaimingMorePixelsThanTheyCarryAreRefusedBeforeDecoding) {
  // A height of 5832708 claims millions of rows while only 41 bytes follow the 54 header bytes.
  EXPECT_EQ(LoadError<TBitmap>(ShortBitmapFile(5, 5832708)),
            "Bitmap image of 5 x 5832708 pixels is too large for its 95 bytes");
  EXPECT_EQ(LoadError<TBitmap>(ShortBitmapFile(5, 3)), "");

  // A real JPEG of 8 x 8 pixels whose frame header is changed to claim 4000 x 4000.
  TBitmap small;
  small.SetSize(8, 8);
  TJPEGImage jpeg;
  jpeg.Assign(&small);
  TStringStream jpegBytes;
  jpeg.SaveToStream(&jpegBytes);
  AnsiString claimed = jpegBytes.GetDataString();
  // After the baseline start-of-frame marker come a two-byte length and a precision byte, so
  // height sits at +5 and width at +7, both big-endian.
  const size_t frame = claimed.find("\xFF\xC0");
  ASSERT_NE(frame, AnsiString::npos);
  Put(claimed, frame + 5, 4000, 2, true);
  Put(claimed, frame + 7, 4000, 2, true);
  EXPECT_EQ(LoadError<TJPEGImage>(claimed),
            "JPEG image of 4000 x 4000 pixels is too large for its " + std::to_string(claimed.size()) + " bytes");
  EXPECT_EQ(LoadError<TJPEGImage>(jpegBytes.GetDataString()), "");

  // An icon whose one entry is a PNG claiming 4000 x 4000 pixels in a few bytes.
  AnsiString png = AnsiString("\x89PNG\r\n\x1A\n", 8) + AnsiString(25, '\0');
  // IHDR chunk: length 13, type, width, height, bit depth 8 and colour type 2, with nothing after
  // it; the PNG is 8 + 25 = 33 bytes, the size the message names.
  Put(png, 8, 13, 4, true);
  png.replace(12, 4, "IHDR");
  Put(png, 16, 4000, 4, true);
  Put(png, 20, 4000, 4, true);
  png[24] = 8;
  png[25] = 2;
  AnsiString icon(22, '\0');
  // Icon header of type 1 with one entry; the entry's width and height bytes stay zero, its data
  // size goes at 14 and its offset 22 (6 + 16 header bytes) at 18.
  Put(icon, 2, 1, 2);
  Put(icon, 4, 1, 2);
  Put(icon, 14, static_cast<uint32_t>(png.size()), 4);
  Put(icon, 18, 22, 4);
  EXPECT_EQ(LoadError<TIcon>(icon + png), "Icon image of 4000 x 4000 pixels is too large for its 33 bytes");
  // Real icons pass: one of a bitmap and one of a whole PNG file.
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QByteArray iconFile;
  QByteArray pngFile;
  QBuffer iconBuffer(&iconFile);
  QBuffer pngBuffer(&pngFile);
  iconBuffer.open(QIODevice::WriteOnly);
  pngBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&iconBuffer, "ICO"));
  ASSERT_TRUE(picture.save(&pngBuffer, "PNG"));
  EXPECT_EQ(LoadError<TIcon>(AnsiString(iconFile.constData(), iconFile.size())), "");
  // The same hand-built header, now giving the size of a whole PNG file placed at offset 22.
  Put(icon, 14, static_cast<uint32_t>(pngFile.size()), 4);
  EXPECT_EQ(LoadError<TIcon>(icon + AnsiString(pngFile.constData(), pngFile.size())), "");

  // A picture may carry all its bytes and still be beyond any sensible size.
  TMetafile metafile;
  // A metafile records drawing rather than pixels, so its bytes are complete yet its frame alone
  // is too large.
  DrawRectangle(metafile, 100000, 100000);
  TStringStream metafileBytes;
  metafile.SaveToStream(&metafileBytes);
  EXPECT_EQ(LoadError<TMetafile>(metafileBytes.GetDataString()), "Metafile of 100000 x 100000 pixels is too large");
}

TEST(PictureStreams, AnImageThatCannotBeWrittenIsAnErrorNotEmptyBytes) {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  EXPECT_EQ(EncodeImage(image, "BMP").left(2), QByteArray("BM"));
  EXPECT_THROW(EncodeImage(image, "no-such-format"), EInvalidGraphic);
}
