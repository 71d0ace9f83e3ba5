#pragma once
// The pictures floating over a worksheet, as "Shapes" and "Shapes.Item(i)" answer them.
#include <memory>

#include "platform/office/ExcelRange.h"
#include "platform/office/ExcelSheet.h"

class TGraphic;

class TExcelShape {
 public:
  TExcelShape(const TExcelSheetData* AData, const TExcelPicture* APicture) : FData(AData), FPicture(APicture) {}
  // Where the picture's anchor cell lies now, plus the picture's offset into it.
  double GetLeft() const { return FData->ColumnLeft(FPicture->Col) + FPicture->OffsetX; }
  double GetTop() const { return FData->RowTop(FPicture->Row) + FPicture->OffsetY; }
  // The cell the picture is anchored at (the server's TopLeftCell), from 1; it keeps it while
  // columns and rows before it hide.
  int TopLeftColumn() const { return FPicture->Col; }
  int TopLeftRow() const { return FPicture->Row; }
  double GetWidth() const { return FPicture->Width; }
  double GetHeight() const { return FPicture->Height; }
  // The picture as the bytes of a PNG or JPEG file (what a copy of the picture hands over).
  const std::string& PictureBytes() const { return FPicture->Bytes; }
  bool IsJpeg() const { return FPicture->Jpeg; }
  // The picture as a graphic of its own (a JPEG image or a bitmap), which the caller owns; bytes
  // that hold no picture raise EOleError.
  std::unique_ptr<TGraphic> CopyPicture() const;

 private:
  const TExcelSheetData* FData;
  const TExcelPicture* FPicture;
};

class TExcelShapes {
 public:
  explicit TExcelShapes(TExcelSheetData* AData) : FData(AData) {}
  int Count() const { return static_cast<int>(FData->Pictures.size()); }
  // 1-based; an index out of range raises EOleError.
  TExcelShape Item(int Index) const;
  // Places the picture file, Width x Height points, anchored at the top-left cell of Anchor and
  // OffsetX, OffsetY points right of and below that cell's corner (less than 0 counts as 0). The
  // cell says where the picture belongs also where a point cannot: a hidden column starts where
  // the next one does.
  // Only embedded pictures exist here: LinkToFile and SaveWithDocument are accepted and ignored.
  // A file that is missing or holds no picture raises EOleError.
  TExcelShape AddPicture(const AnsiString& FileName, const Variant& LinkToFile, const Variant& SaveWithDocument,
                         const TExcelRange& Anchor, double OffsetX, double OffsetY, double Width, double Height);

 private:
  TExcelSheetData* FData;
};
