// Every field of a cell's attribute record against the lists that must name it: the record's
// blank test, the cell's Assign, a copy through the clipboard and a settings text round trip.
// Each field is set alone, to a value other than its default, in a cell of its own row; a list
// that leaves the field out loses it and fails here.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextEncoding.h"

namespace {

// Booleans and enumerations are stored as value + 1.
constexpr uint8_t kStoredFalse = 1;
constexpr uint8_t kStoredTrue = 2;
uint8_t Stored(int Value) { return static_cast<uint8_t>(Value + 1); }

TObject applicationObject;

struct TAttribute {
  const char* Name;
  std::function<void(TTabrixCell&)> Set;
  // The field as the cell holds it, in words.
  std::function<std::string(const TTabrixCell&)> Read;
  // Which lists carry it: the blank test and Assign (every field the record keeps), a copy
  // through the clipboard and the settings text (what belongs neither to the application nor to
  // this run).
  bool Kept;
  bool Copied;
  bool Saved;
};

std::string Number(long long Value) { return std::to_string(Value); }

std::string BorderText(const TTabrixCellInnerBorder* Border) {
  if (Border == nullptr) return "none";
  return Number(Border->GetWidthLeft()) + Number(Border->GetWidthBottom()) + " " + Number(Border->GetColorLeft()) +
         " " + Number(Border->GetColorBottom());
}

const std::vector<TAttribute>& Attributes() {
  static const std::vector<TAttribute> attributes{
      {"CustomData", [](TTabrixCell& C) { C.WriteFCustomData(Variant(42)); },
       [](const TTabrixCell& C) { return VarToStr(C.ReadFCustomData()); }, true, true, true},
      {"Formula", [](TTabrixCell& C) { C.WriteFFormula(u"1+2"); },
       [](const TTabrixCell& C) { return WideToAnsi(C.ReadFFormula()); }, true, true, true},
      // The scan, shared or not, is the formula services' cache of the formula, which writing the
      // formula drops.
      {"ScannedFormula", [](TTabrixCell&) {}, [](const TTabrixCell&) { return std::string(); }, false, false, false},
      {"Format", [](TTabrixCell& C) { C.WriteFFormat(u"0.00"); },
       [](const TTabrixCell& C) { return WideToAnsi(C.ReadFFormat()); }, true, true, true},
      {"Hint", [](TTabrixCell& C) { C.WriteFHint("a hint"); }, [](const TTabrixCell& C) { return C.ReadFHint(); }, true,
       true, true},
      {"Font", [](TTabrixCell& C) { C.GetFont()->SetSize(17); },
       [](const TTabrixCell& C) {
         return C.ReadFFont() == nullptr || !C.ReadFFontUsed() ? std::string("none") : Number(C.ReadFFont()->GetSize());
       },
       true, true, true},
      {"Picture",
       [](TTabrixCell& C) {
         TBitmap bitmap;
         bitmap.SetSize(3, 2);
         C.GetPicture()->SetGraphic(&bitmap);
       },
       [](const TTabrixCell& C) {
         const TGraphic* graphic = C.ReadFPicture() != nullptr ? C.ReadFPicture()->GetGraphic() : nullptr;
         return graphic == nullptr ? std::string("none")
                                   : Number(graphic->GetWidth()) + "x" + Number(graphic->GetHeight());
       },
       true, true, true},
      {"InnerBorder",
       [](TTabrixCell& C) {
         C.GetInnerBorder()->SetWidthBottom(2);
         C.GetInnerBorder()->SetColorBottom(clGreen);
       },
       [](const TTabrixCell& C) { return BorderText(C.ReadFInnerBorder()); }, true, true, true},
      {"OuterBorder",
       [](TTabrixCell& C) {
         C.GetOuterBorder()->SetWidthLeft(3);
         C.GetOuterBorder()->SetColorLeft(clBlue);
       },
       [](const TTabrixCell& C) { return BorderText(C.ReadFOuterBorder()); }, true, true, true},
      {"Object", [](TTabrixCell& C) { C.WriteFObject(&applicationObject); },
       [](const TTabrixCell& C) { return std::string(C.ReadFObject() == &applicationObject ? "ours" : "none"); }, true,
       false, false},
      {"Tag", [](TTabrixCell& C) { C.WriteFTag(7); }, [](const TTabrixCell& C) { return Number(C.ReadFTag()); }, true,
       false, false},
      {"Color", [](TTabrixCell& C) { C.WriteFColor(clYellow); },
       [](const TTabrixCell& C) { return Number(C.ReadFColor()); }, true, true, true},
      {"SelectedColor", [](TTabrixCell& C) { C.WriteFSelectedColor(clLime); },
       [](const TTabrixCell& C) { return Number(C.ReadFSelectedColor()); }, true, true, true},
      {"SelectedFontColor", [](TTabrixCell& C) { C.WriteFSelectedFontColor(clMaroon); },
       [](const TTabrixCell& C) { return Number(C.ReadFSelectedFontColor()); }, true, true, true},
      {"ButtonColor", [](TTabrixCell& C) { C.WriteFButtonColor(clAqua); },
       [](const TTabrixCell& C) { return Number(C.ReadFButtonColor()); }, true, true, true},
      {"MaxLength", [](TTabrixCell& C) { C.WriteFMaxLength(Stored(8)); },
       [](const TTabrixCell& C) { return Number(C.ReadFMaxLength()); }, true, true, true},
      {"ReadOnly", [](TTabrixCell& C) { C.WriteFReadOnly(kStoredTrue); },
       [](const TTabrixCell& C) { return Number(C.ReadFReadOnly()); }, true, true, true},
      {"Enabled", [](TTabrixCell& C) { C.WriteFEnabled(kStoredFalse); },
       [](const TTabrixCell& C) { return Number(C.ReadFEnabled()); }, true, true, true},
      {"WordWrap", [](TTabrixCell& C) { C.WriteFWordWrap(C.GetGrid()->GetWordWrap() ? kStoredFalse : kStoredTrue); },
       [](const TTabrixCell& C) { return Number(C.ReadFWordWrap()); }, true, true, true},
      {"CheckBox", [](TTabrixCell& C) { C.WriteFCheckBox(kStoredTrue); },
       [](const TTabrixCell& C) { return Number(C.ReadFCheckBox()); }, true, true, true},
      {"CheckBoxAlignment", [](TTabrixCell& C) { C.WriteFCheckBoxAlignment(Stored(taRightJustify)); },
       [](const TTabrixCell& C) { return Number(C.ReadFCheckBoxAlignment()); }, true, true, true},
      {"CheckBoxChecked", [](TTabrixCell& C) { C.WriteFCheckBoxChecked(kStoredTrue); },
       [](const TTabrixCell& C) { return Number(C.ReadFCheckBoxChecked()); }, true, true, true},
      {"Button", [](TTabrixCell& C) { C.WriteFButton(kStoredTrue); },
       [](const TTabrixCell& C) { return Number(C.ReadFButton()); }, true, true, true},
      {"HorizontalAlignment", [](TTabrixCell& C) { C.WriteFHorizontalAlignment(Stored(haRight)); },
       [](const TTabrixCell& C) { return Number(C.ReadFHorizontalAlignment()); }, true, true, true},
      {"TextLayout", [](TTabrixCell& C) { C.WriteFTextLayout(Stored(tlBottom)); },
       [](const TTabrixCell& C) { return Number(C.ReadFTextLayout()); }, true, true, true},
      {"GraphicAlignment", [](TTabrixCell& C) { C.WriteFGraphicAlignment(Stored(taCenter)); },
       [](const TTabrixCell& C) { return Number(C.ReadFGraphicAlignment()); }, true, true, true},
      {"GraphicLayout", [](TTabrixCell& C) { C.WriteFGraphicLayout(Stored(tlCenter)); },
       [](const TTabrixCell& C) { return Number(C.ReadFGraphicLayout()); }, true, true, true},
      // Whether the own font is in use: the font carries it to the clipboard and the settings.
      {"FontUsed", [](TTabrixCell& C) { C.WriteFFontUsed(true); },
       [](const TTabrixCell& C) { return Number(C.ReadFFontUsed()); }, true, false, false},
      // A pushed button, a failed and a computed formula belong to this run.
      {"ButtonPushed", [](TTabrixCell& C) { C.WriteFButtonPushed(true); },
       [](const TTabrixCell& C) { return Number(C.ReadFButtonPushed()); }, true, false, false},
      {"Error", [](TTabrixCell& C) { C.WriteFError(true); },
       [](const TTabrixCell& C) { return Number(C.ReadFError()); }, true, false, false},
      {"Calculated", [](TTabrixCell& C) { C.WriteFCalculated(true); },
       [](const TTabrixCell& C) { return Number(C.ReadFCalculated()); }, true, false, false},
  };
  return attributes;
}

// The bytes the record's fields take up to the end of the last one: its size less the padding
// after it, where the compiler puts a derived class's first member. A field added to the record
// changes them, and fails here until the table and the lists name it.
constexpr std::ptrdiff_t kRecordFieldBytes = 213;
struct TRecordEnd : TTabrixCellProperties {
  char Next = 0;
};

TEST(CellAttributeTable, NamesEveryFieldOfTheRecord) {
  const TRecordEnd probe;
  const auto* record = reinterpret_cast<const char*>(static_cast<const TTabrixCellProperties*>(&probe));
  EXPECT_EQ(&probe.Next - record, kRecordFieldBytes) << "a new cell attribute: add it to the table and the lists";
}

// Row r + 1 of column 1 holds the table's r-th attribute alone.
struct AttributeGrid : ::testing::Test {
  TTabrix grid{nullptr};
  AttributeGrid() {
    grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoRangeSelect, tbxoCopy, tbxoPaste});
    Fill(grid);
  }
  static void Fill(TTabrix& Grid) {
    Grid.SetColCount(4);
    Grid.SetRowCount(static_cast<int>(Attributes().size()) + 1);
    for (std::size_t r = 0; r < Attributes().size(); ++r) Attributes()[r].Set(*Grid.GetAbsoluteCells(1, Row(r)));
  }
  static int Row(std::size_t Index) { return static_cast<int>(Index) + 1; }
  std::string Source(std::size_t Index) { return Attributes()[Index].Read(*grid.GetAbsoluteCells(1, Row(Index))); }
};

TEST_F(AttributeGrid, EveryFieldSetMakesTheRecordNotBlank) {
  for (std::size_t r = 0; r < Attributes().size(); ++r) {
    if (!Attributes()[r].Kept) continue;
    const TTabrixCellProperties* record = grid.GetAbsoluteCells(1, Row(r))->GetProperties();
    ASSERT_NE(record, nullptr) << Attributes()[r].Name;
    EXPECT_FALSE(record->IsBlank()) << Attributes()[r].Name;
  }
}

// Assign copies the position too: the copies go to another grid.
TEST_F(AttributeGrid, AssignCopiesEveryField) {
  TTabrix other{nullptr};
  other.SetColCount(grid.GetColCount());
  other.SetRowCount(grid.GetRowCount());
  for (std::size_t r = 0; r < Attributes().size(); ++r) {
    if (!Attributes()[r].Kept) continue;
    TTabrixCell* copy = other.GetAbsoluteCells(1, Row(r));
    EXPECT_NE(Attributes()[r].Read(*copy), Source(r)) << Attributes()[r].Name;
    copy->Assign(grid.GetAbsoluteCells(1, Row(r)));
    EXPECT_EQ(Attributes()[r].Read(*copy), Source(r)) << Attributes()[r].Name;
  }
}

TEST_F(AttributeGrid, TheClipboardCarriesEveryAttributeOfTheCell) {
  Clipboard()->Clear();
  grid.SetSelectionEx(1, 1, 1, grid.GetRowCount() - 1);
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  grid.FocusCell(3, 1);
  ASSERT_TRUE(grid.PasteFromClipboard());
  for (std::size_t r = 0; r < Attributes().size(); ++r) {
    if (!Attributes()[r].Copied) continue;
    EXPECT_EQ(Attributes()[r].Read(*grid.GetAbsoluteCells(3, Row(r))), Source(r)) << Attributes()[r].Name;
  }
}

TEST_F(AttributeGrid, TheSettingsTextCarriesEveryAttributeOfTheCell) {
  TStringList lines;
  ASSERT_TRUE(grid.SaveToIniStrings(&lines));
  TTabrix loaded{nullptr};
  ASSERT_TRUE(loaded.LoadFromIniStrings(&lines));
  for (std::size_t r = 0; r < Attributes().size(); ++r) {
    if (!Attributes()[r].Saved) continue;
    const TTabrixCell* cell = loaded.ReadAbsoluteCell(1, Row(r));
    ASSERT_NE(cell, nullptr) << Attributes()[r].Name;
    EXPECT_EQ(Attributes()[r].Read(*cell), Source(r)) << Attributes()[r].Name;
  }
}

}  // namespace
