// The results pages: one per race, the runners in grid order with their places, between the
// header and footer texts.
#include "app/ResultsPage.h"

#include <map>

#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/HtmlText.h"
#include "platform/system/TextConvert.h"

namespace {

AnsiString HeadingCell(const AnsiString& Html) { return "<td align=\"center\"><strong>" + Html + "</strong></td>"; }

AnsiString DataCell(const AnsiString& Html) { return "<td align=\"center\">&nbsp;" + Html + "&nbsp;</td>"; }

// The last column names the race's free column; its name is typed text.
TResultsColumn SpecialColumn(const AnsiString& SpecialName) {
  return {"&nbsp;" + HtmlEscape(SpecialName) + "&nbsp;", kSpecialColumn};
}

}  // namespace

void TForm1::WriteRaceResults(const AnsiString& SpecialName, int BibColumn, int TimeColumn,
                              const AnsiString& FilterValue, int FilterColumn, const AnsiString& Title,
                              const AnsiString& FileName) {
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

bool TForm1::IsListedOnPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn, int ARow) {
  const AnsiString filter = CellText(FilterColumn, ARow);
  if (FilterValue.empty() ? filter.empty() : filter != FilterValue) return false;
  return Layout.NotFinishedColumn < 0 || CellText(Layout.NotFinishedColumn, ARow) != "DNF";
}

void TForm1::WriteResultsPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn,
                              const AnsiString& FileName) {
  TStrings& page = *Memo1->GetLines();
  Memo1->SetText(HeaderDeclaringUtf8(Memo2->GetText()));
  page.Add("<h3>" + HtmlEscape(Layout.Title) + "</h3>");
  page.Add("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
  page.Add("<tr>");
  for (const TResultsColumn& column : Layout.Columns) page.Add(HeadingCell(column.HeadingHtml));
  page.Add("</tr>");

  int place = 0;
  std::map<AnsiString, int> divisionCounts;
  for (int row = 1; row < Tabrix1->GetRowCount(); ++row) {
    if (!IsListedOnPage(Layout, FilterValue, FilterColumn, row)) continue;
    const int divisionPlace = ++divisionCounts[CellText(kAgeGroupColumn, row)];
    ++place;
    page.Add("<tr>");
    for (const TResultsColumn& column : Layout.Columns) {
      switch (column.Field) {
        case kPlaceField: page.Add(DataCell(IntToStr(place))); break;
        case kDivisionPlaceField: page.Add(DataCell(IntToStr(divisionPlace))); break;
        default: page.Add(DataCell(HtmlEscape(CellText(column.Field, row))));
      }
    }
    page.Add("</tr>");
  }
  page.Add("</table>");
  page.Add(Memo3->GetText());
  page.SaveToFile(FileName);
  CppWebBrowser1->Navigate(FileName);
}
