/*
 * Tests TStringList's index errors, line-break splitting, comma-text quoting, sorted and
 * case-sensitive order, name=value access, change events, object-carrying moves, and loading and
 * saving files. The last two tests check that a save that runs out of room or is killed part-way
 * leaves one whole file behind, using TFileSizeLimit and a forked saver stopped with SIGKILL. The
 * helpers turn a list into a vector, build lines of an exact byte size, read a file's raw bytes,
 * list a folder and catch an Exception's message.
 */
#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Exceptions.h"
#include "support/FileSizeLimit.h"

namespace {
// Copies through Get so each test can compare the whole list at once with EXPECT_EQ.
std::vector<AnsiString> Lines(const TStrings& List) {
  std::vector<AnsiString> result;
  for (int i = 0; i < List.GetCount(); ++i) result.push_back(List.Get(i));
  return result;
}

// Lines that make a text of exactly Size bytes with their line breaks, each naming the version
// and its number, so that two versions differ in every line.
std::vector<AnsiString> LinesOfSize(size_t Size, const AnsiString& Version) {
  std::vector<AnsiString> lines;
  // Each line costs its length plus two bytes for CR LF. With 10 bytes left and a 30-character
  // line, the line is cut to 8 and left drops to 0. With exactly 33 left, a full line would leave
  // 1 byte, too few for even an empty line's break, so a dot makes it 31 and ends the text.
  for (size_t left = Size; left > 0;) {
    AnsiString line = Version + ",row " + std::to_string(lines.size() + 1) + ",Runner,42,12:34";
    // The last line takes what is left; no single byte is left over, too short for a line.
    if (left < line.size() + 2) {
      line.resize(left - 2);
    } else if (left == line.size() + 3) {
      line += '.';
    }
    left -= line.size() + 2;
    lines.push_back(std::move(line));
  }
  return lines;
}

AnsiString Joined(const std::vector<AnsiString>& Lines) {
  AnsiString text;
  for (const AnsiString& line : Lines) text += line + "\r\n";
  return text;
}

// Binary mode keeps CR LF pairs as they are; a file that cannot be opened yields an empty string.
AnsiString FileContents(const AnsiString& Path) {
  std::ifstream file(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in the folder, hidden ones included.
std::vector<std::string> FolderNames(const AnsiString& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Only exceptions derived from Exception are caught; any other propagates and fails the test. The
// fixed text for no exception makes an expected-message comparison fail visibly.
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
  // GetText ends every line with CR LF, the last one included, whatever break the input used.
  EXPECT_EQ(list.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  list.SetText("x\r\n");
  EXPECT_EQ(list.GetCount(), 1);
  list.SetText("\r\n\n");
  // Two breaks give two empty lines: the break that closes a text does not start another line.
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"", ""}));
  list.SetText("");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetText(), "");
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplitAndReadsItBack) {
  TStringList list;
  for (const char* s : {"a", "b c", "", "say \"hi\"", "d,e", "Zürich"}) list.Add(s);
  const AnsiString text = list.GetCommaText();
  // Items with blanks, quotes or commas are quoted with inner quotes doubled; the empty item stays
  // bare between commas, and the non-ASCII item is not quoted.
  EXPECT_EQ(text, "a,\"b c\",,\"say \"\"hi\"\"\",\"d,e\",Zürich");
  TStringList back;
  back.SetCommaText(text);
  EXPECT_EQ(Lines(back), Lines(list));

  TStringList single;
  single.Add("");
  // A lone empty item is written as a quoted pair, unlike an empty item between commas above.
  EXPECT_EQ(single.GetCommaText(), "\"\"");

  // Unquoted items also end at blanks; a trailing comma gives a last empty item.
  back.SetCommaText("  one two , \"three\"x,");
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"one", "two", "three", "x", ""}));
  back.SetCommaText("\"open");
  // An unclosed quote runs to the end of the text.
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"open"}));
}

TEST(StringListTest, SortedListKeepsOrderAndHandlesDuplicates) {
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("pear"), 0);
  // Add returns the index where the line landed: Apple goes to 0, ahead of pear.
  EXPECT_EQ(list.Add("Apple"), 0);
  EXPECT_EQ(list.Add("banana"), 1);
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"Apple", "banana", "pear"}));

  EXPECT_EQ(list.Add("BANANA"), 1);  // ignored: equal without regard to case
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.IndexOf("PEAR"), 2);
  EXPECT_EQ(list.IndexOf("plum"), -1);

  list.SetDuplicates(dupError);
  EXPECT_EQ(MessageOf([&] { list.Add("apple"); }), "String list does not allow duplicates");
  // Insert at a chosen place, like Put, raises on a sorted list whatever the duplicates mode.
  EXPECT_EQ(MessageOf([&] { list.Insert(0, "x"); }), "Operation not allowed on sorted list");
  EXPECT_THROW(list.Put(0, "x"), EStringListError);

  list.SetDuplicates(dupAccept);
  // With dupAccept the second banana is kept, so Find has two equal lines to choose between.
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
  // The case-insensitive search stops at "A" at 1, before the exact "a" at 2.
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
      // Each line is one to five characters drawn from the pool, since k starts at 0 to 4.
      for (int k = static_cast<int>(random() % 5); k >= 0; --k) line += pool[random() % pool.size()];
      list.Add(line);
    }
    // One line with bytes above ASCII is added to check the order beside it as well.
    list.Add("\xC3\xA9t\xC3\xA9");
    for (int i = 1; i < list.GetCount(); ++i) {
      const QString before = QString::fromUtf8(list.Get(i - 1).c_str());
      const QString after = QString::fromUtf8(list.Get(i).c_str());
      // Qt's case-insensitive compare is the reference; each neighbouring pair must not decrease.
      const int folded = QString::compare(before, after, Qt::CaseInsensitive);
      ASSERT_LE(folded, 0) << list.Get(i - 1) << " | " << list.Get(i);
      // Case decides only between lines that are equal without it, and then lower case first.
      if (caseSensitive && folded == 0 && before != after) {
        // at is the first place where the two differ; since the folded forms are equal, the
        // characters there differ only in case.
        const qsizetype at = std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin();
        ASSERT_TRUE(before[at].isLower()) << list.Get(i - 1) << " | " << list.Get(i);
      }
    }
  }
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  list.SetText("Font=Arial\r\nSize=10\r\nplain\r\nEmpty=");
  // Name lookup ignores case: "size" finds Size=10.
  EXPECT_EQ(list.GetValues("size"), "10");
  EXPECT_EQ(list.GetValues("Empty"), "");
  EXPECT_EQ(list.GetValues("missing"), "");
  EXPECT_EQ(list.GetNames(0), "Font");
  // A line without = has an empty name, so IndexOfName cannot find it by its text.
  EXPECT_EQ(list.GetNames(2), "");
  EXPECT_EQ(list.IndexOfName("plain"), -1);
  list.SetValues("Size", "12");
  list.SetValues("Style", "1");
  list.SetValues("Font", "");
  // Setting an existing name changes it in place, a new name is appended, and an empty value
  // deletes the line.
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
  // Nested brackets hold back both events until the outer EndUpdate, which then fires one pair for
  // the two changes.
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  TStringList source;
  source.SetText("x\r\ny\r\nz");
  list.Assign(&source);
  // Assign fires OnChange once for the whole copy, not once per line.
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
  // Move takes the line at 0 and puts it at 2, carrying its object with it.
  list.Move(0, 2);
  EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"one", "three", "two"}));
  EXPECT_EQ(list.GetObject(2), &second);
  EXPECT_EQ(list.IndexOfObject(&first), 0);
  list.AddStrings(&list);  // doubling itself stops at the original count
  EXPECT_EQ(list.GetCount(), 6);
  // The copied lines keep their objects: index 5 is the copy of index 2, which holds second.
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
  // Bytes that are not valid UTF-8 are read as Windows-1252, and a bare LF still ends a line.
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
  // rfind at 0 checks only the start of the message; the system reason after it may vary.
  EXPECT_EQ(MessageOf([&] { back.LoadFromFile(missing); }).rfind("Cannot open file \"" + missing + "\". ", 0), 0u);
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"café", "next"}));  // unchanged after the failure
  // A path inside missing folders cannot be created, which raises EFCreateError rather than
  // EFOpenError.
  EXPECT_THROW(list.SaveToFile(file("no_dir/x/y.txt")), EFCreateError);
}

TEST(StringListTest, ASaveThatFailsPartWayLeavesTheOldFileWhole) {
  using TSave = std::function<void(const AnsiString& Path, const std::vector<AnsiString>& Lines)>;
  const TSave saveText = [](const AnsiString& Path, const std::vector<AnsiString>& Lines) {
    WriteTextFile(Path, Joined(Lines));
  };
  const TSave saveList = [](const AnsiString& Path, const std::vector<AnsiString>& Lines) {
    TStringList list;
    for (const AnsiString& line : Lines) list.Add(line);
    list.SaveToFile(Path);
  };
  const TSave saveLines = [](const AnsiString& Path, const std::vector<AnsiString>& Lines) {
    WriteTextLines(Path, Lines);
  };
  struct TCase {
    const char* What;
    size_t OldSize;  // 0: no file before the save
    size_t NewSize;
    rlim_t Room;  // how far the disk lets a file grow
    TSave Save;
  };
  // In every case the new text is larger than the room, so each save fails part-way; OldSize 0
  // checks that a first save leaves no partial file.
  const TCase cases[] = {
      {"a CSV text that grows past the room left", 3642, 38267, 12288, saveText},
      {"a rewrite of the same length refused part-way", 38267, 38267, 16384, saveText},
      {"a settings text that grows", 7247, 61679, 32768, saveList},
      {"a page saved a piece at a time", 20000, 300000, 139264, saveLines},
      {"a file saved for the first time", 0, 50000, 4096, saveLines},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const QTemporaryDir folder;
    const AnsiString folderPath = folder.path().toStdString();
    const AnsiString path = folderPath + "/grid.csv";
    const AnsiString old = Joined(LinesOfSize(c.OldSize, "old"));
    // The old file is written before the limit is set, so it starts whole.
    if (c.OldSize > 0) std::ofstream(path, std::ios::binary) << old;
    const std::vector<AnsiString> newLines = LinesOfSize(c.NewSize, "new");
    // Confirms that LinesOfSize hit the exact size, so the sizes in the cases are the bytes saved.
    ASSERT_EQ(Joined(newLines).size(), c.NewSize);
    {
      // fullDisk lives only in this block, and the retry below runs after it is destroyed.
      const TFileSizeLimit fullDisk(c.Room);
      EXPECT_EQ(MessageOf([&] { c.Save(path, newLines); }), "Cannot write file \"" + path + "\". File too large");
    }
    if (c.OldSize > 0) {
      EXPECT_TRUE(FileContents(path) == old) << "the file holds " << FileContents(path).size() << " bytes";
      EXPECT_EQ(FolderNames(folderPath), std::vector<std::string>{"grid.csv"}) << "nothing is left beside it";
    } else {
      EXPECT_TRUE(FolderNames(folderPath).empty()) << "no file, not a file cut short";
    }
    c.Save(path, newLines);
    EXPECT_TRUE(FileContents(path) == Joined(newLines)) << "with room, the save goes through";
  }
}

TEST(StringListTest, ASaveKilledAtAnyMomentLeavesOneWholeVersion) {
  const QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString() + "/entries.csv";
  // A long grid and a short one, saved into one file by turns.
  const AnsiString longText = Joined(LinesOfSize(316000, "long"));
  const AnsiString shortText = Joined(LinesOfSize(139000, "short"));
  const auto started = std::chrono::steady_clock::now();
  // Timing one long save sets the range of the kill delays.
  WriteTextFile(path, longText);
  const auto saveTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  WriteTextFile(path, shortText);
  // Kills at any moment of one of the first few saves: the saver says when each save begins, so
  // that the kill comes within a save's time after the chosen one began, however slowly a busy
  // machine runs the saver.
  std::uniform_int_distribution<int> chosenSave(0, 3);
  // Delays run from zero to one save's time plus a millisecond, so kills land anywhere in a save
  // or just after it.
  std::uniform_int_distribution<int64_t> moment(0, saveTime.count() + 1000);
  std::mt19937 random(32);
  int interrupted = 0;
  for (int kill = 0; kill < 40; ++kill) {
    int begun[2];
    ASSERT_EQ(pipe(begun), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    // The child saves the long and short texts by turns without end, writing one byte to the pipe
    // before each save. It leaves only through _exit, on a failed write or save, or through the
    // kill.
    if (saver == 0) {
      close(begun[0]);
      for (int save = 0;; ++save) {
        if (write(begun[1], "s", 1) != 1) _exit(1);
        try {
          WriteTextFile(path, save % 2 == 0 ? longText : shortText);
        } catch (...) {
          _exit(1);
        }
      }
    }
    // Closing the parent's write end lets a read return 0 once the child is gone, instead of
    // blocking.
    close(begun[1]);
    char said = 0;
    // Reading chosenSave + 1 bytes means the chosen save, 0 to 3, has begun.
    for (int save = chosenSave(random); save >= 0; --save) ASSERT_EQ(read(begun[0], &said, 1), 1);
    usleep(static_cast<useconds_t>(moment(random)));
    ::kill(saver, SIGKILL);
    close(begun[0]);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    // A saver that stopped on its own hit an error, so this kill tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";
    const AnsiString now = FileContents(path);
    // Whenever the kill came, the file must hold one complete version, never a mix or a cut.
    ASSERT_TRUE(now == longText || now == shortText)
        << "after kill " << kill << " the file holds " << now.size() << " bytes";
    interrupted += now == longText ? 1 : 0;
  }
  EXPECT_GT(interrupted, 0) << "some kills came after the long grid was saved";
}
