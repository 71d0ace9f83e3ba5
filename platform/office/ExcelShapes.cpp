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
  return Bytes.size() >= Length && Bytes.compare(0, Length, Magic, Length) == 0;
}

// Workbook files embed PNG and JPEG pictures; any other picture file becomes PNG.
TExcelPicture PictureFromFile(const AnsiString& FileName) {
  std::ifstream File(FileName, std::ios::binary);
  std::ostringstream Content;
  Content << File.rdbuf();
  if (!File) RaiseOleError("The picture file '" + FileName + "' cannot be read");
  TExcelPicture Picture;
  Picture.Bytes = Content.str();
  QByteArray Data(Picture.Bytes.data(), static_cast<qsizetype>(Picture.Bytes.size()));
  QImage Image = QImage::fromData(Data);
  if (Image.isNull()) RaiseOleError("The file '" + FileName + "' holds no picture");
  Picture.PixelWidth = Image.width();
  Picture.PixelHeight = Image.height();
  Picture.Jpeg = StartsWith(Picture.Bytes, "\xFF\xD8\xFF", 3);
  if (!Picture.Jpeg && !StartsWith(Picture.Bytes, "\x89PNG", 4)) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    Picture.Bytes.assign(Png.constData(), static_cast<size_t>(Png.size()));
  }
  return Picture;
}
}  // namespace

TExcelShape TExcelShapes::Item(int Index) const {
  if (Index < 1 || Index > Count()) RaiseOleError("The shape index " + std::to_string(Index) + " is out of range");
  return TExcelShape(FData, &FData->Pictures[Index - 1]);
}

TExcelShape TExcelShapes::AddPicture(const AnsiString& FileName, const Variant&, const Variant&, double Left,
                                     double Top, double Width, double Height) {
  if (!std::isfinite(Left) || !std::isfinite(Top) || !std::isfinite(Width) || !std::isfinite(Height) || Width < 0 ||
      Height < 0)
    RaiseOleError("The picture's place or size is not valid");
  TExcelPicture Picture = PictureFromFile(FileName);
  FData->CellAtPoint(std::max(0.0, Left), std::max(0.0, Top), Picture.Col, Picture.Row, Picture.OffsetX,
                     Picture.OffsetY);
  Picture.Width = Width;
  Picture.Height = Height;
  FData->Pictures.push_back(std::move(Picture));
  return TExcelShape(FData, &FData->Pictures.back());
}

std::unique_ptr<TGraphic> TExcelShape::CopyPicture() const {
  const std::string& Bytes = FPicture->Bytes;
  if (FPicture->Jpeg) {
    auto Jpeg = std::make_unique<TJPEGImage>();
    TMemoryStream Stream;
    Stream.SetBytes(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
    try {
      Jpeg->LoadFromStream(&Stream);
    } catch (const std::exception& E) {
      RaiseOleError(AnsiString("The picture cannot be copied: ") + E.what());
    }
    return Jpeg;
  }
  QImage Image = QImage::fromData(QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
  if (Image.isNull()) RaiseOleError("The picture cannot be copied");
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetImage(Image);
  return Bitmap;
}
