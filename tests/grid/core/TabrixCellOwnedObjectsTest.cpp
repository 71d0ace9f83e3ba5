#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"

namespace {

// An object that counts how many of its kind are alive, so that a test sees the cell free it.
template <class T>
class TCounted : public T {
 public:
  template <class... Args>
  explicit TCounted(int& Alive, Args&&... Arguments) : T(std::forward<Args>(Arguments)...), FAlive(Alive) {
    ++FAlive;
  }
  ~TCounted() override { --FAlive; }

 private:
  int& FAlive;
};
using TCountedFont = TCounted<TFont>;
using TCountedPicture = TCounted<TPicture>;
using TCountedBorder = TCounted<TTabrixCellOuterBorder>;

}  // namespace

TEST(TabrixCellOwnedObjects, AnObjectTheCellReplacesOrDropsIsFreed) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  int fonts = 0;
  int pictures = 0;
  int borders = 0;
  cell->WriteFFont(std::make_unique<TCountedFont>(fonts));
  cell->WriteFPicture(std::make_unique<TCountedPicture>(pictures));
  cell->WriteFOuterBorder(std::make_unique<TCountedBorder>(borders, cell));
  ASSERT_EQ(fonts + pictures + borders, 3);

  // A new object takes the old one's place.
  cell->WriteFFont(std::make_unique<TCountedFont>(fonts));
  EXPECT_EQ(fonts, 1);
  // A font nobody changed goes when it is asked whether it is used.
  EXPECT_FALSE(cell->FontUsed());
  EXPECT_EQ(fonts, 0);
  EXPECT_EQ(cell->ReadFFont(), nullptr);
  // Clearing the graphic drops the picture; freeing the border drops the border.
  cell->SetGraphic(nullptr);
  EXPECT_EQ(pictures, 0);
  cell->FreeOuterBorder();
  EXPECT_EQ(borders, 0);
  EXPECT_EQ(cell->GetProperties(), nullptr) << "nothing is left in the cell's record";
}

TEST(TabrixCellOwnedObjects, TheCellsObjectsGoWithTheCell) {
  TTabrix grid(nullptr);
  grid.SetRowCount(5);
  TTabrixCell* cell = grid.GetCells(1, 4);
  int alive = 0;
  cell->WriteFFont(std::make_unique<TCountedFont>(alive));
  cell->WriteFPicture(std::make_unique<TCountedPicture>(alive));
  cell->WriteFOuterBorder(std::make_unique<TCountedBorder>(alive, cell));
  ASSERT_EQ(alive, 3);
  grid.SetRowCount(3);
  EXPECT_EQ(alive, 0);
}

TEST(TabrixCellOwnedObjects, CopyingACellWithoutObjectsDropsTheTargetsOwn) {
  TTabrix grid(nullptr);
  TTabrixCell* target = grid.GetCells(1, 1);
  int alive = 0;
  target->WriteFFont(std::make_unique<TCountedFont>(alive));
  target->WriteFPicture(std::make_unique<TCountedPicture>(alive));
  ASSERT_EQ(alive, 2);
  target->Assign(grid.GetCells(2, 2));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(target->ReadFFont(), nullptr);
  EXPECT_EQ(target->ReadFPicture(), nullptr);
}
