// Picture seeds, written by the picture classes themselves: bitmaps (plain and transparent), a
// JPEG compressed from a bitmap, a recorded metafile, and an icon file around a bitmap's pixels.
#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/PictureInput.h"
#include "fuzz/support/SampleGrid.h"
#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"

namespace {

// The recorded metafile's size, and where the bitmap goes on it.
constexpr int kMetafileWidth = 40;
constexpr int kMetafileHeight = 30;
constexpr int kMetafileBitmapLeft = 20;
constexpr int kMetafileBitmapTop = 10;

// The bitmap's file header, and the height and bits per pixel in the info header after it.
constexpr size_t kBitmapFileHeader = 14;
constexpr size_t kInfoHeightAt = 8;
constexpr size_t kInfoBitCountAt = 14;
// The icon file's header (a reserved word, the file type, the image count), then one directory
// entry, whose fields are given from the file's start.
constexpr size_t kIconTypeAt = 2;
constexpr size_t kIconCountAt = 4;
constexpr size_t kIconHeader = 6;
constexpr size_t kEntryWidthAt = 6;
constexpr size_t kEntryHeightAt = 7;
constexpr size_t kEntryPlanesAt = 10;
constexpr size_t kEntryBitCountAt = 12;
constexpr size_t kEntryBytesAt = 14;
constexpr size_t kEntryImageAt = 18;
constexpr size_t kIconEntry = 16;

AnsiString StreamOf(TGraphic& Graphic) {
  TStringStream stream;
  Graphic.SaveToStream(&stream);
  return stream.GetDataString();
}

void AddPicture(TSeedWriter& Seeds, const AnsiString& Name, TGraphic& Graphic) {
  Seeds.Add("picture_fuzzer", Name, AnsiString(1, static_cast<char>(PictureKindByte(Graphic))) + StreamOf(Graphic));
}

void PutLittleEndian(AnsiString& Bytes, size_t At, uint32_t Value, int Size) {
  for (int i = 0; i < Size; ++i) Bytes[At + i] = static_cast<char>(Value >> (8 * i));
}

uint32_t GetLittleEndian(const AnsiString& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[At + i]);
  return value;
}

// An icon file holds one image: a directory entry, then the bitmap without its file header,
// twice as tall (the colour rows, then the rows of the transparency mask).
AnsiString IconFileOf(TBitmap& Bitmap) {
  const AnsiString bmp = StreamOf(Bitmap);
  AnsiString image = bmp.substr(kBitmapFileHeader);
  PutLittleEndian(image, kInfoHeightAt, GetLittleEndian(image, kInfoHeightAt) * 2, 4);
  const int maskRowBytes = (Bitmap.GetWidth() + 31) / 32 * 4;
  image += AnsiString(static_cast<size_t>(maskRowBytes * Bitmap.GetHeight()), '\0');
  AnsiString icon(kIconHeader + kIconEntry, '\0');
  PutLittleEndian(icon, kIconTypeAt, 1, 2);   // an icon
  PutLittleEndian(icon, kIconCountAt, 1, 2);  // one image
  icon[kEntryWidthAt] = static_cast<char>(Bitmap.GetWidth());
  icon[kEntryHeightAt] = static_cast<char>(Bitmap.GetHeight());
  PutLittleEndian(icon, kEntryPlanesAt, 1, 2);
  PutLittleEndian(icon, kEntryBitCountAt, GetLittleEndian(image, kInfoBitCountAt) & 0xFFFF, 2);
  PutLittleEndian(icon, kEntryBytesAt, static_cast<uint32_t>(image.size()), 4);
  PutLittleEndian(icon, kEntryImageAt, static_cast<uint32_t>(kIconHeader + kIconEntry), 4);
  return icon + image;
}

}  // namespace

void WritePictureSeeds(TSeedWriter& Seeds) {
  TBitmap bitmap;
  DrawSamplePicture(bitmap);
  AddPicture(Seeds, "bitmap", bitmap);
  TBitmap transparent;
  DrawSamplePicture(transparent);
  transparent.SetTransparent(true);
  transparent.SetTransparentColor(clYellow);
  AddPicture(Seeds, "transparent-bitmap", transparent);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  AddPicture(Seeds, "jpeg", jpeg);
  TMetafile metafile;
  metafile.SetWidth(kMetafileWidth);
  metafile.SetHeight(kMetafileHeight);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.GetBrush()->SetColor(clLime);
    canvas.Rectangle(2, 2, kMetafileWidth - 2, kMetafileHeight - 2);
    canvas.TextOut(4, 4, AnsiString("Kestrel"));
    canvas.Draw(kMetafileBitmapLeft, kMetafileBitmapTop, &bitmap);
  }
  AddPicture(Seeds, "metafile", metafile);
  TIcon icon;
  TStringStream iconFile(IconFileOf(bitmap));
  icon.LoadFromStream(&iconFile);
  AddPicture(Seeds, "icon", icon);
}
