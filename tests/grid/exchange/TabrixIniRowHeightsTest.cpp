// Row heights loaded from settings text leave the view where sizing the rows one at a time does.
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "platform/classes/StringList.h"
#include "platform/system/TextConvert.h"

namespace {
constexpr int kRows = 60;

// Settings text of a grid whose rows grow taller towards its end, so that the last page holds
// fewer rows than the first.
AnsiString TallerRowsText() {
  TTabrix source(nullptr);
  source.SetBounds(0, 0, 300, 200);
  source.SetRowCount(kRows);
  for (int row = 1; row < kRows; row += 2) source.SetRowHeights(row, 18 + row);
  TStringList lines;
  EXPECT_TRUE(source.SaveToIniStrings(&lines));
  return lines.GetText();
}

// A grid of the same size scrolled down to TopRow before anything is loaded.
void Prepare(TTabrix& Grid, int TopRow) {
  Grid.SetBounds(0, 0, 300, 200);
  Grid.SetRowCount(kRows);
  Grid.SetTopRow(TopRow);
}

void Load(TTabrix& Grid, const AnsiString& Text) {
  TStringList lines;
  lines.SetText(Text);
  ASSERT_TRUE(Grid.LoadFromIniStrings(&lines));
}

void ExpectSameView(TTabrix& Loaded, TTabrix& Reference, int TopRow) {
  EXPECT_EQ(Loaded.GetTopRow(), Reference.GetTopRow()) << TopRow;
  EXPECT_EQ(Loaded.GetLeftCol(), Reference.GetLeftCol()) << TopRow;
  EXPECT_EQ(Loaded.GetVisibleRowCount(), Reference.GetVisibleRowCount()) << TopRow;
  for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    const TScrollInfo loaded = Loaded.GetScrollInfo(kind);
    const TScrollInfo reference = Reference.GetScrollInfo(kind);
    EXPECT_EQ(loaded.Min, reference.Min) << TopRow;
    EXPECT_EQ(loaded.Max, reference.Max) << TopRow;
    EXPECT_EQ(loaded.Page, reference.Page) << TopRow;
    EXPECT_EQ(loaded.Pos, reference.Pos) << TopRow;
  }
  for (int row = 0; row < kRows; ++row) EXPECT_EQ(Loaded.GetRowHeights(row), Reference.GetRowHeights(row)) << row;
}

// The text split into its row heights, each "row=height", and the rest.
struct TSplitText {
  TStringList Heights;
  AnsiString Rest;
};

void Split(const AnsiString& Text, TSplitText& Parts) {
  const AnsiString header = "[RowHeights]\r\n";
  const size_t start = Text.find(header);
  ASSERT_NE(start, AnsiString::npos);
  const size_t body = start + header.size();
  const size_t end = Text.find("\r\n\r\n", body) + 2;
  Parts.Heights.SetText(Text.substr(body, end - body));
  ASSERT_EQ(Parts.Heights.GetCount(), kRows / 2);
  Parts.Rest = Text.substr(0, start) + Text.substr(end + 2);
}

// The rest of the text loaded, then each height set as the text lists them, with the scroll
// range worked out after every row.
void LoadRowByRow(TTabrix& Grid, const TSplitText& Parts) {
  Load(Grid, Parts.Rest);
  for (int i = 0; i < Parts.Heights.GetCount(); ++i) {
    const AnsiString name = Parts.Heights.GetNames(i);
    Grid.TCustomGrid::SetRowHeights(StrToInt(name), StrToInt(Parts.Heights.Get(i).substr(name.size() + 1)));
  }
}
}  // namespace

TEST(TabrixIniRowHeights, LeaveScrollRangeAndPositionAsSizingRowByRow) {
  const AnsiString text = TallerRowsText();
  TSplitText parts;
  Split(text, parts);
  for (int topRow : {1, 30, 45}) {
    TTabrix loaded(nullptr);
    Prepare(loaded, topRow);
    Load(loaded, text);
    TTabrix reference(nullptr);
    Prepare(reference, topRow);
    LoadRowByRow(reference, parts);
    ExpectSameView(loaded, reference, topRow);
    EXPECT_EQ(loaded.GetScrollInfo(sbVertical).Pos > 0, topRow > 1) << topRow;
  }
}

// A row number the grid does not have is left out; the rows listed before it and after it keep
// their heights and the view reflects them.
TEST(TabrixIniRowHeights, ARowTheGridLacksIsLeftOut) {
  const AnsiString text = TallerRowsText();
  TSplitText parts;
  Split(text, parts);
  AnsiString faulty = text;
  const size_t firstHeight = faulty.find("[RowHeights]\r\n") + 14;
  faulty.insert(faulty.find("\r\n", firstHeight) + 2, "999=40\r\n");
  TTabrix loaded(nullptr);
  Prepare(loaded, 30);
  Load(loaded, faulty);
  TTabrix reference(nullptr);
  Prepare(reference, 30);
  LoadRowByRow(reference, parts);
  ExpectSameView(loaded, reference, 30);
}
