/*
 * Renders a shown 500 by 300 grid to an image and checks single pixels to confirm where cell
 * pictures are drawn and how they stretch. It also checks how pictures and inner borders grow
 * column widths and row heights. Helpers build a solid bitmap and an icon with a transparent
 * surround, and read a pixel as a TColor so it can be compared with grid colours.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <memory>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/classes/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// Fills the whole bitmap with one colour, so any pixel inside its bounds reads that colour.
std::unique_ptr<TBitmap> SolidBitmap(int Width, int Height, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(Width, Height);
  bitmap->GetCanvas()->GetBrush()->SetColor(Color);
  bitmap->GetCanvas()->FillRect(TRect{0, 0, Width, Height});
  return bitmap;
}

// An 8 by 8 icon: a red square of 4 in the middle, the rest transparent.
std::unique_ptr<TIcon> RedDotIcon() {
  // Encodes the image with Qt's ICO writer and loads those bytes into TIcon, so the icon carries
  // real alpha rather than a painted background.
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void.
  EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
  EXPECT_TRUE(image.save(&buffer, "ICO"));
  TMemoryStream stream;
  stream.SetBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto icon = std::make_unique<TIcon>();
  icon->LoadFromStream(&stream);
  return icon;
}

// Drops the alpha channel so the result compares directly with TColor constants.
TColor PixelAt(const QImage& Image, int X, int Y) {
  const QRgb rgb = Image.pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

class PictureGrid : public ::testing::Test {
 protected:
  // Each test starts from a grid of fixed size made visible, so CellRect and the rendered image
  // agree.
  void SetUp() override {
    Grid.SetBounds(0, 0, 500, 300);
    Grid.GetHandle()->show();
  }
  QImage Screen() { return RenderClient(Grid); }
  TTabrix Grid{nullptr};
};

TEST_F(PictureGrid, CellsShowTheirPicturesWhereTheyAreAligned) {
  auto red = SolidBitmap(20, 10, clRed);
  Grid.GetCells(1, 2)->SetGraphic(red.get());
  const TRect cell = Grid.CellRect(1, 2);
  QImage screen = Screen();
  // By default the 20 by 10 picture sits at the cell's top left: (2,2) and (19,9) fall inside it,
  // and (25,2), beyond its width, shows the white cell.
  EXPECT_EQ(PixelAt(screen, cell.Left + 2, cell.Top + 2), clRed);
  EXPECT_EQ(PixelAt(screen, cell.Left + 19, cell.Top + 9), clRed);
  EXPECT_EQ(PixelAt(screen, cell.Left + 25, cell.Top + 2), clWhite);
  // Right-aligned and at the bottom.
  Grid.GetCells(1, 2)->SetGraphicAlignment(taRightJustify);
  Grid.GetCells(1, 2)->SetGraphicLayout(tlBottom);
  const TRect moved = Grid.CellRect(1, 2);
  screen = Screen();
  // After right and bottom alignment, the bottom-right corner is red and the top-left corner
  // white.
  EXPECT_EQ(PixelAt(screen, moved.Right - 2, moved.Bottom - 2), clRed);
  EXPECT_EQ(PixelAt(screen, moved.Left + 2, moved.Top + 2), clWhite);
  // Stretched over the whole cell.
  Grid.SetOptions(Grid.GetOptions().Include(tbxoStretchImages));
  const TRect stretched = Grid.CellRect(1, 2);
  screen = Screen();
  EXPECT_EQ(PixelAt(screen, stretched.Left + 1, stretched.Top + 1), clRed);
  EXPECT_EQ(PixelAt(screen, stretched.Right - 1, stretched.Bottom - 1), clRed);
  // Stretched, the picture covers the cell up to Right - 1; column Right is the grid line.
  EXPECT_EQ(PixelAt(screen, stretched.Right, stretched.Bottom - 1), ColorToRGB(Grid.GetGridLineColor()));
}

TEST_F(PictureGrid, AStretchedIconKeepsItsTransparentParts) {
  auto icon = RedDotIcon();
  Grid.SetOptions(Grid.GetOptions().Include(tbxoStretchImages));
  // A width of 81 leaves an 80-pixel cell after the 1-pixel grid line, so the 8 by 8 icon scales
  // ten times: its red block at 2..5 covers 20..59, so offset 40 is red while offsets 5 and 75
  // fall on transparent parts showing the white cell.
  Grid.SetColWidths(2, 81);
  Grid.SetRowHeights(2, 81);
  Grid.GetCells(2, 2)->SetGraphic(icon.get());
  const TRect cell = Grid.CellRect(2, 2);
  ASSERT_EQ(cell.Width(), 80);
  const QImage screen = Screen();
  EXPECT_EQ(PixelAt(screen, cell.Left + 40, cell.Top + 40), clRed);
  EXPECT_EQ(PixelAt(screen, cell.Left + 5, cell.Top + 5), clWhite);
  EXPECT_EQ(PixelAt(screen, cell.Right - 5, cell.Bottom - 5), clWhite);
}

TEST_F(PictureGrid, APictureWiderThanItsColumnWidensItAndTheRowFitsIt) {
  auto blue = SolidBitmap(100, 40, clBlue);
  TTabrixCell* cell = Grid.GetCells(2, 1);
  cell->SetGraphic(blue.get());
  // The picture and the column's grid line: 100 + 1.
  EXPECT_EQ(Grid.GetColWidths(2), 101);
  // Row height is the picture's 40 plus the grid line.
  EXPECT_EQ(Grid.GetRowHeights(1), 41);
  const TRect r = Grid.CellRect(2, 1);
  const QImage screen = Screen();
  EXPECT_EQ(PixelAt(screen, r.Left + 99, r.Top + 39), clBlue);
  EXPECT_EQ(PixelAt(screen, r.Left + 100, r.Top + 20), ColorToRGB(Grid.GetGridLineColor()));
  // The picture goes: the row returns to its default height.
  cell->SetGraphic(nullptr);
  EXPECT_EQ(cell->ReadFPicture(), nullptr);
  // 17 is the default row height that the row returns to.
  EXPECT_EQ(Grid.GetRowHeights(1), 17);
  EXPECT_EQ(PixelAt(Screen(), r.Left + 10, r.Top + 5), clWhite);
  // Inner borders take room beside the picture too.
  TTabrixCell* bordered = Grid.GetCells(3, 1);
  // A 3-pixel inner border on both sides adds 6: 100 + 6 + 1 = 107.
  bordered->GetInnerBorder()->SetWidth(3);
  TPicture picture;
  picture.SetGraphic(blue.get());
  bordered->SetPicture(&picture);
  EXPECT_EQ(Grid.GetColWidths(3), 107);
  // A wider border afterwards widens the column again.
  bordered->GetInnerBorder()->SetWidthLeft(5);
  // Left 5 and right 3: 100 + 8 + 1 = 109.
  EXPECT_EQ(Grid.GetColWidths(3), 109);
  ASSERT_NE(bordered->GetGraphic(), nullptr);
  // The cell holds its own graphic object, not the bitmap passed in through the picture.
  EXPECT_NE(bordered->GetGraphic(), blue.get());
  // Stretched pictures fit whatever room there is.
  Grid.SetOptions(Grid.GetOptions().Include(tbxoStretchImages));
  Grid.GetCells(4, 1)->SetGraphic(blue.get());
  // A stretched picture does not widen the column, which stays at 64.
  EXPECT_EQ(Grid.GetColWidths(4), 64);
}

TEST_F(PictureGrid, RowsFitTextAndPictureSideBySideOrStacked) {
  TTabrixCell* cell = Grid.GetCells(1, 1);
  cell->SetValue(Variant(WideString(u"abc")));
  // Row height with text only, grid line included.
  const int textOnly = Grid.GetRowHeights(1);
  auto tall = SolidBitmap(10, 30, clGreen);
  // The 30-pixel bitmap is taller than the text, so beside the text it decides the height: 30 + 1
  // = 31.
  cell->SetGraphic(tall.get());
  // Beside the text: the taller of the two, with the grid line.
  EXPECT_EQ(Grid.GetRowHeights(1), 31);
  // Text above the picture: both heights.
  cell->SetGraphicLayout(tlBottom);
  EXPECT_EQ(Grid.GetRowHeights(1), textOnly + 30);
  // Stretched pictures take no room of their own.
  Grid.SetOptions(Grid.GetOptions().Include(tbxoStretchImages));
  EXPECT_EQ(cell->CalcHeight(&Grid), textOnly);
}

}  // namespace
