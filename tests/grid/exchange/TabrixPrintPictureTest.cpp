#include <gtest/gtest.h>

#include <QImage>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Paper and screen draw a cell's picture alike: placed at its size times the print scale, or
// stretched over the cell.
TEST(TabrixPrintPicture, PicturesArePrintedScaledOrStretched) {
  TTabrix grid(nullptr);
  TBitmap red;
  red.SetSize(20, 10);
  red.GetCanvas()->GetBrush()->SetColor(clRed);
  red.GetCanvas()->FillRect(TRect{0, 0, 20, 10});
  TTabrixCell* cell = grid.GetCells(1, 1);
  cell->SetGraphic(&red);
  cell->SetGraphicAlignment(taRightJustify);
  TBitmap paper;
  paper.SetSize(200, 200);
  auto print = [&] {
    paper.GetCanvas()->GetBrush()->SetColor(clWhite);
    paper.GetCanvas()->FillRect(TRect{0, 0, 200, 200});
    grid.PrintText(paper.GetCanvas(), TRect{20, 20, 180, 120}, cell, 2, 2, clWhite);
    return paper.GetImage().copy();
  };
  QImage page = print();
  // 40 by 20 at the right edge, at the top.
  EXPECT_EQ(QColor(page.pixel(141, 21)), QColor(Qt::red));
  EXPECT_EQ(QColor(page.pixel(179, 39)), QColor(Qt::red));
  EXPECT_EQ(QColor(page.pixel(138, 21)), QColor(Qt::white));
  EXPECT_EQ(QColor(page.pixel(179, 41)), QColor(Qt::white));
  grid.SetOptions(grid.GetOptions().Include(tbxoStretchImages));
  page = print();
  EXPECT_EQ(QColor(page.pixel(21, 21)), QColor(Qt::red));
  EXPECT_EQ(QColor(page.pixel(178, 118)), QColor(Qt::red));
  EXPECT_EQ(QColor(page.pixel(100, 125)), QColor(Qt::white));
}

}  // namespace
