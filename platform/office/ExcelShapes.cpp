/*
 * Reads picture files into a sheet's picture list and hands the stored pictures back as shapes and
 * graphics. AddPicture checks the place and size it is given, loads the file through
 * PictureFromFile, and appends a record holding the anchor cell, offsets and size. The stored
 * bytes are always a PNG or JPEG file. Item and AddPicture return TExcelShape views that point at
 * records in FData->Pictures. Failures raise OLE errors.
 */
#include "platform/office/ExcelShapes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/classes/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/office/OleError.h"

namespace {
bool StartsWith(const std::string& Bytes, const char* Magic, size_t Length) {
  // Compares the first Length bytes; data shorter than Length never matches.
  return Bytes.size() >= Length && Bytes.compare(0, Length, Magic, Length) == 0;
}

// Workbook files embed PNG and JPEG pictures; any other picture file becomes PNG.
TExcelPicture PictureFromFile(const AnsiString& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  // A file that fails to open leaves the stream failed, which this check after the read catches.
  if (!file) RaiseOleError("The picture file '" + FileName + "' cannot be read");
  TExcelPicture picture;
  picture.Bytes = content.str();
  QByteArray data(picture.Bytes.data(), static_cast<qsizetype>(picture.Bytes.size()));
  // Decoding with QImage both checks that the bytes hold a picture and gives its pixel size.
  QImage image = QImage::fromData(data);
  if (image.isNull()) RaiseOleError("The file '" + FileName + "' holds no picture");
  picture.PixelWidth = image.width();
  picture.PixelHeight = image.height();
  picture.Jpeg = StartsWith(picture.Bytes, "\xFF\xD8\xFF", 3);
  // Pictures are told apart by their leading signature bytes. Any picture that is neither JPEG nor
  // PNG is re-encoded from the decoded image, replacing Bytes with the PNG.
  if (!picture.Jpeg && !StartsWith(picture.Bytes, "\x89PNG", 4)) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
      RaiseOleError("The picture in '" + FileName + "' cannot be converted to PNG");
    }
    picture.Bytes.assign(png.constData(), static_cast<size_t>(png.size()));
  }
  return picture;
}
}  // namespace

TExcelShape TExcelShapes::Item(int Index) const {
  // Indexes run from 1 to Count(), which is the size of the picture list.
  if (Index < 1 || Index > Count()) RaiseOleError("The shape index " + std::to_string(Index) + " is out of range");
  return TExcelShape(FData, &FData->Pictures[Index - 1]);
}

TExcelShape TExcelShapes::AddPicture(const AnsiString& FileName, const Variant&, const Variant&,
                                     const TExcelRange& Anchor, double OffsetX, double OffsetY, double Width,
                                     double Height) {
  // NaN or infinite values, and negative sizes, are refused before the file is read. Negative
  // offsets are accepted and raised to 0 below.
  if (!std::isfinite(OffsetX) || !std::isfinite(OffsetY) || !std::isfinite(Width) || !std::isfinite(Height) ||
      Width < 0 || Height < 0)
    RaiseOleError("The picture's place or size is not valid");
  TExcelPicture picture = PictureFromFile(FileName);
  // Only Anchor's top-left cell is kept.
  picture.Col = Anchor.Col1();
  picture.Row = Anchor.Row1();
  picture.OffsetX = std::max(0.0, OffsetX);
  picture.OffsetY = std::max(0.0, OffsetY);
  picture.Width = Width;
  picture.Height = Height;
  FData->Pictures.push_back(std::move(picture));
  return TExcelShape(FData, &FData->Pictures.back());
}

std::unique_ptr<TGraphic> TExcelShape::CopyPicture() const {
  const std::string& bytes = FPicture->Bytes;
  // JPEG bytes load into a TJPEGImage through a memory stream, and any load failure is raised
  // again as an OLE error carrying its message. Other bytes are decoded by QImage into a bitmap.
  if (FPicture->Jpeg) {
    auto jpeg = std::make_unique<TJPEGImage>();
    TMemoryStream stream;
    stream.SetBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    try {
      jpeg->LoadFromStream(&stream);
    } catch (const std::exception& e) {
      RaiseOleError(AnsiString("The picture cannot be copied: ") + e.what());
    }
    return jpeg;
  }
  QImage image = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (image.isNull()) RaiseOleError("The picture cannot be copied");
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(image);
  return bitmap;
}
