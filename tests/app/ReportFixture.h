#pragma once
// A race laid out in the main window, ready for "Generate Report", and the page texts the report
// is expected to write.
#include <initializer_list>

#include "RaceWindowFixture.h"

class ReportTest : public RaceWindowTest {
 protected:
  TForm1& Race() {
    DialogAnswer = Path("spring.db");
    TForm1& w = Open();
    w.Button4Click(nullptr);
    return w;
  }

  // Columns 1 to 9 of an entry row: name, sex, age, special, 5K bib, 10K bib, age group, 5K time,
  // 10K time. Empty texts leave the cell unwritten.
  void Runner(int Row, std::initializer_list<const char*> Texts) {
    int col = 1;
    for (const char* text : Texts) {
      if (*text != '\0') SetCell(col, Row, text);
      ++col;
    }
  }

  static void Division(TDivisionRow& Row, const char* Begin, const char* End, const char* Label) {
    Row.BeginAge->SetText(Begin);
    Row.EndAge->SetText(End);
    Row.Label->SetText(Label);
  }

  // Clicks "Generate Report" as the user does: an exception ends up in a message box.
  void Generate() {
    RunGuarded([this] { Window->Button3->Click(); });
  }

  AnsiString Page(const AnsiString& Suffix) const { return ReadFile(Path("spring.db") + Suffix); }
  bool PageExists(const AnsiString& Suffix) const { return std::filesystem::exists(Path("spring.db") + Suffix); }

  // Each line followed by CR LF.
  static AnsiString Lines(std::initializer_list<AnsiString> Texts) {
    AnsiString text;
    for (const AnsiString& line : Texts) text += line + "\r\n";
    return text;
  }

  // How a page begins with the window's initial header text, which declares no character set:
  // the page declares UTF-8 right after the head tag. The window's initial footer text.
  static AnsiString Header() {
    return Lines({"<html>", "<head><meta charset=\"utf-8\">", "<title>Kestrava Race Results</title>",
                  "<style type=\"text/css\">", "body { font-family: Arial; font-size:10pt; }",
                  "td { font-size: 10pt; }", "</style>", "</head>", "", "<body>", ""});
  }
  // The footer text is one addition to the page, and the page adds a line break after it.
  static AnsiString Footer() { return Lines({"</body>", "</html>", ""}); }

  static AnsiString HeadingRow(std::initializer_list<AnsiString> Headings, const AnsiString& Special) {
    AnsiString text = "<tr>\r\n";
    for (const AnsiString& heading : Headings) text += "<td align=\"center\"><strong>" + heading + "</strong></td>\r\n";
    return text + "<td align=\"center\"><strong>&nbsp;" + Special + "&nbsp;</strong></td>\r\n</tr>\r\n";
  }
  static AnsiString DataRow(std::initializer_list<AnsiString> Cells) {
    AnsiString text = "<tr>\r\n";
    for (const AnsiString& cell : Cells) text += "<td align=\"center\">&nbsp;" + cell + "&nbsp;</td>\r\n";
    return text + "</tr>\r\n";
  }
  static AnsiString TableStart(const AnsiString& TitleHtml) {
    return Lines(
        {"<h3>" + TitleHtml + "</h3>", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"});
  }
  static AnsiString SingleRaceHeadings(const AnsiString& Special) {
    return HeadingRow({"PL", "NAME", "BIB", "SEX", "AGE", "DIV", "DIV PL", "TIME"}, Special);
  }
  static AnsiString CombinedHeadings(const AnsiString& Special) {
    return HeadingRow({"PL", "NAME", "5K BIB", "5K", "10K BIB", "10K", "SEX", "AGE", "DIV", "DIV Pl", "TIME"}, Special);
  }
};
