// A grid holding every kind of content, saved to a settings file and loaded into a fresh grid.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixValues.h"
#include "platform/classes/StringList.h"
#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {
AnsiString SettingsText(TTabrix& Grid) {
  TStringList lines;
  EXPECT_TRUE(Grid.SaveToIniStrings(&lines));
  return lines.GetText();
}

// The values of row 1 to 3, by absolute column from 1.
std::vector<std::vector<Variant>> Values() {
  return {
      {Variant(WideString(u"two\r\nlines")), Variant(WideString(u"lone\rreturn")), Variant(WideString(u"lone\nfeed")),
       Variant(WideString(u"\t\"quoted\" = 'x'\t")), Variant(WideString(u"Z\u00fcrich \u2013 \u6771\u4eac \U0001F600")),
       Variant(AnsiString("8-bit\r\ntext")), Variant(WideString(u"=A1 is text"))},
      {Variant(42), Variant(0.1 + 0.2), Variant(1.0 / 3), Variant::FromDateTime(45356.5),
       Variant(Currency::FromDouble(12.3456)), Variant(true), Variant(false),
       Variant::FromDateTime((31 * 60 + 57.5) / 86400)},  // a chip time with tenths
      {ErrorValue(kErrorDiv0), ErrorValue(kErrorNA), Variant(static_cast<short>(-7)),
       Variant(static_cast<long long>(1) << 40), Variant(-1.5e-300), Variant(static_cast<unsigned char>(200)),
       Variant(2.5f)},
  };
}

void PutPicture(TTabrix& Grid, int Col, int Row, TGraphic* Graphic) {
  Grid.GetAbsoluteCells(Col, Row)->GetPicture()->SetGraphic(Graphic);
}

void BuildGrid(TTabrix& Grid) {
  Grid.SetColCount(9);
  Grid.SetRowCount(9);
  Grid.SetHint("grid\r\nhint");
  const auto values = Values();
  for (size_t r = 0; r < values.size(); ++r) {
    for (size_t c = 0; c < values[r].size(); ++c)
      Grid.GetAbsoluteCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1)->SetValue(values[r][c]);
  }
  Grid.SetSpreadsheetEnabled(true);
  Grid.GetAbsoluteCells(1, 4)->SetFormula(u"A3*2");
  Grid.GetAbsoluteCells(2, 4)->SetFormula(u"CONCATENATE(\"a\", \"b\")");
  Grid.DoMergeAbsolute(4, 4, 5, 6);
  TTabrixCell* styled = Grid.GetAbsoluteCells(1, 6);
  styled->SetColor(clYellow);
  styled->GetFont()->SetName("Liberation Serif");
  styled->GetFont()->SetSize(14);
  styled->GetFont()->SetStyle(TFontStyles{fsBold, fsItalic});
  styled->GetFont()->SetColor(clRed);
  styled->SetHint("first\nsecond\rthird");
  styled->GetOuterBorder()->SetWidthLeft(3);
  styled->GetOuterBorder()->SetColorLeft(clBlue);
  styled->GetInnerBorder()->SetWidthBottom(2);
  styled->GetInnerBorder()->SetColorBottom(clGreen);
  TTabrixCell* check = Grid.GetAbsoluteCells(2, 6);
  check->SetCheckBox(true);
  check->SetCheckBoxChecked(true);
  check->SetReadOnly(true);
  TTabrixColumn* column = Grid.GetAbsoluteCols(3);
  column->SetColor(clAqua);
  column->GetFont()->SetSize(12);
  column->SetCheckBox(true);
  column->SetFormat(u"0.00");
  Grid.GetAbsoluteRows(6)->SetMaxHeight(40);
  // Pictures of every kind.
  TBitmap bitmap;
  bitmap.SetSize(6, 4);
  bitmap.GetCanvas()->SetPixels(2, 1, clRed);
  PutPicture(Grid, 1, 7, &bitmap);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  PutPicture(Grid, 2, 7, &jpeg);
  TMetafile metafile;
  metafile.SetWidth(30);
  metafile.SetHeight(20);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Rectangle(2, 2, 20, 10);
  }
  PutPicture(Grid, 3, 7, &metafile);
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QByteArray iconBytes;
  QBuffer buffer(&iconBytes);
  EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
  EXPECT_TRUE(image.save(&buffer, "ICO"));
  TStringStream iconStream(AnsiString(iconBytes.constData(), iconBytes.size()));
  TIcon icon;
  icon.LoadFromStream(&iconStream);
  PutPicture(Grid, 4, 7, &icon);
  // A rich-text cell, whose source has line breaks of its own.
  Grid.SetRTFMode(true);
  Grid.GetAbsoluteCells(5, 7)->SetValue(Variant(AnsiString("{\\rtf1\\ansi\r\n{\\b bold}\\par\r\nsecond line}")));
  // Hidden last, with sizes of their own to keep.
  Grid.SetColWidths(8, 90);
  Grid.SetRowHeights(8, 33);
  Grid.HideColumn(8);
  Grid.HideRow(8);
}
}  // namespace

TEST(TabrixIniRoundTrip, EveryKindOfContentComesBackFromAFile) {
  TTabrix source(nullptr);
  BuildGrid(source);
  TScratchFolder folder;
  const std::string file = folder.File("everything.ini");
  ASSERT_TRUE(source.SaveToIniFile(file));
  TTabrix target(nullptr);
  ASSERT_TRUE(target.LoadFromIniFile(file));
  // The text of the loaded grid is the text it was loaded from, but that 8-bit texts come back as
  // wide ones (type 100 becomes 008), as the loader keeps every text.
  AnsiString sourceText = SettingsText(source);
  for (size_t at; (at = sourceText.find("=100")) != AnsiString::npos;) sourceText.replace(at, 4, "=008");
  EXPECT_EQ(SettingsText(target), sourceText);

  const auto values = Values();
  for (size_t r = 0; r < values.size(); ++r) {
    for (size_t c = 0; c < values[r].size(); ++c) {
      const Variant& expected = values[r][c];
      const Variant& loaded = target.ReadAbsoluteCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1)->GetValue();
      SCOPED_TRACE(testing::Message() << "cell " << c + 1 << " " << r + 1);
      ASSERT_EQ(loaded.Type(), expected.Type() == varString ? uint16_t{varOleStr} : expected.Type());
      if (expected.Type() == varError) {
        EXPECT_EQ(loaded.ErrorCode(), expected.ErrorCode());
      } else {
        EXPECT_TRUE(loaded == expected) << WideToAnsi(VarToWideStr(loaded));
      }
    }
  }
  EXPECT_EQ(target.GetHint(), "grid\r\nhint");
  EXPECT_TRUE(target.GetSpreadsheetEnabled());
  EXPECT_EQ(target.ReadAbsoluteCell(1, 4)->GetFormula(), u"A3*2");
  EXPECT_TRUE(target.ReadAbsoluteCell(1, 4)->GetValue() == source.ReadAbsoluteCell(1, 4)->GetValue());
  EXPECT_EQ(target.ReadAbsoluteCell(2, 4)->GetValue().AsWideString(), u"ab");
  EXPECT_EQ(target.ReadAbsoluteCell(4, 4)->GetAddCols(), 2);
  EXPECT_EQ(target.ReadAbsoluteCell(4, 4)->GetAddRows(), 1);
  TTabrixCell* styled = target.ReadAbsoluteCell(1, 6);
  EXPECT_EQ(styled->GetColor(), clYellow);
  EXPECT_EQ(styled->CalcFont()->GetName(), "Liberation Serif");
  EXPECT_EQ(styled->CalcFont()->GetSize(), 14);
  EXPECT_EQ(styled->CalcFont()->GetStyle(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(styled->CalcFont()->GetColor(), clRed);
  EXPECT_EQ(styled->GetHint(), "first\nsecond\rthird");
  EXPECT_EQ(styled->ReadFOuterBorder()->GetWidthLeft(), 3);
  EXPECT_EQ(styled->ReadFOuterBorder()->GetColorLeft(), clBlue);
  EXPECT_EQ(styled->ReadFInnerBorder()->GetWidthBottom(), 2);
  EXPECT_EQ(styled->ReadFInnerBorder()->GetColorBottom(), clGreen);
  TTabrixCell* check = target.ReadAbsoluteCell(2, 6);
  EXPECT_TRUE(check->GetCheckBox());
  EXPECT_TRUE(check->GetCheckBoxChecked());
  EXPECT_TRUE(check->GetReadOnly());
  TTabrixColumn* column = target.ReadAbsoluteColumn(3);
  EXPECT_EQ(column->GetColor(), clAqua);
  EXPECT_EQ(column->CalcFont()->GetSize(), 12);
  EXPECT_TRUE(column->GetCheckBox());
  EXPECT_EQ(column->GetFormat(), u"0.00");
  EXPECT_EQ(target.ReadAbsoluteRow(6)->GetMaxHeight(), 40);
  auto* bitmap = dynamic_cast<TBitmap*>(target.ReadAbsoluteCell(1, 7)->GetGraphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetCanvas()->GetPixels(2, 1), clRed);
  EXPECT_EQ(dynamic_cast<TJPEGImage*>(target.ReadAbsoluteCell(2, 7)->GetGraphic())->GetWidth(), 6);
  EXPECT_EQ(dynamic_cast<TMetafile*>(target.ReadAbsoluteCell(3, 7)->GetGraphic())->GetWidth(), 30);
  EXPECT_EQ(dynamic_cast<TIcon*>(target.ReadAbsoluteCell(4, 7)->GetGraphic())->GetWidth(), 16);
  EXPECT_TRUE(target.GetRTFMode());
  EXPECT_EQ(target.ReadAbsoluteCell(5, 7)->GetPlainText(), u"bold\r\nsecond line");
  EXPECT_EQ(target.GetColCount(), 8);
  EXPECT_EQ(target.GetRowCount(), 8);
  EXPECT_FALSE(target.ReadAbsoluteColumn(8)->GetVisible());
  EXPECT_FALSE(target.ReadAbsoluteRow(8)->GetVisible());
  EXPECT_EQ(target.ReadAbsoluteColumn(8)->GetKeptWidth(), 90);
  EXPECT_EQ(target.ReadAbsoluteRow(8)->GetKeptHeight(), 33);
}
