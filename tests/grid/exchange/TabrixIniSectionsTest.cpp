/*
 * Checks that every field listed in the tables kCellByteSections, kCellColorSections and
 * kColumnFlagSections is saved to its own section and loaded back. Each table entry pairs a
 * section name with member-function pointers to write and read the field, and byte entries also
 * carry a Max. The tests set each field through its write pointer and look in the saved text for
 * the expected "[Section]\r\nkey=value\r\n" line. They then load the text into a new grid and read
 * each field back through the read pointer.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/ini/TabrixSettingsSections.h"
#include "platform/classes/StringList.h"
#include "platform/system/TextConvert.h"

TEST(TabrixIniCellSections, EachRawFieldOfACellIsSavedAndLoadedBack) {
  TTabrix source(nullptr);
  source.SetColCount(3);
  source.SetRowCount(4);
  TTabrixCell* cell = source.GetCells(1, 2);
  // Each byte field is written with its own Max, so a field saved too narrow or read from another
  // section shows up as a different number.
  for (const TCellByteSection& s : kCellByteSections) (cell->*s.Write)(static_cast<uint8_t>(s.Max));
  TColor color = 0x102030;
  // Colours rise by one per field from 0x102030, so no two sections hold the same value. The
  // variable is reset before each walk over the table so that the same sequence is expected.
  for (const TCellColorSection& s : kCellColorSections) (cell->*s.Write)(color++);

  TStringList lines;
  ASSERT_TRUE(source.SaveToIniStrings(&lines));
  const AnsiString text = lines.GetText();
  color = 0x102030;
  for (const TCellByteSection& s : kCellByteSections) {
    // The cell's entry must be the first line of its section, keyed "1 2" as the cell was fetched
    // with GetCells(1, 2).
    EXPECT_NE(text.find("[" + AnsiString(s.Section) + "]\r\n1 2=" + IntToStr(s.Max) + "\r\n"), AnsiString::npos)
        << s.Section;
  }
  for (const TCellColorSection& s : kCellColorSections) {
    EXPECT_NE(text.find("[" + AnsiString(s.Section) + "]\r\n1 2=" + IntToStr(color++) + "\r\n"), AnsiString::npos)
        << s.Section;
  }

  TTabrix target(nullptr);
  ASSERT_TRUE(target.LoadFromIniStrings(&lines));
  const TTabrixCell* back = target.ReadCell(1, 2);
  ASSERT_NE(back, nullptr);
  color = 0x102030;
  for (const TCellByteSection& s : kCellByteSections) EXPECT_EQ((back->*s.Read)(), s.Max) << s.Section;
  for (const TCellColorSection& s : kCellColorSections) EXPECT_EQ((back->*s.Read)(), color++) << s.Section;
}

TEST(TabrixIniColumnSections, EachFlagOfAColumnPartIsSavedAndLoadedBack) {
  TTabrix source(nullptr);
  source.SetColCount(4);
  // The opposite of every default, in the normal rows and in the fixed rows; a button and a
  // check box exclude each other, so the button goes to a column of its own.
  TTabrixColumn* boxes = source.GetAbsoluteCols(2);
  TTabrixColumn* buttons = source.GetAbsoluteCols(3);
  for (bool fixed : {false, true}) {
    // The ternary picks the fixed-row setter on the second pass and the normal-row setter on the
    // first, so both parts of the column differ from their defaults.
    fixed ? boxes->SetFixedRowsReadOnly(true) : boxes->SetReadOnly(true);
    fixed ? boxes->SetFixedRowsEnabled(false) : boxes->SetEnabled(false);
    fixed ? boxes->SetFixedRowsCheckBox(true) : boxes->SetCheckBox(true);
    fixed ? boxes->SetFixedRowsCheckBoxChecked(true) : boxes->SetCheckBoxChecked(true);
    fixed ? buttons->SetFixedRowsButton(true) : buttons->SetButton(true);
  }

  TStringList lines;
  ASSERT_TRUE(source.SaveToIniStrings(&lines));
  const AnsiString text = lines.GetText();
  for (const TColumnFlagSection& s : kColumnFlagSections) {
    // A flag that is set is saved as the column number with an empty value. The button flag lives
    // on column 3 and every other flag on column 2.
    const AnsiString key = AnsiString(s.Name) == "Button" ? "3" : "2";
    for (bool fixed : {false, true}) {
      // ColumnPartSection gives the section name of a flag for the normal rows or for the fixed
      // rows.
      EXPECT_NE(text.find("[" + ColumnPartSection(s.Name, fixed) + "]\r\n" + key + "=\r\n"), AnsiString::npos)
          << ColumnPartSection(s.Name, fixed);
    }
  }

  TTabrix target(nullptr);
  ASSERT_TRUE(target.LoadFromIniStrings(&lines));
  const TTabrixColumn* boxesBack = target.ReadAbsoluteColumn(2);
  const TTabrixColumn* buttonsBack = target.ReadAbsoluteColumn(3);
  ASSERT_TRUE(boxesBack != nullptr && buttonsBack != nullptr);
  EXPECT_TRUE(boxesBack->GetReadOnly() && boxesBack->GetFixedRowsReadOnly());
  EXPECT_FALSE(boxesBack->GetEnabled() || boxesBack->GetFixedRowsEnabled());
  EXPECT_TRUE(boxesBack->GetCheckBox() && boxesBack->GetFixedRowsCheckBox());
  EXPECT_TRUE(boxesBack->GetCheckBoxChecked() && boxesBack->GetFixedRowsCheckBoxChecked());
  EXPECT_TRUE(buttonsBack->GetButton() && buttonsBack->GetFixedRowsButton());
}
