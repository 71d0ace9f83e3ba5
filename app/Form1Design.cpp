// The main window's design: its pages, the side panel and every named control with its texts.
#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/RaceTables.h"
#include "platform/graphics/Font.h"

namespace {

// Edit numbers (begin age, end age, label) of the division rows, top to bottom.
constexpr int kMaleEdits[kDivisionRows][3] = {
    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {12, 13, 14}, {15, 16, 17}, {18, 19, 20}, {21, 22, 23}, {24, 25, 26},
    {27, 28, 29}, {30, 31, 32}, {69, 70, 71}, {72, 73, 74}, {75, 76, 77}, {78, 79, 80}, {81, 82, 83}, {84, 85, 86}};
// For the first ten rows the female edits count down: row 1 is Edit62 for the begin age, Edit61
// for the end age and Edit60 for the label, down to Edit33. The last six rows count up from
// Edit87, as the male rows do.
constexpr int kFemaleEdits[kDivisionRows][3] = {{62, 61, 60}, {59, 58, 57}, {56, 55, 54},   {53, 52, 51},
                                                {50, 49, 48}, {47, 46, 45}, {44, 43, 42},   {41, 40, 39},
                                                {38, 37, 36}, {35, 34, 33}, {87, 88, 89},   {90, 91, 92},
                                                {93, 94, 95}, {96, 97, 98}, {99, 100, 101}, {102, 103, 104}};

// The Header page's memo starts with these lines, one memo line each and in this order, and an
// empty text becomes an empty line. They open the html, head and body that the footer lines close.
constexpr const char* kHeaderLines[] = {"<html>",
                                        "<head>",
                                        "<title>Kestrava Race Results</title>",
                                        "<style type=\"text/css\">",
                                        "body { font-family: Arial; font-size:10pt; }",
                                        "td { font-size: 10pt; }",
                                        "</style>",
                                        "</head>",
                                        "",
                                        "<body>",
                                        ""};
// Added to Memo3 in CreateControls, one line each.
constexpr const char* kFooterLines[] = {"</body>", "</html>"};

// The window as designed, its side panel on the right. Every label, edit, button and check box
// has the height of its kind; a label beside an edit or a button sits kLabelDrop lower, so that
// their texts line up.
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
// The side panel's width as designed; the splitter beside it separates it from the pages.
constexpr int kSidePanelWidth = 200;
constexpr int kSplitterWidth = 4;
// Every label NewLabel makes has this width, whatever its caption.
constexpr int kLabelWidth = 170;
constexpr int kLabelHeight = 16;
constexpr int kEditHeight = 22;
constexpr int kButtonHeight = 27;
constexpr int kCheckBoxHeight = 20;
constexpr int kStaticTextHeight = 20;
constexpr int kLabelDrop = 3;

// "Race Info": a block for each race, its check box over the title and special column edits.
constexpr int kRaceBlockHeight = 110;
constexpr int kRaceCheckBoxWidth = 240;
constexpr int kRaceLabelLeft = 36;
constexpr int kRaceEditLeft = 210;
constexpr int kRaceEditWidth = 320;
// Measured from the top of the block. With the first block at 16, the title edit stands at 45 and
// its label at 48; the special column edit stands at 75 and its label at 78.
constexpr int kRaceTitleTop = 29;  // from the top of the block
constexpr int kRaceSpecialTop = 59;

// "Divisions": the page's heading, then a block for each sex: its caption, the column headings and
// a row of edits for each division.
constexpr int kPageHeadingTop = 12;
constexpr int kDivisionCaptionTop = 44;
constexpr int kDivisionHeadingsTop = 64;
constexpr int kDivisionFirstRowTop = 82;
// Row r of a block stands at 82 + 25·r, so the sixteenth row (r = 15) is at 457.
constexpr int kDivisionRowHeight = 25;
// Begin age at Left, end age at Left + 66, label at Left + 132.
constexpr int kDivisionColumnStep = 66;  // from the left of one column to the next
constexpr int kAgeEditWidth = 60;
constexpr int kDivisionLabelEditWidth = 150;
// The male label edit ends at 16 + 132 + 150 = 298, before the female block starts at 336.
constexpr int kFemaleBlockLeft = 336;
constexpr int kCopyButtonWidth = 240;

// The side panel: one column of controls inside its margins, and in it the entry box, whose own
// column holds the race number and time edits over the 10K box and the Store button.
constexpr int kSideMargin = 8;
// 200 − 2·8 = 184 pixels, running from 8 to 192 inside the panel.
constexpr int kSideColumnWidth = kSidePanelWidth - 2 * kSideMargin;
constexpr int kSelectedRaceTop = 28;
constexpr int kEntryBoxTop = 60;
constexpr int kEntryBoxHeight = 156;
constexpr int kEntryColumnLeft = 12;
constexpr int kEntryColumnWidth = 160;
constexpr int kRaceNumberTop = 22;
constexpr int kTimeTop = 67;
// The labels at 22 and 67 get their edits at 39 and 84.
constexpr int kLabelToEdit = 17;  // from the top of a label to the edit under it
constexpr int kStoreRowTop = 116;
constexpr int kTenKBoxWidth = 70;
// The Store button's left is 12 + 160 − 75 = 97, so its right edge meets the edits' right edge at
// 172.
constexpr int kStoreButtonWidth = 75;
constexpr int kRaceButtonsTop = 232;
// The race buttons' rows stand at 232, 266 and 300.
constexpr int kRaceButtonRowStep = 34;
// Open Race stands at 8 + 184 − 88 = 104 and ends at the column's right edge, 192. New Race starts
// at 8, which leaves 8 pixels between the two.
constexpr int kHalfButtonWidth = 88;

// "Entry": the grid as designed, before a race lays it out.
constexpr int kEntryColWidth = 84;
constexpr int kEntryRowHeight = 17;
constexpr int kRowNumberColWidth = 28;
constexpr TColor kEntrySelectionColor = RGB(182, 202, 234);

}  // namespace

// Labels carry only their captions and are not kept in fields, since nothing changes them after
// design. The caller gives the top, and a label beside an edit adds kLabelDrop itself.
TLabel* TForm1::NewLabel(TWinControl* Parent, const AnsiString& Caption, int Left, int Top) {
  auto* label = MakeOwned<TLabel>(this);
  label->SetParent(Parent);
  label->SetCaption(Caption);
  label->SetBounds(Left, Top, kLabelWidth, kLabelHeight);
  return label;
}

// The name is the designer name, such as "Edit63". Every edit has the same height; only the width
// varies.
TEdit* TForm1::NewEdit(TWinControl* Parent, const AnsiString& Name, int Left, int Top, int Width) {
  auto* edit = MakeOwned<TEdit>(this);
  edit->SetName(Name);
  edit->SetParent(Parent);
  edit->SetBounds(Left, Top, Width, kEditHeight);
  return edit;
}

// The callers hook the click handlers once the button exists.
TButton* TForm1::NewButton(TWinControl* Parent, const AnsiString& Name, const AnsiString& Caption, int Left, int Top,
                           int Width) {
  auto* button = MakeOwned<TButton>(this);
  button->SetName(Name);
  button->SetParent(Parent);
  button->SetCaption(Caption);
  button->SetBounds(Left, Top, Width, kButtonHeight);
  return button;
}

// PageControl1 must exist before the first page is made; CreateControls makes it first.
TTabSheet* TForm1::NewPage(const AnsiString& Name, const AnsiString& Caption) {
  auto* page = MakeOwned<TTabSheet>(this);
  page->SetName(Name);
  page->SetCaption(Caption);
  page->SetPageControl(PageControl1);
  return page;
}

// Only a visible memo fills its parent. Memo1 and Memo4 stay hidden and keep no alignment. With
// word wrap off, a long HTML line stays one line on screen.
TMemo* TForm1::NewMemo(TWinControl* Parent, const AnsiString& Name, bool Visible) {
  auto* memo = MakeOwned<TMemo>(this);
  memo->SetName(Name);
  memo->SetVisible(Visible);
  memo->SetWordWrap(false);
  memo->SetParent(Parent);
  if (Visible) memo->SetAlign(alClient);
  return memo;
}

// The order matters where one control uses another. PageControl1 comes before its pages, the pages
// before the controls placed on them, and SaveDialog1 before SaveDialog2 copies its settings.
void TForm1::CreateControls() {
  SetName("Form1");
  SetCaption(kProgramName);
  TFont arial;
  arial.SetName("Arial");
  arial.SetSize(8);
  // Assign copies the local font into the window's, so arial may go out of scope afterwards.
  GetFont()->Assign(&arial);
  SetBounds(0, 0, kWindowWidth, kWindowHeight);

  // The panel and the splitter both align to the right edge, and the page control fills what
  // remains.
  Panel1 = MakeOwned<TPanel>(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetWidth(kSidePanelWidth);
  Panel1->SetAlign(alRight);
  Splitter1 = MakeOwned<TSplitter>(this);
  Splitter1->SetName("Splitter1");
  Splitter1->SetParent(this);
  Splitter1->SetWidth(kSplitterWidth);
  Splitter1->SetAlign(alRight);
  PageControl1 = MakeOwned<TPageControl>(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);

  TabSheet8 = NewPage("TabSheet8", "Race Info");
  TabSheet6 = NewPage("TabSheet6", "Divisions");
  TabSheet1 = NewPage("TabSheet1", "Entry");
  TabSheet4 = NewPage("TabSheet4", "Header");
  TabSheet5 = NewPage("TabSheet5", "Footer");
  TabSheet2 = NewPage("TabSheet2", "Results");
  TabSheet3 = NewPage("TabSheet3", "Instructions");

  CreateRaceInfoPage();
  CreateDivisionsPage();
  CreateEntryGrid();
  Memo2 = NewMemo(TabSheet4, "Memo2", true);
  for (const char* line : kHeaderLines) Memo2->GetLines()->Add(line);
  Memo3 = NewMemo(TabSheet5, "Memo3", true);
  for (const char* line : kFooterLines) Memo3->GetLines()->Add(line);
  CppWebBrowser1 = MakeOwned<TWebBrowser>(this);
  CppWebBrowser1->SetName("CppWebBrowser1");
  CppWebBrowser1->SetParent(TabSheet2);
  CppWebBrowser1->SetAlign(alClient);
  CppWebBrowser2 = MakeOwned<TWebBrowser>(this);
  CppWebBrowser2->SetName("CppWebBrowser2");
  CppWebBrowser2->SetParent(TabSheet3);
  CppWebBrowser2->SetAlign(alClient);
  CreateSidePanel();

  // The hidden memos belong to the window itself rather than to a page.
  Memo1 = NewMemo(this, "Memo1", false);
  Memo4 = NewMemo(this, "Memo4", false);
  SaveDialog1 = MakeOwned<TSaveDialog>(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->SetTitle("Create New Race File");
  SaveDialog1->SetFilter("Race Database Files|*.db");
  SaveDialog1->SetDefaultExt(".db");
  // Choosing a file that exists asks before overwriting it, and the chosen folder must exist.
  SaveDialog1->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofPathMustExist});
  SaveDialog2 = MakeOwned<TSaveDialog>(this);
  SaveDialog2->SetName("SaveDialog2");
  SaveDialog2->SetTitle("Save Race To Another File");
  // SaveDialog2 takes SaveDialog1's filter, extension and options, so saving to another file
  // offers the same .db files.
  SaveDialog2->SetFilter(SaveDialog1->GetFilter());
  SaveDialog2->SetDefaultExt(SaveDialog1->GetDefaultExt());
  SaveDialog2->SetOptions(SaveDialog1->GetOptions());
  OpenDialog1 = MakeOwned<TOpenDialog>(this);
  OpenDialog1->SetName("OpenDialog1");
  OpenDialog1->SetFilter("Race Files|*.db");
  OpenDialog1->SetDefaultExt(".db");
  // Opening needs a file that already exists.
  OpenDialog1->SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist});
  IdEncoderMIME1 = MakeOwned<TIdEncoderMIME>(this);
  IdEncoderMIME1->SetName("IdEncoderMIME1");
  // '=' is the padding character of MIME base64.
  IdEncoderMIME1->SetFillChar('=');

  // The window opens on the Entry page.
  PageControl1->SetActivePage(TabSheet1);
  // Closing goes through FormCloseQuery, which keeps the window while a save waits or fails
  // unanswered.
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

void TForm1::CreateRaceInfoPage() {
  // The members are references to the form's fields, so assigning through race.Box, race.Title or
  // race.Special fills CheckBox2 to CheckBox4 and Edit63 to Edit68.
  struct TRaceControls {
    TCheckBox*& Box;
    const char* BoxCaption;
    TEdit*& Title;
    const char* TitleName;
    const char* TitleLabel;
    TEdit*& Special;
    const char* SpecialName;
    const char* SpecialLabel;
  };
  const TRaceControls races[] = {
      {CheckBox2, "Do 5K Race", Edit63, "Edit63", "5K Race Title", Edit66, "Edit66", "5K Special Column Name"},
      {CheckBox3, "Do 10K Race", Edit64, "Edit64", "10K Race Title", Edit67, "Edit67", "10K Special Column Name"},
      {CheckBox4, "Do 15K Race (Combined)", Edit65, "Edit65", "15K Race Title", Edit68, "Edit68",
       "15K Special Column Name"}};
  // The blocks start at 16, 126 and 236. After the loop top is 346, where the results site row
  // goes.
  int top = 16;
  // Counting from 2 names the boxes CheckBox2, CheckBox3 and CheckBox4 in the order of races,
  // matching the fields they fill.
  int number = 2;
  for (const TRaceControls& race : races) {
    race.Box = MakeOwned<TCheckBox>(this);
    race.Box->SetName("CheckBox" + std::to_string(number++));
    race.Box->SetParent(TabSheet8);
    race.Box->SetCaption(race.BoxCaption);
    race.Box->SetBounds(16, top, kRaceCheckBoxWidth, kCheckBoxHeight);
    // Every race starts checked.
    race.Box->SetChecked(true);
    NewLabel(TabSheet8, race.TitleLabel, kRaceLabelLeft, top + kRaceTitleTop + kLabelDrop);
    race.Title = NewEdit(TabSheet8, race.TitleName, kRaceEditLeft, top + kRaceTitleTop, kRaceEditWidth);
    NewLabel(TabSheet8, race.SpecialLabel, kRaceLabelLeft, top + kRaceSpecialTop + kLabelDrop);
    race.Special = NewEdit(TabSheet8, race.SpecialName, kRaceEditLeft, top + kRaceSpecialTop, kRaceEditWidth);
    top += kRaceBlockHeight;
  }
  // Only the special column edits get change handlers; they keep the entry grid's special heading
  // in step with the 10K box.
  Edit66->OnChange = [this](TObject* Sender) { Edit66Change(Sender); };
  Edit67->OnChange = [this](TObject* Sender) { Edit67Change(Sender); };

  NewLabel(TabSheet8, "Results Site (for Post To Web)", 16, top + kLabelDrop);
  Edit105 = NewEdit(TabSheet8, "Edit105", kRaceEditLeft, top, kRaceEditWidth);
  Edit105->OnExit = [this](TObject* Sender) { Edit105Exit(Sender); };
  Edit105->OnKeyPress = [this](TObject* Sender, char16_t& Key) { Edit105KeyPress(Sender, Key); };
}

// Lays out one sex's caption, its three column headings and sixteen rows of edits starting at
// Left. Each row keeps its three edits and the race file number that RaceFileIndexes gives for the
// same row.
void TForm1::CreateDivisionBlock(const char* Caption, int Left, TDivisionRow (&Rows)[kDivisionRows],
                                 const int (&EditNumbers)[kDivisionRows][3],
                                 const int (&RaceFileIndexes)[kDivisionRows]) {
  NewLabel(TabSheet6, Caption, Left, kDivisionCaptionTop);
  NewLabel(TabSheet6, "Begin Age", Left, kDivisionHeadingsTop);
  NewLabel(TabSheet6, "End Age", Left + kDivisionColumnStep, kDivisionHeadingsTop);
  NewLabel(TabSheet6, "Label", Left + 2 * kDivisionColumnStep, kDivisionHeadingsTop);
  for (int row = 0; row < kDivisionRows; ++row) {
    const int top = kDivisionFirstRowTop + row * kDivisionRowHeight;
    // The lambda reads row at each call, giving names such as "Edit3" for the first male begin
    // age.
    const auto name = [&](int column) { return "Edit" + std::to_string(EditNumbers[row][column]); };
    Rows[row] = {NewEdit(TabSheet6, name(0), Left, top, kAgeEditWidth),
                 NewEdit(TabSheet6, name(1), Left + kDivisionColumnStep, top, kAgeEditWidth),
                 NewEdit(TabSheet6, name(2), Left + 2 * kDivisionColumnStep, top, kDivisionLabelEditWidth),
                 RaceFileIndexes[row]};
  }
}

void TForm1::CreateDivisionsPage() {
  // The heading's own font is copied and only bold is added, so its face and size stay the
  // window's.
  TLabel* heading = NewLabel(TabSheet6, "Age/Sex Divisions", 16, kPageHeadingTop);
  TFont bold;
  bold.Assign(heading->GetFont());
  bold.SetStyle({fsBold});
  heading->SetFont(&bold);
  CreateDivisionBlock("Male", 16, MaleDivisions, kMaleEdits, kMaleDivisionNumbers);
  CreateDivisionBlock("Female", kFemaleBlockLeft, FemaleDivisions, kFemaleEdits, kFemaleDivisionNumbers);
  // Placed under the last division row, at 82 + 16·25 + 10 = 492.
  Button6 = NewButton(TabSheet6, "Button6", "Copy Male Divisions To Female", 16,
                      kDivisionFirstRowTop + kDivisionRows * kDivisionRowHeight + 10, kCopyButtonWidth);
  Button6->OnClick = [this](TObject* Sender) { Button6Click(Sender); };
}

void TForm1::CreateSidePanel() {
  // StaticText1 reads "None Selected" until a race file is selected.
  NewLabel(Panel1, "Selected Race", kSideMargin, 10);
  StaticText1 = MakeOwned<TStaticText>(this);
  StaticText1->SetName("StaticText1");
  StaticText1->SetParent(Panel1);
  StaticText1->SetBorderStyle(sbsSunken);
  StaticText1->SetCaption("None Selected");
  StaticText1->SetBounds(kSideMargin, kSelectedRaceTop, kSideColumnWidth, kStaticTextHeight);

  GroupBox1 = MakeOwned<TGroupBox>(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetParent(Panel1);
  GroupBox1->SetCaption("Race Result Entry");
  GroupBox1->SetBounds(kSideMargin, kEntryBoxTop, kSideColumnWidth, kEntryBoxHeight);
  NewLabel(GroupBox1, "Race #", kEntryColumnLeft, kRaceNumberTop);
  Edit1 = NewEdit(GroupBox1, "Edit1", kEntryColumnLeft, kRaceNumberTop + kLabelToEdit, kEntryColumnWidth);
  NewLabel(GroupBox1, "Time", kEntryColumnLeft, kTimeTop);
  Edit2 = NewEdit(GroupBox1, "Edit2", kEntryColumnLeft, kTimeTop + kLabelToEdit, kEntryColumnWidth);
  CheckBox1 = MakeOwned<TCheckBox>(this);
  CheckBox1->SetName("CheckBox1");
  CheckBox1->SetParent(GroupBox1);
  CheckBox1->SetCaption("10K");
  // The 10K box drops by kLabelDrop so that its caption lines up with the Store button's text at
  // 116.
  CheckBox1->SetBounds(kEntryColumnLeft, kStoreRowTop + kLabelDrop, kTenKBoxWidth, kCheckBoxHeight);
  Button2 = NewButton(GroupBox1, "Button2", "Store", kEntryColumnLeft + kEntryColumnWidth - kStoreButtonWidth,
                      kStoreRowTop, kStoreButtonWidth);
  // Enter in Race # moves to Time, and Enter in Time runs Store.
  Edit1->OnKeyPress = [this](TObject* Sender, char16_t& Key) { Edit1KeyPress(Sender, Key); };
  Edit2->OnKeyPress = [this](TObject* Sender, char16_t& Key) { Edit2KeyPress(Sender, Key); };
  CheckBox1->OnClick = [this](TObject* Sender) { CheckBox1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };

  // New Race and Open Race share the first row. Save Race and Generate Report span the whole
  // column below them.
  Button4 = NewButton(Panel1, "Button4", "New Race", kSideMargin, kRaceButtonsTop, kHalfButtonWidth);
  Button5 = NewButton(Panel1, "Button5", "Open Race", kSideMargin + kSideColumnWidth - kHalfButtonWidth,
                      kRaceButtonsTop, kHalfButtonWidth);
  Button1 =
      NewButton(Panel1, "Button1", "Save Race", kSideMargin, kRaceButtonsTop + kRaceButtonRowStep, kSideColumnWidth);
  Button3 = NewButton(Panel1, "Button3", "Generate Report", kSideMargin, kRaceButtonsTop + 2 * kRaceButtonRowStep,
                      kSideColumnWidth);
  Button4->OnClick = [this](TObject* Sender) { Button4Click(Sender); };
  Button5->OnClick = [this](TObject* Sender) { Button5Click(Sender); };
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
}

// The grid starts disabled and in its designed shape, 12 columns by 520 rows, until New Race or
// Open Race lays it out. While it is disabled, showing the Entry page says that no race is open.
void TForm1::CreateEntryGrid() {
  Tabrix1 = MakeOwned<TTabrix>(this);
  Tabrix1->SetName("Tabrix1");
  Tabrix1->SetParent(TabSheet1);
  Tabrix1->SetAlign(alClient);
  Tabrix1->SetEnabled(false);
  Tabrix1->SetColCount(kDesignedEntryColumnCount);
  Tabrix1->SetRowCount(kDesignedEntryRowCount);
  // Row 0 holds the headings and column 0 the row numbers, and both are fixed.
  Tabrix1->SetFixedCols(1);
  Tabrix1->SetFixedRows(1);
  Tabrix1->SetDefaultColWidth(kEntryColWidth);
  Tabrix1->SetDefaultRowHeight(kEntryRowHeight);
  // Column 0, the row numbers, is narrower than the default width of 84.
  Tabrix1->SetColWidths(0, kRowNumberColWidth);
  // Column 1 is kNameColumn.
  Tabrix1->SetSortColumn(1);
  Tabrix1->SetSpreadsheetEnabled(true);
  Tabrix1->SetSpreadsheetHeaders(true);
  Tabrix1->SetSpreadsheetStyle(ssExcelXP);
  Tabrix1->SetSelectionColor(kEntrySelectionColor);
  Tabrix1->SetShowHint(true);
  // Showing the page refreshes the special heading from the 10K box.
  TabSheet1->OnShow = [this](TObject* Sender) { TabSheet1Show(Sender); };
}
