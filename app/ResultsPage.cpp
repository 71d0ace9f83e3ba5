// The results pages: one per race, the runners in grid order with their places, between the
// header and footer texts.
#include "app/ResultsPage.h"

#include <map>
#include <string_view>
#include <vector>

#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/HtmlText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/TextConvert.h"

namespace {

// A heading's text goes in as it stands, so HeadingHtml must already be markup; this is why
// SpecialColumn escapes the organiser's typed name.
AnsiString HeadingCell(const AnsiString& Html) { return "<td align=\"center\"><strong>" + Html + "</strong></td>"; }

// A data cell's line is built in place around its text: a page has thousands of them.
constexpr std::string_view kDataCellStart = "<td align=\"center\">&nbsp;";
constexpr std::string_view kDataCellEnd = "&nbsp;</td>";

// The last column names the race's free column; its name is typed text.
TResultsColumn SpecialColumn(const AnsiString& SpecialName) {
  return {"&nbsp;" + HtmlEscape(SpecialName) + "&nbsp;", kSpecialColumn};
}

}  // namespace

void TForm1::WriteRaceResults(const AnsiString& SpecialName, int BibColumn, int TimeColumn,
                              const AnsiString& FilterValue, int FilterColumn, const AnsiString& Title,
                              const AnsiString& FileName) {
  // TIME is also the NotFinishedColumn: a runner whose time the report marked "DNF" is left off
  // this page and takes neither a place nor a division place.
  const TResultsLayout layout{Title,
                              {{"PL", kPlaceField},
                               {"NAME", kNameColumn},
                               {"BIB", BibColumn},
                               {"SEX", kSexColumn},
                               {"AGE", kAgeColumn},
                               {"DIV", kAgeGroupColumn},
                               {"DIV PL", kDivisionPlaceField},
                               {"TIME", TimeColumn},
                               SpecialColumn(SpecialName)},
                              TimeColumn};
  WriteResultsPage(layout, FilterValue, FilterColumn, FileName);
}

void TForm1::WriteCombinedResults(const AnsiString& SpecialName, [[maybe_unused]] int TimeColumn,
                                  const AnsiString& FilterValue, int FilterColumn, const AnsiString& Title,
                                  const AnsiString& FileName) {
  // Runners with one placeholder time stay on this page, listed with "DNF".
  const TResultsLayout layout{Title,
                              {{"PL", kPlaceField},
                               {"NAME", kNameColumn},
                               {"5K BIB", kFiveKBibColumn},
                               {"5K", kFiveKTimeColumn},
                               {"10K BIB", kTenKBibColumn},
                               {"10K", kTenKTimeColumn},
                               {"SEX", kSexColumn},
                               {"AGE", kAgeColumn},
                               {"DIV", kAgeGroupColumn},
                               {"DIV Pl", kDivisionPlaceField},
                               {"TIME", kCombinedTimeColumn},
                               SpecialColumn(SpecialName)},
                              -1};
  WriteResultsPage(layout, FilterValue, FilterColumn, FileName);
}

void TForm1::WriteResultsPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn,
                              const AnsiString& FileName) {
  TStrings& page = *Memo1->GetLines();
  // Memo1 holds the page being built. SetText replaces whatever the previous page left with the
  // header, and the lines below are appended to it. The whole text stays in Memo1 after
  // publishing, where AddToRaceCode copies it into the race code.
  Memo1->SetText(HeaderDeclaringUtf8(Memo2->GetText()));
  page.Add("<h3>" + HtmlEscape(Layout.Title) + "</h3>");
  page.Add("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
  page.Add("<tr>");
  for (const TResultsColumn& column : Layout.Columns) page.Add(HeadingCell(column.HeadingHtml));
  page.Add("</tr>");

  // Only listed rows are counted, so places follow the grid's current order (the caller sorts on
  // the race's seconds first), and a skipped row leaves no gap in the numbering.
  int place = 0;
  // Division places are counted per age-group text as the rows come. Runners with no age group
  // share the count kept under the empty text.
  std::map<AnsiString, int> divisionCounts;
  const int rowCount = Tabrix1->GetRowCount();
  AnsiString line;
  for (int row = 1; row < rowCount; ++row) {
    // Listed: the filter column holds the filter value, or with no filter value any text.
    const AnsiString filter = CellText(FilterColumn, row);
    // With no filter value, a row whose filter cell is empty is skipped. The single-race report
    // passes the race's seconds column and "", so a runner without a bib or with bib 8888 is not
    // listed, because their seconds cell was emptied.
    if (FilterValue.empty() ? filter.empty() : filter != FilterValue) continue;
    if (Layout.NotFinishedColumn >= 0 && CellText(Layout.NotFinishedColumn, row) == "DNF") continue;
    const int divisionPlace = ++divisionCounts[CellText(kAgeGroupColumn, row)];
    ++place;
    page.Add("<tr>");
    for (const TResultsColumn& column : Layout.Columns) {
      line.assign(kDataCellStart);
      switch (column.Field) {
        case kPlaceField: line += IntToStr(place); break;
        case kDivisionPlaceField: line += IntToStr(divisionPlace); break;
        default: AppendHtmlEscaped(line, CellText(column.Field, row));
      }
      line += kDataCellEnd;
      page.Add(line);
    }
    page.Add("</tr>");
  }
  page.Add("</table>");
  page.Add(Memo3->GetText());
  PublishPage(FileName);
}

void TForm1::PublishPage(const AnsiString& FileName) {
  // During Generate Report, FReportPages points at the set of pages that replace the old ones
  // together, so the page is only collected here, neither saved nor shown. Outside a report, it is
  // saved at once and shown in the browser.
  if (FReportPages != nullptr) {
    Memo1->GetLines()->SaveToReplacement(FReportPages->Add(FileName));
    return;
  }
  Memo1->GetLines()->SaveToFile(FileName);
  CppWebBrowser1->Navigate(FileName);
}
