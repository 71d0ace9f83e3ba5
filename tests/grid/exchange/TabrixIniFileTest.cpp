/*
 * Tests the settings store TTabrixIniFile: how it parses given lines into sections and entries,
 * looks them up without regard to case, appends writes and converts numbers and booleans. It also
 * checks that the store gives its contents back sorted by section, with a blank line after each
 * section. Later tests save the lines to a file with UpdateFile and load them again, checking that
 * file and lines agree and that a missing file gives an empty store.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "grid/exchange/ini/TabrixIniFile.h"

namespace {
void Fill(TStringList& List, std::initializer_list<const char*> Text) {
  for (const char* line : Text) List.Add(line);
}
}  // namespace

TEST(TabrixIniFile, ParsingKeepsLinesRawAndDropsCommentsAndOrphans) {
  TTabrixIniFile ini("", true);
  TStringList input;
  Fill(input, {"orphan=1", "[Grid]", " key=1", "key=2", "; comment", "[Grid] ", "x", "", "[Empty]"});
  ini.SetStrings(&input);
  // Names aren't trimmed: "key" finds "key=2" and " key" finds "key=1".
  EXPECT_EQ(ini.ReadString("Grid", "key", "d"), "2");
  EXPECT_EQ(ini.ReadString("Grid", " key", "d"), "1");
  // Section and name lookups ignore case.
  EXPECT_EQ(ini.ReadString("grid", "KEY", "d"), "2");
  // The line before any header belongs to no section and is dropped.
  EXPECT_EQ(ini.ReadString("Grid", "orphan", "d"), "d");
  // A line without "=" holds no value, so the default comes back.
  EXPECT_EQ(ini.ReadString("Grid", "x", "d"), "d");
  TStringList names;
  ini.ReadSection("Grid", &names);
  ASSERT_EQ(names.GetCount(), 4);  // " key", "key", "[Grid] " (no "="), "x"
  EXPECT_EQ(names.Get(2), "");
  EXPECT_TRUE(ini.SectionExists("Grid"));
  // A header with no lines under it doesn't count as an existing section.
  EXPECT_FALSE(ini.SectionExists("Empty"));
  EXPECT_TRUE(ini.ValueExists("Grid", "KEY"));
}

TEST(TabrixIniFile, WritesAppendAndTextComesOutSortedBySection) {
  TTabrixIniFile ini("", true);
  ini.WriteInteger("Row.Height", "3", -12);
  ini.WriteString("Grid", "a", "x");
  // Differing only in case, "grid" is the same section; the second "a" is appended rather than
  // replacing, and reads return the first one.
  ini.WriteString("grid", "a", "y");
  ini.WriteBool("Cell.Color", "1 2", true);
  // Wide texts are stored as UTF-8 bytes.
  ini.WriteWideString("Grid", "w", u"\u00e9");
  TStringList out;
  out.Add("kept");
  // GetStrings adds its lines after whatever the list already holds.
  ini.GetStrings(&out);
  EXPECT_EQ(
      out.GetText(),
      "kept\r\n[Cell.Color]\r\n1 2=1\r\n\r\n[Grid]\r\na=x\r\na=y\r\nw=\xC3\xA9\r\n\r\n[Row.Height]\r\n3=-12\r\n\r\n");
  EXPECT_EQ(ini.ReadString("Grid", "a", ""), "x");
}

TEST(TabrixIniFile, NumbersReadBackOrGiveTheDefault) {
  TTabrixIniFile ini("", true);
  ini.WriteBool("S", "b", false);
  ini.WriteString("S", "five", "5");
  ini.WriteString("S", "hex", "$1F");
  ini.WriteString("S", "bad", "abc");
  ini.WriteFloat("S", "f", 0.5);
  EXPECT_FALSE(ini.ReadBool("S", "b", true));
  // A nonzero number reads as true, while a text that is no number gives the default.
  EXPECT_TRUE(ini.ReadBool("S", "five", false));
  EXPECT_TRUE(ini.ReadBool("S", "bad", true));
  // A leading "$" marks hexadecimal, so "$1F" is 31.
  EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("S", "bad", 7), 7);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "0.5");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f", 9), 0.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "bad", 9), 9);
}

// The text a store writes to its file is the text it gives as lines, and reading the file back
// gives the same store: headers, CR LF, LF and CR breaks, comments, repeated headers, and wide
// texts written under names that are and are not UTF-8.
TEST(TabrixIniFile, TheFileHoldsWhatTheLinesSay) {
  TStringList input;
  // The breaks are mixed CR LF, LF and CR. "[b]" and the second "[B]" both repeat section B, so
  // "lost=1" and "lost=2" must vanish, just as the comment line and the blank line do.
  input.SetText("[B]\r\nx=1\n;note\r[A]\r\n\r\ny=2\r\n[b]\r\nlost=1\r\n[C]\r\n[B]\r\nlost=2\r\n");
  TTabrixIniFile ini(AnsiString(), true);
  ini.SetStrings(&input);
  // A name byte that isn't UTF-8 is written out converted, as the expected text shows.
  ini.WriteWideString("A", "n\xE9", u"\u00E9t\u00E9");
  ini.WriteWideString("A", "key", u"v");
  ini.WriteString("A", "z", "last");
  TStringList lines;
  ini.GetStrings(&lines);
  QTemporaryDir folder;
  const AnsiString name = folder.path().toStdString() + "/settings.ini";
  TTabrixIniFile saved(name, true);
  saved.SetStrings(&lines);
  // UpdateFile writes the store's lines to its file.
  saved.UpdateFile();
  TStringList written;
  written.LoadFromFile(name);
  EXPECT_EQ(written.GetText(), lines.GetText());
  EXPECT_EQ(lines.GetText(),
            "[A]\r\ny=2\r\nn\xC3\xA9=\xC3\xA9t\xC3\xA9\r\nkey=v\r\nz=last\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\n\r\n");
  TTabrixIniFile loaded(name, false);
  TStringList reloaded;
  loaded.GetStrings(&reloaded);
  EXPECT_EQ(reloaded.GetText(), lines.GetText());
  // Section A holds y, the converted name, key and z, which makes four lines, and it is found by a
  // lower-case name.
  EXPECT_EQ(loaded.SectionLines("a").GetCount(), 4);
  EXPECT_EQ(loaded.SectionLines("none").GetCount(), 0);
  // Read from a file, the repeated headers are dropped as from the lines.
  const AnsiString inputName = folder.path().toStdString() + "/input.ini";
  input.SaveToFile(inputName);
  TTabrixIniFile fromFile(inputName, false);
  TStringList fromFileLines;
  fromFile.GetStrings(&fromFileLines);
  EXPECT_EQ(fromFileLines.GetText(), "[A]\r\ny=2\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\n\r\n");
}

TEST(TabrixIniFile, FilesRoundTripAndMissingFilesAreEmpty) {
  const AnsiString name = testing::TempDir() + "tabrix_ini_test.ini";
  {
    TTabrixIniFile ini(name, true);
    ini.WriteString("B", "k", "v");
    ini.WriteString("A", "k", "w");
    // Sections are sorted on writing, so A comes before B in the file.
    ini.UpdateFile();
  }
  TStringList raw;
  raw.LoadFromFile(name);
  EXPECT_EQ(raw.GetText(), "[A]\r\nk=w\r\n\r\n[B]\r\nk=v\r\n\r\n");
  TTabrixIniFile loaded(name, false);
  EXPECT_EQ(loaded.ReadString("b", "K", ""), "v");
  // A file that doesn't exist gives an empty store rather than an error.
  TTabrixIniFile missing(name + ".none", false);
  EXPECT_FALSE(missing.SectionExists("A"));
  // A removal that returns 0 confirms the file was written.
  EXPECT_EQ(std::remove(name.c_str()), 0);
}
