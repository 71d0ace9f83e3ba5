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

// The texts of the row being listed, each read from the grid once: a page reads the filter,
// "DNF" and division columns of a row before it shows them.
class TRowTexts {
 public:
  using TReader = std::function<AnsiString(int ACol, int ARow)>;
  TRowTexts(TReader Read, size_t ColumnsRead) : FRead(std::move(Read)) { FTexts.reserve(ColumnsRead); }
  void MoveTo(int ARow) {
    FRow = ARow;
    FTexts.clear();
  }
  // Valid until the next column is first read.
  const AnsiString& operator()(int ACol) {
    for (const auto& [col, text] : FTexts) {
      if (col == ACol) return text;
    }
    return FTexts.emplace_back(ACol, FRead(ACol, FRow)).second;
  }

 private:
  TReader FRead;
  int FRow = 0;
  std::vector<std::pair<int, AnsiString>> FTexts;
};

bool IsListedOnPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn, TRowTexts& Row) {
  const AnsiString& filter = Row(FilterColumn);
  if (FilterValue.empty() ? filter.empty() : filter != FilterValue) return false;
  return Layout.NotFinishedColumn < 0 || Row(Layout.NotFinishedColumn) != "DNF";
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
  // The filter, "DNF" and division columns besides the shown ones.
  const size_t columnsRead = Layout.Columns.size() + 3;
  TRowTexts row([this](int ACol, int ARow) { return CellText(ACol, ARow); }, columnsRead);
  AnsiString line;
  for (int rowIndex = 1; rowIndex < Tabrix1->GetRowCount(); ++rowIndex) {
    row.MoveTo(rowIndex);
    if (!IsListedOnPage(Layout, FilterValue, FilterColumn, row)) continue;
    const int divisionPlace = ++divisionCounts[row(kAgeGroupColumn)];
    ++place;
    page.Add("<tr>");
    for (const TResultsColumn& column : Layout.Columns) {
      line.assign(kDataCellStart);
      switch (column.Field) {
        case kPlaceField: line += IntToStr(place); break;
        case kDivisionPlaceField: line += IntToStr(divisionPlace); break;
        default: AppendHtmlEscaped(line, row(column.Field));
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
