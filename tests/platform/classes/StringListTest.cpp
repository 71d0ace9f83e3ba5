#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "platform/system/Exceptions.h"

namespace {
std::vector<AnsiString> Lines(const TStrings& List) {
  std::vector<AnsiString> result;
  for (int i = 0; i < List.GetCount(); ++i) result.push_back(List.Get(i));
  return result;
}

AnsiString MessageOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "(no exception)";
}
}  // namespace

TEST(StringListTest, IndexErrorsNameTheIndex) {
  TStringList list;
  list.Add("a");
  EXPECT_EQ(MessageOf([&] { list.Get(1); }), "List index out of bounds (1)");
  EXPECT_EQ(MessageOf([&] { list.Get(-1); }), "List index out of bounds (-1)");
  EXPECT_EQ(MessageOf([&] { list.Delete(5); }), "List index out of bounds (5)");
  EXPECT_EQ(MessageOf([&] { list.Insert(2, "x"); }), "List index out of bounds (2)");
  EXPECT_EQ(MessageOf([&] { list.PutObject(1, nullptr); }), "List index out of bounds (1)");
  EXPECT_THROW(list.Exchange(0, 3), EStringListError);
  list.Insert(1, "b");  // inserting at the end is allowed
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"a", "b"}));
}

TEST(StringListTest, TextSplitsAtEveryKindOfLineBreak) {
  TStringList list;
  list.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  list.SetText("x\r\n");
  EXPECT_EQ(list.GetCount(), 1);
  list.SetText("\r\n\n");
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"", ""}));
  list.SetText("");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetText(), "");
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplitAndReadsItBack) {
  TStringList list;
  for (const char* s : {"a", "b c", "", "say \"hi\"", "d,e", "Zürich"}) list.Add(s);
  const AnsiString text = list.GetCommaText();
  EXPECT_EQ(text, "a,\"b c\",,\"say \"\"hi\"\"\",\"d,e\",Zürich");
  TStringList back;
  back.SetCommaText(text);
  EXPECT_EQ(Lines(back), Lines(list));

  TStringList single;
  single.Add("");
  EXPECT_EQ(single.GetCommaText(), "\"\"");

  // Unquoted items also end at blanks; a trailing comma gives a last empty item.
  back.SetCommaText("  one two , \"three\"x,");
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"one", "two", "three", "x", ""}));
  back.SetCommaText("\"open");
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"open"}));
}

TEST(StringListTest, SortedListKeepsOrderAndHandlesDuplicates) {
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("pear"), 0);
  EXPECT_EQ(list.Add("Apple"), 0);
  EXPECT_EQ(list.Add("banana"), 1);
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"Apple", "banana", "pear"}));

  EXPECT_EQ(list.Add("BANANA"), 1);  // ignored: equal without regard to case
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.IndexOf("PEAR"), 2);
  EXPECT_EQ(list.IndexOf("plum"), -1);

  list.SetDuplicates(dupError);
  EXPECT_EQ(MessageOf([&] { list.Add("apple"); }), "String list does not allow duplicates");
  EXPECT_EQ(MessageOf([&] { list.Insert(0, "x"); }), "Operation not allowed on sorted list");
  EXPECT_THROW(list.Put(0, "x"), EStringListError);

  list.SetDuplicates(dupAccept);
  list.Add("banana");
  int index = -1;
  EXPECT_TRUE(list.Find("banana", index));
  EXPECT_EQ(index, 1);  // the first of the equal lines
  EXPECT_FALSE(list.Find("cherry", index));
  EXPECT_EQ(index, 3);  // where it would go
}

TEST(StringListTest, CaseSensitivityDecidesSearchAndOrder) {
  TStringList list;
  list.SetText("b\r\nA\r\na\r\nB");
  EXPECT_EQ(list.IndexOf("a"), 1);  // the first equal line without regard to case
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("a"), 2);
  EXPECT_EQ(list.IndexOf("c"), -1);
  list.SetSorted(true);
  // Letters first, case only between equal letters, lower case first.
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"a", "A", "b", "B"}));
}

// Plain ASCII lines, compared in place, sort as their Unicode forms compare, with and without
// regard to case; the characters between the upper- and lower-case letters ("[", "_") show that
// case is folded to lower case.
TEST(StringListTest, AsciiLinesSortAsTheirUnicodeForms) {
  std::mt19937 random(3);
  const std::string pool = "aAbBzZ_[`{09 -~";
  for (bool caseSensitive : {false, true}) {
    TStringList list;
    list.SetCaseSensitive(caseSensitive);
    list.SetDuplicates(dupAccept);
    list.SetSorted(true);
    for (int i = 0; i < 400; ++i) {
      AnsiString line;
      for (int k = static_cast<int>(random() % 5); k >= 0; --k) line += pool[random() % pool.size()];
      list.Add(line);
    }
    list.Add("\xC3\xA9t\xC3\xA9");
    for (int i = 1; i < list.GetCount(); ++i) {
      const QString before = QString::fromUtf8(list.Get(i - 1).c_str());
      const QString after = QString::fromUtf8(list.Get(i).c_str());
      const int folded = QString::compare(before, after, Qt::CaseInsensitive);
      ASSERT_LE(folded, 0) << list.Get(i - 1) << " | " << list.Get(i);
      // Case decides only between lines that are equal without it, and then lower case first.
      if (caseSensitive && folded == 0 && before != after) {
        const qsizetype at = std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin();
        ASSERT_TRUE(before[at].isLower()) << list.Get(i - 1) << " | " << list.Get(i);
      }
    }
  }
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  list.SetText("Font=Arial\r\nSize=10\r\nplain\r\nEmpty=");
  EXPECT_EQ(list.GetValues("size"), "10");
  EXPECT_EQ(list.GetValues("Empty"), "");
  EXPECT_EQ(list.GetValues("missing"), "");
  EXPECT_EQ(list.GetNames(0), "Font");
  EXPECT_EQ(list.GetNames(2), "");
  EXPECT_EQ(list.IndexOfName("plain"), -1);
  list.SetValues("Size", "12");
  list.SetValues("Style", "1");
  list.SetValues("Font", "");
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"Size=12", "plain", "Empty=", "Style=1"}));
}

TEST(StringListTest, ChangeEventsFireOncePerChangeOrBracket) {
  TStringList list;
  int changing = 0;
  int changed = 0;
  list.OnChanging = [&](TObject*) { ++changing; };
  list.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &list);
    ++changed;
  };
  list.Add("a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  list.BeginUpdate();
  list.Add("b");
  list.BeginUpdate();
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  TStringList source;
  source.SetText("x\r\ny\r\nz");
  list.Assign(&source);
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(Lines(list), Lines(source));
  list.Clear();
  list.Clear();  // nothing left to change
  EXPECT_EQ(changed, 4);
}

TEST(StringListTest, ExchangeMoveAndAddStringsCarryObjects) {
  TObject first;
  TObject second;
  TStringList list;
  list.AddObject("one", &first);
  list.AddObject("two", &second);
  list.Add("three");
  list.Exchange(0, 1);
  EXPECT_EQ(list.Get(0), "two");
  EXPECT_EQ(list.GetObject(0), &second);
  list.Move(0, 2);
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"one", "three", "two"}));
  EXPECT_EQ(list.GetObject(2), &second);
  EXPECT_EQ(list.IndexOfObject(&first), 0);
  list.AddStrings(&list);  // doubling itself stops at the original count
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.GetObject(5), &second);
}

TEST(StringListTest, FilesRoundTripAndReportErrors) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto file = [&](const char* Name) { return folder.filePath(Name).toStdString(); };
  const AnsiString path = file("roundtrip.txt");
  TStringList list;
  list.SetText("Läufer\r\n\r\nlast");
  list.SaveToFile(path);
  TStringList back;
  back.LoadFromFile(path);
  EXPECT_EQ(Lines(back), Lines(list));

  {
    std::ofstream old(path, std::ios::binary);
    old << "caf\xE9\nnext";  // an older file in Windows-1252
  }
  back.LoadFromFile(path);
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"café", "next"}));
  TStringList shorter;
  shorter.Add("x");
  shorter.SaveToFile(path);
  EXPECT_EQ(ReadTextFile(path), "x\r\n") << "nothing is left of the longer file written before";
  // Written a piece at a time: lines enough to fill several pieces, and one longer than a piece.
  std::vector<AnsiString> many(3000, AnsiString(40, 'y'));
  many.insert(many.begin() + 1000, AnsiString(70000, 'x'));
  AnsiString joined;
  for (const AnsiString& line : many) joined += line + "\r\n";
  WriteTextLines(path, many);
  EXPECT_EQ(ReadTextFile(path), joined);

  const AnsiString missing = file("no_such_file.txt");
  EXPECT_THROW(back.LoadFromFile(missing), EFOpenError);
  EXPECT_EQ(MessageOf([&] { back.LoadFromFile(missing); }).rfind("Cannot open file \"" + missing + "\". ", 0), 0u);
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"café", "next"}));  // unchanged after the failure
  EXPECT_THROW(list.SaveToFile(file("no_dir/x/y.txt")), EFCreateError);
}
