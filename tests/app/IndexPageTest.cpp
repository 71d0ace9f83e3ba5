// The index page beside the race file and the base64 race code in its posting form.
#include <QByteArray>
#include <QUrl>

#include "ReportFixture.h"

class IndexPageTest : public ReportTest {
 protected:
  // The race code of the index page, decoded.
  AnsiString DecodedRaceCode(const AnsiString& IndexPage) {
    const AnsiString open = "rows=\"12\">\r\n";
    const size_t start = IndexPage.find(open);
    const size_t end = IndexPage.find("\r\n</textarea></td></tr>");
    if (start == AnsiString::npos || end == AnsiString::npos) return "no race code in the page";
    const AnsiString code = IndexPage.substr(start + open.size(), end - start - open.size());
    EXPECT_EQ(code.find_first_of("\r\n"), AnsiString::npos) << "the race code is one line";
    EXPECT_EQ(code.size() % 4, 0u);
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(code), QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_EQ(QByteArray::fromStdString(code), bytes.toBase64()) << "standard base64";
    return bytes.toStdString();
  }

  static AnsiString FormAndFooter(const AnsiString& Code) {
    return Lines({"</ul>", "<hr />", "<h3>Post To Web</h3>",
                  "<form method=\"post\" action=\"https://results.kestrava.example/postrace.php\">",
                  "<table border=\"0\" cellspacing=\"0\" cellpadding=\"3\">",
                  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one long line, split in two
                  "<tr valign=\"top\"><td>Race Title</td><td><input type=\"text\" name=\"q[race_title]\" value=\"\" "
                  "size=\"40\"></td></tr>",
                  "<tr valign=\"top\"><td>Your Name</td><td><input type=\"text\" name=\"q[name]\" value=\"\" "
                  "size=\"40\"></td></tr>",
                  "<tr valign=\"top\"><td>Email Address</td><td><input type=\"text\" name=\"q[email]\" value=\"\" "
                  "size=\"40\"></td></tr>",
                  "<tr valign=\"top\"><td>Notify Emails<br />(optional,one address per line)</td><td><textarea "
                  "name=\"q[emails]\" cols=\"50\" rows=\"12\"></textarea></td></tr>",
                  "<tr valign=\"top\"><td>Race Code<br />(Do Not Edit!)</td><td><textarea name=\"q[code]\" "
                  "cols=\"50\" rows=\"12\">",
                  Code, "</textarea></td></tr>",
                  "<tr><td>&nbsp;</td><td><input type=\"submit\" name=\"foo\" value=\"Submit\" /></td></tr>",
                  "</table>", "</form>"}) +
           Footer();
  }
};

TEST_F(IndexPageTest, LinksEveryRaceAndCarriesTheirPagesAsTheRaceCode) {
  TForm1& w = Race();
  w.Edit63->SetText("Spring 5K");
  w.Edit64->SetText("Spring <10K>");
  w.Edit65->SetText("Spring 15K");
  Runner(1, {"Ann", "F", "", "", "1", "2", "", "20:00", "41:00"});
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];

  const AnsiString index = Page("-index.html");
  const AnsiString code = DecodedRaceCode(index);
  const AnsiString folder = Path("spring.db");
  const AnsiString expectedCode =
      Lines({"15K", "Spring 15K", folder + "-15k_results.html ", Page("-15k_results.html"), "@@@@@@@@@@@@@@@@", "10K",
             "Spring <10K>", folder + "-10k_results.html ", Page("-10k_results.html"), "@@@@@@@@@@@@@@@@", "5K",
             "Spring 5K", folder + "-5k_results.html ", Page("-5k_results.html"), "@@@@@@@@@@@@@@@@"});
  EXPECT_EQ(code, expectedCode);
  EXPECT_EQ(index,
            Header() +
                Lines({"<h3>Kestrava Race Results</h3>", "<ul>",
                       // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one long line, split in two
                       "<li><a href=\"spring.db-15k_results.html\" target=\"_blank\">Dunmere 15K Challenge "
                       "Results</a></li>",
                       "<li><a href=\"spring.db-10k_results.html\" target=\"_blank\">Kestrava 10K Results</a></li>",
                       "<li><a href=\"spring.db-5k_results.html\" target=\"_blank\">Kestrava 5K Results</a></li>"}) +
                FormAndFooter(w.IdEncoderMIME1->Encode(expectedCode)));
  EXPECT_EQ(w.Memo1->GetText(), index) << "the memo holds the page last written";
  EXPECT_EQ(w.CppWebBrowser1->GetLocationURL(), folder + "-index.html");
  EXPECT_EQ(w.PageControl1->GetActivePage(), w.TabSheet2);
}

TEST_F(IndexPageTest, OnlyTheTenKGivesOneLinkAndOneBlock) {
  TForm1& w = Race();
  w.CheckBox2->SetChecked(false);
  w.CheckBox4->SetChecked(false);
  w.Edit64->SetText("Ten");
  w.Memo2->SetText("");
  w.Memo3->SetText("</html>");
  Runner(1, {"Ann", "F", "", "", "", "7", "", "", "41:00"});
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  const AnsiString tenK = Page("-10k_results.html");
  EXPECT_EQ(tenK, Lines({"<meta charset=\"utf-8\">"}) + TableStart("Ten") + SingleRaceHeadings("") +
                      DataRow({"1", "Ann", "7", "F", "", "", "1", "41:00", ""}) + Lines({"</table>", "</html>"}))
      << "an empty header adds only the declaration of UTF-8; a footer without a last line break gets one";
  const AnsiString index = Page("-index.html");
  EXPECT_EQ(index.find("<meta charset=\"utf-8\">\r\n<h3>Kestrava Race Results</h3>\r\n<ul>\r\n<li><a "
                       "href=\"spring.db-10k_results.html\" "
                       "target=\"_blank\">Kestrava 10K Results</a></li>\r\n</ul>\r\n"),
            0u);
  EXPECT_EQ(index.substr(index.size() - 18), "</form>\r\n</html>\r\n");
  const AnsiString code = DecodedRaceCode(index);
  EXPECT_EQ(code, Lines({"10K", "Ten", Path("spring.db") + "-10k_results.html ", tenK, "@@@@@@@@@@@@@@@@"}));
  EXPECT_FALSE(PageExists("-5k_results.html"));
  EXPECT_FALSE(PageExists("-15k_results.html"));
}

TEST_F(IndexPageTest, NoRaceTickedGivesAnEmptyRaceCode) {
  TForm1& w = Race();
  w.CheckBox2->SetChecked(false);
  w.CheckBox3->SetChecked(false);
  w.CheckBox4->SetChecked(false);
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Page("-index.html"), Header() + Lines({"<h3>Kestrava Race Results</h3>", "<ul>"}) + FormAndFooter(""));
}

TEST_F(IndexPageTest, AnUnwritablePageShowsTheFileCreationError) {
  TForm1& w = Race();
  RaceFileName = Path("missing-folder/spring.db");
  w.CheckBox3->SetChecked(false);
  w.CheckBox4->SetChecked(false);
  Generate();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Cannot create file \"" + Path("missing-folder/spring.db-5k_results.html") + "\"", 0), 0u)
      << Messages[0];
}

TEST_F(IndexPageTest, LinksOfARaceFileNamedWithMarkupAndBlanksLeadToItsPages) {
  const AnsiString name = "a&b \"x\" <y>.db";
  DialogAnswer = Path(name);
  Open().Button4Click(nullptr);
  Runner(1, {"Ann", "F", "", "", "1", "2", "", "20:00", "41:00"});
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  const AnsiString index = ReadFile(Path(name) + "-index.html");
  EXPECT_NE(index.find("<li><a href=\"a&amp;b%20%22x%22%20%3Cy%3E.db-5k_results.html\" target=\"_blank\">Kestrava 5K "
                       "Results</a></li>"),
            AnsiString::npos)
      << index;
  // Read as a browser reads them, the three links name the pages beside the index page.
  const QUrl indexUrl = QUrl::fromLocalFile(QString::fromStdString(Path(name) + "-index.html"));
  std::vector<AnsiString> pages;
  for (size_t at = index.find("href=\""); at != AnsiString::npos; at = index.find("href=\"", at + 1)) {
    const size_t start = at + 6;
    AnsiString href = index.substr(start, index.find('"', start) - start);
    ASSERT_EQ(href.find_first_of(" <>"), AnsiString::npos) << href;
    for (size_t amp = href.find("&amp;"); amp != AnsiString::npos; amp = href.find("&amp;", amp + 1)) {
      href.replace(amp, 5, "&");
    }
    const QUrl link(QString::fromStdString(href), QUrl::StrictMode);
    ASSERT_TRUE(link.isValid()) << href;
    pages.push_back(indexUrl.resolved(link).toLocalFile().toStdString());
  }
  EXPECT_EQ(pages, (std::vector<AnsiString>{Path(name) + "-15k_results.html", Path(name) + "-10k_results.html",
                                            Path(name) + "-5k_results.html"}));
  for (const AnsiString& page : pages) EXPECT_TRUE(std::filesystem::exists(page)) << page;
}
