// The results pages: one per race, the runners in grid order with their places, between the
// header and footer texts.
#include "app/ResultsPage.h"

#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/HtmlText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/TextConvert.h"

namespace {

AnsiString HeadingCell(const AnsiString& Html) { return "<td align=\"center\"><strong>" + Html + "</strong></td>"; }

// A data cell's line is built in place around its text: a page has thousands of them.
constexpr std::string_view kDataCellStart = "<td align=\"center\">&nbsp;";
constexpr std::string_view kDataCellEnd = "&nbsp;</td>";

// The last column names the race's free column; its name is typed text.
TResultsColumn SpecialColumn(const AnsiString& SpecialName) {
  return {"&nbsp;" + HtmlEscape(SpecialName) + "&nbsp;", kSpecialColumn};
}

// The texts of the columns a page reads, for every row of the grid. After the ranking sort the
// grid keeps its cells a column at a time, so each column is read whole, top to bottom: every
// cell lies next to the one read before it, where reading row by row would search for each.
class TPageTexts {
 public:
  using TReader = std::function<AnsiString(int ACol, int ARow)>;
  TPageTexts(const TReader& Read, const std::vector<int>& Columns, int RowCount) {
    for (const int col : Columns) {
      if (col < 0 || Find(col) != nullptr) continue;
      std::vector<AnsiString>& texts = FColumns.emplace_back(col, std::vector<AnsiString>(RowCount)).second;
      for (int row = 1; row < RowCount; ++row) texts[row] = Read(col, row);
    }
  }
  // One of the columns read.
  const AnsiString& operator()(int ACol, int ARow) const { return (*Find(ACol))[ARow]; }

 private:
  const std::vector<AnsiString>* Find(int ACol) const {
    for (const auto& [col, texts] : FColumns) {
      if (col == ACol) return &texts;
    }
    return nullptr;
  }

  std::vector<std::pair<int, std::vector<AnsiString>>> FColumns;
};

bool IsListedOnPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn,
                    const TPageTexts& Texts, int ARow) {
  const AnsiString& filter = Texts(FilterColumn, ARow);
  if (FilterValue.empty() ? filter.empty() : filter != FilterValue) return false;
  return Layout.NotFinishedColumn < 0 || Texts(Layout.NotFinishedColumn, ARow) != "DNF";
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
  const int rowCount = Tabrix1->GetRowCount();
  std::vector<int> columnsRead = {FilterColumn, Layout.NotFinishedColumn, kAgeGroupColumn};
  for (const TResultsColumn& column : Layout.Columns) columnsRead.push_back(column.Field);
  const TPageTexts texts([this](int ACol, int ARow) { return CellText(ACol, ARow); }, columnsRead, rowCount);
  AnsiString line;
  for (int row = 1; row < rowCount; ++row) {
    if (!IsListedOnPage(Layout, FilterValue, FilterColumn, texts, row)) continue;
    const int divisionPlace = ++divisionCounts[texts(kAgeGroupColumn, row)];
    ++place;
    page.Add("<tr>");
    for (const TResultsColumn& column : Layout.Columns) {
      line.assign(kDataCellStart);
      switch (column.Field) {
        case kPlaceField: line += IntToStr(place); break;
        case kDivisionPlaceField: line += IntToStr(divisionPlace); break;
        default: AppendHtmlEscaped(line, texts(column.Field, row));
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
  if (FReportPages != nullptr) {
    Memo1->GetLines()->SaveToReplacement(FReportPages->Add(FileName));
    return;
  }
  Memo1->GetLines()->SaveToFile(FileName);
  CppWebBrowser1->Navigate(FileName);
}
