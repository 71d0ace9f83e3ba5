// Line breaks and error values in the texts of the settings text: every text comes back exactly,
// and no text can start a line of its own.
#include <gtest/gtest.h>

#include <random>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/ini/SettingsLineBreaks.h"
#include "grid/model/TabrixValues.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {
// Texts with every kind of line break, and with the tag's own text.
const WideString kTexts[] = {u"innocent\n3 3=008injected", u"lone\rcarriage return", u"two\r\nlines",  u"\n\r\r\n\n",
                             u"ends with a break\r",       u"TabrixTag in the text", u"TabrixTag<10>", u"a\r\n<13>",
                             u"\u00e9t\u00e9\n\u20ac"};

// Saves the grid to a file and loads the file into a fresh grid; the file's lines come back too.
void RoundTrip(TTabrix& Source, TTabrix& Target, AnsiString& FileText) {
  TScratchFolder folder;
  const std::string file = folder.File("settings.ini");
  ASSERT_TRUE(Source.SaveToIniFile(file));
  FileText = TScratchFolder::Read(file);
  ASSERT_TRUE(Target.LoadFromIniFile(file));
}

// Every line of a file: no text may hold a line break of its own.
void ExpectOnlyWholeLines(const AnsiString& FileText) {
  size_t start = 0;
  for (size_t end; (end = FileText.find("\r\n", start)) != AnsiString::npos; start = end + 2) {
    const AnsiString line = FileText.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), AnsiString::npos) << line;
  }
  EXPECT_EQ(start, FileText.size());
}
}  // namespace

TEST(TabrixIniLineBreaks, EveryTextComesBackExactly) {
  TTabrix source(nullptr);
  // The tag keeps texts on one line: one with a line break of its own is refused.
  source.SetExportTag("line\nbreak");
  EXPECT_EQ(source.GetExportTag(), "TabrixTag");
  const int count = static_cast<int>(std::size(kTexts));
  source.SetColCount(count + 1);
  source.SetRowCount(4);
  source.SetHint("grid\nhint");
  source.GetFont()->SetName("Font\nName");
  for (int i = 0; i < count; ++i) {
    const WideString& text = kTexts[i];
    const AnsiString ansi = WideToAnsi(text);
    // The column first: its format and font spread to the cells that follow it.
    TTabrixColumn* column = source.GetAbsoluteCols(i + 1);
    column->SetFormat(text);
    column->SetFixedRowsFormat(text);
    column->SetCustomData(Variant(text));
    column->GetFont()->SetName(ansi);
    source.GetAbsoluteCells(i + 1, 1)->SetValue(Variant(text));
    source.GetAbsoluteCells(i + 1, 2)->SetValue(Variant(ansi));
    TTabrixCell* cell = source.GetAbsoluteCells(i + 1, 3);
    cell->WriteFFormula(u"\"" + text + u"\"");
    cell->SetHint(ansi);
    cell->SetFormat(text + u"!");
    cell->SetCustomData(Variant(text));
    cell->GetFont()->SetName(ansi + "!");
    if (i < 4) source.GetAbsoluteRows(i)->SetCustomData(Variant(text));
    source.GetPrintHeader()->GetLines()->Add(ansi);
    source.GetPrintFooter()->GetLines()->Add(ansi);
  }
  TTabrix target(nullptr);
  AnsiString fileText;
  RoundTrip(source, target, fileText);
  ExpectOnlyWholeLines(fileText);
  EXPECT_EQ(target.GetHint(), "grid\nhint");
  EXPECT_EQ(target.GetFont()->GetName(), "Font\nName");
  for (int i = 0; i < count; ++i) {
    const WideString& text = kTexts[i];
    const AnsiString ansi = WideToAnsi(text);
    SCOPED_TRACE(ansi);
    EXPECT_EQ(target.ReadAbsoluteCell(i + 1, 1)->GetValue().AsWideString(), text);
    EXPECT_EQ(target.ReadAbsoluteCell(i + 1, 2)->GetValue().AsWideString(), text);
    TTabrixCell* cell = target.ReadAbsoluteCell(i + 1, 3);
    EXPECT_EQ(cell->ReadFFormula(), u"\"" + text + u"\"");
    EXPECT_EQ(cell->GetHint(), ansi);
    EXPECT_EQ(cell->ReadFFormat(), text + u"!");
    EXPECT_EQ(cell->ReadFCustomData().AsWideString(), text);
    EXPECT_EQ(cell->CalcFont()->GetName(), ansi + "!");
    TTabrixColumn* column = target.ReadAbsoluteColumn(i + 1);
    EXPECT_EQ(column->GetFormat(), text);
    EXPECT_EQ(column->GetFixedRowsFormat(), text);
    EXPECT_EQ(column->GetCustomData().AsWideString(), text);
    EXPECT_EQ(column->CalcFont()->GetName(), ansi);
    EXPECT_EQ(target.GetPrintHeader()->GetLines()->Get(i), ansi);
    EXPECT_EQ(target.GetPrintFooter()->GetLines()->Get(i), ansi);
    if (i < 4) {
      EXPECT_EQ(target.ReadAbsoluteRow(i)->GetCustomData().AsWideString(), text);
    }
  }
  // The first text once put "injected" into cell (3, 3).
  EXPECT_NE(VarToWideStr(target.ReadAbsoluteCell(3, 3)->GetValue()), u"injected");
}

TEST(TabrixIniErrorValues, ComeBackAsTheSameErrorValues) {
  const uint32_t codes[] = {kErrorNull, kErrorDiv0, kErrorValue, kErrorRef,
                            kErrorName, kErrorNum,  kErrorNA,    0x80020004u};
  TTabrix source(nullptr);
  source.SetColCount(static_cast<int>(std::size(codes)) + 1);
  for (size_t i = 0; i < std::size(codes); ++i) {
    source.GetAbsoluteCells(static_cast<int>(i) + 1, 1)->SetValue(ErrorValue(codes[i]));
    source.GetAbsoluteCols(static_cast<int>(i) + 1)->SetCustomData(ErrorValue(codes[i]));
  }
  TTabrix target(nullptr);
  AnsiString fileText;
  RoundTrip(source, target, fileText);
  EXPECT_NE(fileText.find("\r\n7 1=00A#N/A\r\n"), AnsiString::npos);
  for (size_t i = 0; i < std::size(codes); ++i) {
    uint32_t code = 0;
    EXPECT_TRUE(VarIsError(target.ReadAbsoluteCell(static_cast<int>(i) + 1, 1)->GetValue(), code));
    EXPECT_EQ(code, codes[i]);
    EXPECT_TRUE(VarIsError(target.ReadAbsoluteColumn(static_cast<int>(i) + 1)->GetCustomData(), code));
    EXPECT_EQ(code, codes[i]);
  }
  // An error name that is none of the seven is a fault of that value: it is left out.
  TStringList lines;
  lines.SetText("[Grid]\r\nAbout=v3.4.3\r\n[Value]\r\n1 1=00A#OOPS!\r\n");
  EXPECT_TRUE(target.LoadFromIniStrings(&lines));
  EXPECT_TRUE(VarIsEmpty(target.ReadAbsoluteCell(1, 1)->GetValue()));
}

TEST(SettingsLineBreaks, TheTagAloneKeepsItsOldMeaning) {
  const AnsiString tag = "TabrixTag";
  EXPECT_EQ(EncodeLineBreaks<AnsiString>("a\r\nb", tag, true), "aTabrixTagb");
  EXPECT_EQ(EncodeLineBreaks<AnsiString>("a\nb\rc", tag, true), "aTabrixTag<10>bTabrixTag<13>c");
  EXPECT_EQ(EncodeLineBreaks<AnsiString>("a\r\n<b", tag, true), "aTabrixTag<13>TabrixTag<10><b");
  EXPECT_EQ(EncodeLineBreaks<AnsiString>("a\r\nb", tag, false), "aTabrixTag<13>TabrixTag<10>b");
  EXPECT_EQ(EncodeLineBreaks<AnsiString>("no breaks at all", tag, false), "no breaks at all");
  // Texts written before line breaks had codes read as they always did.
  EXPECT_EQ(DecodeLineBreaks<AnsiString>("oneTabrixTagtwo", tag, true), "one\r\ntwo");
  EXPECT_EQ(DecodeLineBreaks<AnsiString>("see TabrixTag", tag, false), "see TabrixTag");
  EXPECT_EQ(DecodeLineBreaks<AnsiString>("TabrixTag<x>", tag, true), "\r\n<x>");
}

TEST(SettingsLineBreaks, EveryTextComesBackForEveryTag) {
  // Random texts of the characters that matter, for tags plain and tags that start with their end.
  const char alphabet[] = {'a', 'b', '<', '>', '1', '0', '3', '\r', '\n'};
  std::mt19937 random(20240305);
  for (const AnsiString tag : {"TabrixTag", "abab", "aa", "<>", "a<1", "b"}) {
    for (int n = 0; n < 3000; ++n) {
      AnsiString text;
      for (int length = static_cast<int>(random() % 12); length > 0; --length)
        text += alphabet[random() % std::size(alphabet)];
      for (bool tagIsCrLf : {true, false}) {
        const AnsiString saved = EncodeLineBreaks(text, tag, tagIsCrLf);
        ASSERT_EQ(saved.find_first_of("\r\n"), AnsiString::npos) << tag;
        ASSERT_EQ(DecodeLineBreaks(saved, tag, tagIsCrLf), text) << tag << " " << saved;
      }
    }
  }
}
