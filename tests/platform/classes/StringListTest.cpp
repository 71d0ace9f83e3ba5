#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "platform/system/Exceptions.h"

namespace {
std::vector<AnsiString> Lines(const TStrings& List) {
  std::vector<AnsiString> Result;
  for (int I = 0; I < List.GetCount(); ++I) Result.push_back(List.Get(I));
  return Result;
}

AnsiString MessageOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const Exception& E) {
    return E.Message;
  }
  return "(no exception)";
}
}  // namespace

TEST(StringListTest, IndexErrorsNameTheIndex) {
  TStringList List;
  List.Add("a");
  EXPECT_EQ(MessageOf([&] { List.Get(1); }), "List index out of bounds (1)");
  EXPECT_EQ(MessageOf([&] { List.Get(-1); }), "List index out of bounds (-1)");
  EXPECT_EQ(MessageOf([&] { List.Delete(5); }), "List index out of bounds (5)");
  EXPECT_EQ(MessageOf([&] { List.Insert(2, "x"); }), "List index out of bounds (2)");
  EXPECT_EQ(MessageOf([&] { List.PutObject(1, nullptr); }), "List index out of bounds (1)");
  EXPECT_THROW(List.Exchange(0, 3), EStringListError);
  List.Insert(1, "b");  // inserting at the end is allowed
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"a", "b"}));
}

TEST(StringListTest, TextSplitsAtEveryKindOfLineBreak) {
  TStringList List;
  List.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"a", "b", "c", "d"}));
  EXPECT_EQ(List.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  List.SetText("x\r\n");
  EXPECT_EQ(List.GetCount(), 1);
  List.SetText("\r\n\n");
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"", ""}));
  List.SetText("");
  EXPECT_EQ(List.GetCount(), 0);
  EXPECT_EQ(List.GetText(), "");
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplitAndReadsItBack) {
  TStringList List;
  for (const char* S : {"a", "b c", "", "say \"hi\"", "d,e", "Zürich"}) List.Add(S);
  const AnsiString Text = List.GetCommaText();
  EXPECT_EQ(Text, "a,\"b c\",,\"say \"\"hi\"\"\",\"d,e\",Zürich");
  TStringList Back;
  Back.SetCommaText(Text);
  EXPECT_EQ(Lines(Back), Lines(List));

  TStringList Single;
  Single.Add("");
  EXPECT_EQ(Single.GetCommaText(), "\"\"");

  // Unquoted items also end at blanks; a trailing comma gives a last empty item.
  Back.SetCommaText("  one two , \"three\"x,");
  EXPECT_EQ(Lines(Back), (std::vector<AnsiString>{"one", "two", "three", "x", ""}));
  Back.SetCommaText("\"open");
  EXPECT_EQ(Lines(Back), (std::vector<AnsiString>{"open"}));
}

TEST(StringListTest, SortedListKeepsOrderAndHandlesDuplicates) {
  TStringList List;
  List.SetSorted(true);
  EXPECT_EQ(List.Add("pear"), 0);
  EXPECT_EQ(List.Add("Apple"), 0);
  EXPECT_EQ(List.Add("banana"), 1);
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"Apple", "banana", "pear"}));

  EXPECT_EQ(List.Add("BANANA"), 1);  // ignored: equal without regard to case
  EXPECT_EQ(List.GetCount(), 3);
  EXPECT_EQ(List.IndexOf("PEAR"), 2);
  EXPECT_EQ(List.IndexOf("plum"), -1);

  List.SetDuplicates(dupError);
  EXPECT_EQ(MessageOf([&] { List.Add("apple"); }), "String list does not allow duplicates");
  EXPECT_EQ(MessageOf([&] { List.Insert(0, "x"); }), "Operation not allowed on sorted list");
  EXPECT_THROW(List.Put(0, "x"), EStringListError);

  List.SetDuplicates(dupAccept);
  List.Add("banana");
  int Index = -1;
  EXPECT_TRUE(List.Find("banana", Index));
  EXPECT_EQ(Index, 1);  // the first of the equal lines
  EXPECT_FALSE(List.Find("cherry", Index));
  EXPECT_EQ(Index, 3);  // where it would go
}

TEST(StringListTest, CaseSensitivityDecidesSearchAndOrder) {
  TStringList List;
  List.SetText("b\r\nA\r\na\r\nB");
  EXPECT_EQ(List.IndexOf("a"), 1);  // the first equal line without regard to case
  List.SetCaseSensitive(true);
  EXPECT_EQ(List.IndexOf("a"), 2);
  EXPECT_EQ(List.IndexOf("c"), -1);
  List.SetSorted(true);
  // Letters first, case only between equal letters, lower case first.
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"a", "A", "b", "B"}));
}

TEST(StringListTest, NamesAndValues) {
  TStringList List;
  List.SetText("Font=Arial\r\nSize=10\r\nplain\r\nEmpty=");
  EXPECT_EQ(List.GetValues("size"), "10");
  EXPECT_EQ(List.GetValues("Empty"), "");
  EXPECT_EQ(List.GetValues("missing"), "");
  EXPECT_EQ(List.GetNames(0), "Font");
  EXPECT_EQ(List.GetNames(2), "");
  EXPECT_EQ(List.IndexOfName("plain"), -1);
  List.SetValues("Size", "12");
  List.SetValues("Style", "1");
  List.SetValues("Font", "");
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"Size=12", "plain", "Empty=", "Style=1"}));
}

TEST(StringListTest, ChangeEventsFireOncePerChangeOrBracket) {
  TStringList List;
  int Changing = 0;
  int Changed = 0;
  List.OnChanging = [&](TObject*) { ++Changing; };
  List.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &List);
    ++Changed;
  };
  List.Add("a");
  EXPECT_EQ(Changing, 1);
  EXPECT_EQ(Changed, 1);
  List.BeginUpdate();
  List.Add("b");
  List.BeginUpdate();
  List.Delete(0);
  List.EndUpdate();
  EXPECT_EQ(Changed, 1);
  List.EndUpdate();
  EXPECT_EQ(Changing, 2);
  EXPECT_EQ(Changed, 2);
  TStringList Source;
  Source.SetText("x\r\ny\r\nz");
  List.Assign(&Source);
  EXPECT_EQ(Changed, 3);
  EXPECT_EQ(Lines(List), Lines(Source));
  List.Clear();
  List.Clear();  // nothing left to change
  EXPECT_EQ(Changed, 4);
}

TEST(StringListTest, ExchangeMoveAndAddStringsCarryObjects) {
  TObject First;
  TObject Second;
  TStringList List;
  List.AddObject("one", &First);
  List.AddObject("two", &Second);
  List.Add("three");
  List.Exchange(0, 1);
  EXPECT_EQ(List.Get(0), "two");
  EXPECT_EQ(List.GetObject(0), &Second);
  List.Move(0, 2);
  EXPECT_EQ(Lines(List), (std::vector<AnsiString>{"one", "three", "two"}));
  EXPECT_EQ(List.GetObject(2), &Second);
  EXPECT_EQ(List.IndexOfObject(&First), 0);
  List.AddStrings(&List);  // doubling itself stops at the original count
  EXPECT_EQ(List.GetCount(), 6);
  EXPECT_EQ(List.GetObject(5), &Second);
}

TEST(StringListTest, FilesRoundTripAndReportErrors) {
  const QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const auto File = [&](const char* Name) { return Folder.filePath(Name).toStdString(); };
  const AnsiString Path = File("roundtrip.txt");
  TStringList List;
  List.SetText("Läufer\r\n\r\nlast");
  List.SaveToFile(Path);
  TStringList Back;
  Back.LoadFromFile(Path);
  EXPECT_EQ(Lines(Back), Lines(List));

  {
    std::ofstream Old(Path, std::ios::binary);
    Old << "caf\xE9\nnext";  // an older file in Windows-1252
  }
  Back.LoadFromFile(Path);
  EXPECT_EQ(Lines(Back), (std::vector<AnsiString>{"café", "next"}));

  const AnsiString Missing = File("no_such_file.txt");
  EXPECT_THROW(Back.LoadFromFile(Missing), EFOpenError);
  EXPECT_EQ(MessageOf([&] { Back.LoadFromFile(Missing); }).rfind("Cannot open file \"" + Missing + "\". ", 0), 0u);
  EXPECT_EQ(Lines(Back), (std::vector<AnsiString>{"café", "next"}));  // unchanged after the failure
  EXPECT_THROW(List.SaveToFile(File("no_dir/x/y.txt")), EFCreateError);
}
