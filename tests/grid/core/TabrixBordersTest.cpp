/*
 * Tests inner and outer cell borders of TTabrix, covering borders set side by side and borders set
 * over a range. Single-cell tests cover sides and corners stored apart or in common, effective
 * colours falling back to grid line colours, repaint regions, copying, freeing, height, scaling,
 * painted pixels and the in-place editor's position. Range tests call BorderAll, BorderAround,
 * BorderInside*, UnBorderAll and the Edge* methods over a TGridRect. They check rejected
 * rectangles, joints filled with grid line widths, and facing neighbour borders narrowed. The
 * helpers turn TRect into QRect and image pixels into TColor for comparison with Qt regions and
 * rendered images.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/graphics/Colors.h"
#include "tests/grid/core/EditorFixture.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// QRect is built from origin, width and height, so the TRect's Width and Height are passed rather
// than its right and bottom.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// The channels are reassembled with RGB so the result compares directly with ColorToRGB values.
TColor PixelAt(const QImage& Image, int X, int Y) {
  const QRgb rgb = Image.pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The using-declaration in the public section lets the tests call ChangeScale on the grid
// directly.
class TScalableGrid : public TTabrix {
 public:
  TScalableGrid() : TTabrix(nullptr) {}
  using TTabrix::ChangeScale;
};

TEST(TabrixCellBorder, CommonColourAndWidthAndWhatIsStored) {
  TTabrix grid(nullptr);
  TTabrixCellInnerBorder* border = grid.GetCells(2, 2)->GetInnerBorder();
  // A fresh inner border has no common colour and width 0. A second GetInnerBorder call is
  // expected to return the same object.
  EXPECT_EQ(border->GetColor(), kBorderColorNotSet);
  EXPECT_EQ(border->GetWidth(), 0);
  EXPECT_EQ(grid.GetCells(2, 2)->GetInnerBorder(), border);  // made once

  // A common colour fills every side and corner, so none counts as stored on its own. Once the
  // top-left corner differs, the common colour reads as not set and each side and corner counts as
  // stored.
  border->SetColor(clRed);
  EXPECT_EQ(border->GetColor(), clRed);
  EXPECT_FALSE(border->IsColorTopLeftStored());
  border->SetColorTopLeft(clBlue);
  EXPECT_EQ(border->GetColor(), kBorderColorNotSet);
  EXPECT_TRUE(border->IsColorLeftStored());
  EXPECT_TRUE(border->IsColorTopLeftStored());
  EXPECT_TRUE(border->IsColorBottomRightStored());

  border->SetWidthLeft(1);
  border->SetWidthTop(1);
  border->SetWidthRight(2);
  border->SetWidthBottom(1);
  // With unequal sides (right is 2) the common width reads 0. SetWidth(3) makes all sides equal,
  // and the right side is then no longer stored apart.
  EXPECT_EQ(border->GetWidth(), 0);
  EXPECT_TRUE(border->IsWidthRightStored());
  border->SetWidth(3);
  EXPECT_EQ(border->GetWidth(), 3);
  EXPECT_EQ(border->GetWidthRight(), 3);
  EXPECT_FALSE(border->IsWidthRightStored());
}

TEST(TabrixCellBorder, ColoursNotSetShowTheGridLines) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetFixedGridLineColor(clMaroon);
  TTabrixCellOuterBorder* first = grid.GetCells(0, 0)->GetOuterBorder();
  // Nothing lies left of or above the first column and row but the fixed line colour.
  EXPECT_EQ(first->EffectiveColorLeft(), clMaroon);
  EXPECT_EQ(first->EffectiveColorTopLeft(), clMaroon);
  EXPECT_EQ(first->EffectiveColorTop(), clMaroon);
  EXPECT_EQ(first->EffectiveColorRight(), grid.GetGridLineColor());

  // Column 1's own line colour is the one that column 2's unset left side and bottom-left corner
  // are expected to show.
  grid.GetCols(1)->SetGridLineColor(clGreen);
  TTabrixCellInnerBorder* inner = grid.GetCells(2, 2)->GetInnerBorder();
  // The line left of column 2 is column 1's; asking does not make the neighbour's cell.
  const int cells = grid.GetUsedCells()->GetCount();
  EXPECT_EQ(inner->EffectiveColorLeft(), clGreen);
  EXPECT_EQ(inner->EffectiveColorBottomLeft(), clGreen);
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), cells);
  EXPECT_EQ(inner->EffectiveColorRight(), grid.GetGridLineColor());
  // Only the left side changes; the top-left corner still falls back to column 1's line colour.
  inner->SetColorLeft(clBlue);
  EXPECT_EQ(inner->EffectiveColorLeft(), clBlue);
  EXPECT_EQ(inner->EffectiveColorTopLeft(), clGreen);
}

TEST(TabrixCellBorder, RepaintsOnlyWhatShows) {
  TTabrix grid(nullptr);
  // The probe returns the region invalidated by the action it wraps.
  TRepaintProbe probe(grid);
  TTabrixCell* cell = grid.GetCells(2, 2);
  TTabrixCellInnerBorder* inner = cell->GetInnerBorder();
  // Colour changes on a side of width 0 are expected to repaint nothing; once the side is 2 wide,
  // the same change repaints the cell.
  EXPECT_TRUE(probe.After([&] { inner->SetColorLeft(clRed); }).isEmpty());
  EXPECT_TRUE(probe.After([&] { inner->SetColorTopLeft(clRed); }).isEmpty());
  EXPECT_TRUE(probe.After([&] { inner->SetWidthLeft(2); }).contains(ToQRect(grid.CellRect(2, 2))));
  EXPECT_TRUE(probe.After([&] { inner->SetColorLeft(clBlue); }).contains(ToQRect(grid.CellRect(2, 2))));
  // The corner shows only where both of its sides do.
  EXPECT_TRUE(probe.After([&] { inner->SetColorTopLeft(clBlue); }).isEmpty());

  // An outer border reaches into the neighbours.
  TTabrixCellInnerBorder* outer = cell->GetOuterBorder();  // reached through the inner type
  // The region is expected to cover the cell and its diagonal neighbours (3, 3) and (1, 1), but
  // not a point inside (4, 4).
  const QRegion around = probe.After([&] { outer->SetWidthRight(2); });
  EXPECT_TRUE(around.contains(ToQRect(grid.CellRect(2, 2))));
  EXPECT_TRUE(around.contains(ToQRect(grid.CellRect(3, 3))));
  EXPECT_TRUE(around.contains(ToQRect(grid.CellRect(1, 1))));
  EXPECT_FALSE(around.contains(QPoint(grid.CellRect(4, 4).Left + 3, grid.CellRect(4, 4).Top + 3)));
  // In the last row the whole grid repaints.
  TTabrixCellOuterBorder* last = grid.GetCells(2, grid.GetRowCount() - 1)->GetOuterBorder();
  const QRegion whole = probe.After([&] { last->SetWidthRight(1); });
  EXPECT_TRUE(whole.contains(ToQRect(grid.CellRect(4, 1))));
}

TEST(TabrixCellBorder, CellsCopyFreeAndMeasureTheirBorders) {
  TTabrix grid(nullptr);
  TTabrixCell* source = grid.GetCells(1, 1);
  source->GetInnerBorder()->SetWidth(2);
  source->GetInnerBorder()->SetColorTop(clRed);
  TTabrixCell* target = grid.GetCells(2, 2);
  target->GetOuterBorder()->SetWidth(1);
  // Assign is expected to give the target its own copy of the inner border, pointing back at the
  // target. The target's outer border is dropped because the source has none.
  target->Assign(source);
  ASSERT_NE(target->ReadFInnerBorder(), nullptr);
  EXPECT_NE(target->ReadFInnerBorder(), source->ReadFInnerBorder());
  EXPECT_EQ(target->ReadFInnerBorder()->GetWidthBottom(), 2);
  EXPECT_EQ(target->ReadFInnerBorder()->GetColorTop(), clRed);
  EXPECT_EQ(target->ReadFInnerBorder()->GetCell(), target);
  EXPECT_EQ(target->ReadFOuterBorder(), nullptr);

  // Freeing the last border leaves nothing in the record.
  TTabrixCell* bare = grid.GetCells(3, 3);
  bare->GetOuterBorder();
  EXPECT_NE(bare->GetProperties(), nullptr);
  // The outer border was the cell's only setting, so freeing it is expected to leave no properties
  // record.
  bare->FreeOuterBorder();
  EXPECT_EQ(bare->GetProperties(), nullptr);
  bare->GetOuterBorder()->SetWidth(4);
  // Cleanup is expected to remove the outer border even after a width was set on it.
  bare->Cleanup();
  EXPECT_EQ(bare->ReadFOuterBorder(), nullptr);

  // An inner border takes room from the content: taller by its top and bottom widths.
  TTabrixCell* text = grid.GetCells(1, 3);
  text->SetValue(Variant(u"x"));
  const int plain = text->CalcHeight(&grid);
  text->GetInnerBorder()->SetWidthTop(3);
  text->GetInnerBorder()->SetWidthBottom(4);
  // The cell grows by the top and bottom widths: 3 + 4 = 7.
  EXPECT_EQ(text->CalcHeight(&grid), plain + 7);
}

TEST(TabrixCellBorder, ScalingKeepsWidthsWithinAByte) {
  TScalableGrid grid;
  TTabrixCellOuterBorder* outer = grid.GetCells(1, 1)->GetOuterBorder();
  outer->SetWidthLeft(200);
  outer->SetWidthTop(3);
  TTabrixCellInnerBorder* inner = grid.GetCells(2, 1)->GetInnerBorder();
  inner->SetWidthBottom(5);
  // Doubling is expected to cap the 200 side at 255 and give 6 and 10; a quarter of 10 then gives
  // 3.
  grid.ChangeScale(2, 1);
  EXPECT_EQ(outer->GetWidthLeft(), 255);
  EXPECT_EQ(outer->GetWidthTop(), 6);
  EXPECT_EQ(inner->GetWidthBottom(), 10);
  grid.ChangeScale(1, 4);
  EXPECT_EQ(inner->GetWidthBottom(), 3);  // 2.5 rounds away from zero
}

TEST(TabrixBorderPaint, InnerAndOuterBordersAreDrawn) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(2, 2);
  TTabrixCellInnerBorder* inner = cell->GetInnerBorder();
  // A 3-wide inner border is expected to paint pixels Left to Left+2 red, with the cell colour
  // from Left+3.
  inner->SetWidth(3);
  inner->SetColorLeft(clRed);
  TTabrixCellOuterBorder* outer = grid.GetCells(2, 3)->GetOuterBorder();
  outer->SetColor(clBlue);
  outer->SetWidth(2);
  const QImage image = RenderClient(grid);

  const TRect r = grid.CellRect(2, 2);
  const int midY = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(PixelAt(image, r.Left, midY), ColorToRGB(clRed));
  EXPECT_EQ(PixelAt(image, r.Left + 2, midY), ColorToRGB(clRed));
  EXPECT_EQ(PixelAt(image, r.Left + 3, midY), ColorToRGB(grid.GetColor()));
  // Sides without a colour show the grid-line colour.
  EXPECT_EQ(PixelAt(image, r.Right - 1, midY), ColorToRGB(grid.GetGridLineColor()));
  EXPECT_EQ(PixelAt(image, (r.Left + r.Right) / 2, r.Top + 1), ColorToRGB(grid.GetGridLineColor()));

  // The outer border lies over the grid lines and reaches into the neighbours on every side,
  // whichever cell paints it.
  const TRect o = grid.CellRect(2, 3);
  const int midX = (o.Left + o.Right) / 2;
  const int oMidY = (o.Top + o.Bottom) / 2;
  // The 2-wide outer border of (2, 3) is expected to show one pixel past the right, bottom and
  // left edges and two above the top, including the corners, while the cell's middle keeps the
  // grid colour.
  EXPECT_EQ(PixelAt(image, o.Right + 1, oMidY), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, midX, o.Bottom + 1), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, o.Left - 1, oMidY), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, midX, o.Top - 2), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, o.Right + 1, o.Bottom + 1), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, o.Left - 2, o.Top - 2), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(image, midX, oMidY), ColorToRGB(grid.GetColor()));
}

TEST(TabrixCellBorder, TheEditorKeepsAnInnerBorderVisibleWhenTold) {
  TFocusedGrid f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->GetInnerBorder()->SetWidthLeft(3);
  cell->GetInnerBorder()->SetWidthBottom(2);
  f.Grid.FocusCell(1, 1);
  const TRect r = f.Grid.CellRect(1, 1);
  const TPoint offset = f.Grid.ClientAreaOffset();
  f.Grid.SetEditorMode(true);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  // With eoPreserveInnerBorders set, the editor is expected to start 3 pixels right of the cell,
  // lose 3 pixels of width and 2 of height to the borders.
  EXPECT_EQ(editor->GetLeft(), r.Left + offset.X + 3);
  EXPECT_EQ(editor->GetWidth(), r.Width() - 3);
  EXPECT_EQ(editor->GetHeight(), r.Height() - 2);
  f.Grid.SetEditorMode(false);

  f.Grid.SetEditorOptions(f.Grid.GetEditorOptions() - TTabrixEditorOptions{eoPreserveInnerBorders});
  f.Grid.SetEditorMode(true);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  // Without the option, the editor is expected to cover the whole cell.
  EXPECT_EQ(editor->GetLeft(), r.Left + offset.X);
  EXPECT_EQ(editor->GetWidth(), r.Width());
  f.Grid.SetEditorMode(false);
}

TEST(TabrixBorderRange, BadRectanglesChangeNothing) {
  TTabrix grid(nullptr);
  // Rectangles with Left past Right, Top past Bottom, a negative coordinate, or reaching ColCount
  // or RowCount are expected to be rejected.
  EXPECT_FALSE(grid.BorderAll(TGridRect{3, 1, 2, 2}, clRed, 1));
  EXPECT_FALSE(grid.BorderAll(TGridRect{1, 2, 2, 1}, clRed, 1));
  EXPECT_FALSE(grid.BorderAll(TGridRect{-1, 1, 2, 2}, clRed, 1));
  EXPECT_FALSE(grid.EdgeLeft(TGridRect{1, 1, grid.GetColCount(), 2}, clRed, 1, true, true));
  EXPECT_FALSE(grid.EdgeTop(TGridRect{1, 1, 2, grid.GetRowCount()}, clRed, 1, true, true));
  grid.SetSpreadsheetHeaders(true);
  // With spreadsheet headers, rectangles touching row 0 or column 0 are expected to be rejected.
  EXPECT_FALSE(grid.BorderAround(TGridRect{0, 1, 2, 2}, clRed, 1));
  EXPECT_FALSE(grid.BorderInside(TGridRect{1, 0, 2, 2}, clRed, 1));
  EXPECT_FALSE(grid.UnBorderAll(TGridRect{1, 0, 2, 2}));
  // No row pair, no column pair: nothing to draw between.
  EXPECT_FALSE(grid.BorderInsideHorizontal(TGridRect{1, 2, 3, 2}, clRed, 1));
  EXPECT_FALSE(grid.BorderInside(TGridRect{2, 2, 2, 2}, clRed, 1));
  // None of the rejected calls is expected to create a cell.
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 0);
  EXPECT_FALSE(grid.UnBorderAll(TGridRect{1, 1, 3, 3}));
}

TEST(TabrixBorderRange, AllAroundAndRemoval) {
  TTabrix grid(nullptr);
  // Even at width 0, each of the four cells is expected to get an outer border with red as its
  // common colour; UnBorderAll then removes them.
  EXPECT_TRUE(grid.BorderAll(TGridRect{1, 1, 2, 2}, clRed, 0));
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 2; ++r) {
      ASSERT_NE(grid.ReadCell(c, r), nullptr);
      EXPECT_NE(grid.ReadCell(c, r)->ReadFOuterBorder(), nullptr);
      EXPECT_EQ(grid.ReadCell(c, r)->ReadFOuterBorder()->GetColor(), clRed);
    }
  }
  EXPECT_TRUE(grid.UnBorderAll(TGridRect{1, 1, 2, 2}));
  EXPECT_EQ(grid.ReadCell(2, 2)->ReadFOuterBorder(), nullptr);

  // One cell bordered around is expected to get width 2 and blue on every side and corner in
  // common.
  EXPECT_TRUE(grid.BorderAround(TGridRect{3, 3, 3, 3}, clBlue, 2));
  const TTabrixCellOuterBorder* single = grid.ReadCell(3, 3)->ReadFOuterBorder();
  EXPECT_EQ(single->GetWidth(), 2);
  EXPECT_EQ(single->GetColor(), clBlue);  // sides and all four corners
}

TEST(TabrixBorderRange, LinesBetweenRowsFillJointsAndNarrowNeighbours) {
  TTabrix grid(nullptr);
  // A neighbour below already has a thick top on the grid line the new line takes.
  grid.GetCells(1, 2)->GetOuterBorder()->SetWidthTop(3);
  EXPECT_TRUE(grid.BorderInsideHorizontal(TGridRect{1, 1, 2, 2}, clRed, 2));
  const TTabrixCellOuterBorder* left = grid.ReadCell(1, 1)->ReadFOuterBorder();
  // The upper cells are expected to carry the new 2-wide red line as their bottom, with the
  // bottom-right corner joined in red.
  EXPECT_EQ(left->GetWidthBottom(), 2);
  EXPECT_EQ(left->GetColorBottom(), clRed);
  EXPECT_EQ(left->GetColorBottomRight(), clRed);
  // The joint with the next column takes the grid line's width.
  EXPECT_EQ(left->GetWidthRight(), grid.ColumnGridLineWidth(1));
  const TTabrixCellOuterBorder* right = grid.ReadCell(2, 1)->ReadFOuterBorder();
  EXPECT_EQ(right->GetWidthBottom(), 2);
  EXPECT_EQ(right->GetWidthRight(), 0);                                  // the last column has no joint
  EXPECT_EQ(grid.ReadCell(1, 2)->ReadFOuterBorder()->GetWidthTop(), 0);  // 1 - 2, not below 0

  // Between columns, a thick grid line leaves the rest of the joint to the cell below.
  grid.GetRows(3)->SetGridLineWidth(4);
  grid.GetCells(3, 3)->GetOuterBorder()->SetWidthBottom(1);
  EXPECT_TRUE(grid.BorderInsideVertical(TGridRect{3, 3, 4, 4}, clGreen, 1));
  const TTabrixCellOuterBorder* joint = grid.ReadCell(3, 3)->ReadFOuterBorder();
  // Row 3's grid line is 4 wide. Cell (3, 3) is expected to take 1 of it as its bottom, and the
  // cell below the rest as its top: 4 - 1 = 3.
  EXPECT_EQ(joint->GetWidthRight(), 1);
  EXPECT_EQ(joint->GetWidthBottom(), 1);
  EXPECT_EQ(joint->GetColorBottomRight(), clGreen);
  const TTabrixCellOuterBorder* below = grid.ReadCell(3, 4)->ReadFOuterBorder();
  EXPECT_EQ(below->GetWidthTop(), 3);
  EXPECT_EQ(below->GetColorTopRight(), clGreen);
}

TEST(TabrixBorderRange, EdgesJoinCornersAndNarrowTheFacingBorder) {
  TTabrix grid(nullptr);
  grid.GetCells(1, 2)->GetOuterBorder()->SetWidthRight(3);
  EXPECT_TRUE(grid.EdgeLeft(TGridRect{2, 2, 3, 3}, clRed, 1, true, true));
  // The neighbour on the same grid line keeps what is left of that line: 1 - 1.
  EXPECT_EQ(grid.ReadCell(1, 2)->ReadFOuterBorder()->GetWidthRight(), 0);
  const TTabrixCellOuterBorder* top = grid.ReadCell(2, 2)->ReadFOuterBorder();
  EXPECT_EQ(top->GetWidthLeft(), 1);
  EXPECT_EQ(top->GetColorLeft(), clRed);
  // Joined at the first end: the corner and the line above take over.
  EXPECT_EQ(top->GetColorTopLeft(), clRed);
  EXPECT_EQ(top->GetWidthTop(), grid.RowGridLineWidth(1));
  // Between the two rows the joint takes the grid line.
  EXPECT_EQ(top->GetWidthBottom(), grid.RowGridLineWidth(2));
  EXPECT_EQ(top->GetColorBottomLeft(), clRed);
  const TTabrixCellOuterBorder* bottom = grid.ReadCell(2, 3)->ReadFOuterBorder();
  EXPECT_EQ(bottom->GetColorBottomLeft(), clRed);
  EXPECT_EQ(bottom->GetWidthBottom(), grid.RowGridLineWidth(3));
  // The right edge does not colour the top corner of inner rows.
  EXPECT_TRUE(grid.EdgeRight(TGridRect{2, 2, 3, 3}, clBlue, 2, false, false));
  EXPECT_EQ(grid.ReadCell(3, 3)->ReadFOuterBorder()->GetColorTopRight(), kBorderColorNotSet);
  EXPECT_EQ(grid.ReadCell(3, 2)->ReadFOuterBorder()->GetColorBottomRight(), clBlue);
  // Joined at both ends, the bottom edge's last cell is expected to take column 2's grid line
  // width as its right side.
  EXPECT_TRUE(grid.EdgeBottom(TGridRect{1, 4, 2, 4}, clBlue, 2, true, true));
  EXPECT_EQ(grid.ReadCell(2, 4)->ReadFOuterBorder()->GetWidthRight(), grid.ColumnGridLineWidth(2));
}

}  // namespace
