#pragma once
// The main window: race information, divisions, the entry table, header and footer texts, the
// results and instructions pages, and the side panel that records finish times and creates,
// opens and saves race files. Between saves the race lives in these controls.
#include <cstdint>
#include <optional>

#include "app/ProgramFiles.h"
#include "app/RaceContents.h"
#include "grid/core/Tabrix.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Memo.h"
#include "platform/controls/OpenDialog.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SaveDialog.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/StaticText.h"
#include "platform/web/IdEncoderMIME.h"
#include "platform/web/WebBrowser.h"

// Full path of the open race file; empty while none is open.
extern AnsiString RaceFileName;
// Set only while the window's construction reopens the race saved last: Open Race then takes
// RaceFileName as it stands instead of asking.
extern bool OpeningLastRace;

class TFileReplacementSet;
class TRaceRowWriter;
struct TRaceEntry;
struct TReportedGrid;
struct TResultsLayout;
struct TSingleRace;

// One screen row of the "Divisions" page and its number in the race file.
struct TDivisionRow {
  TEdit* BeginAge;
  TEdit* EndAge;
  TEdit* Label;
  int RaceFileIndex;
};
constexpr int kDivisionRows = 16;

// What a save came to; both empty when the race was saved, or when no file was chosen for a race
// never saved.
struct TSaveOutcome {
  // Why the race could not be saved.
  AnsiString Failure;
  // What another program changed in the race file that the save would replace: nothing was
  // saved, and the organiser is asked what to do.
  AnsiString ChangedElsewhere;
};

// The program's name: the application's title and the main window's caption.
constexpr const char* kProgramName = "Kestrava Pacevane";
// What the window says of work on a race while none is open.
constexpr const char* kNoRaceOpen = "Use NEW RACE or OPEN RACE before entering data!";

class TForm1 : public TForm {
 public:
  // The program's folder holds the program, and "help.html" and the template "running.dbxx" as
  // ProgramDataFolder finds them; the records "last_race.txt" and "results_site.txt" are kept
  // beside it or in the user's settings (TKeptRecord).
  explicit TForm1(TComponent* Owner);
  TForm1(TComponent* Owner, const AnsiString& ProgramFolder);
  AnsiString ClassName() const override { return "TForm1"; }

  // ---- the window's controls, by their designer names
  TPageControl* PageControl1;
  TTabSheet* TabSheet8;  // "Race Info"
  TTabSheet* TabSheet6;  // "Divisions"
  TTabSheet* TabSheet1;  // "Entry"
  TTabSheet* TabSheet4;  // "Header"
  TTabSheet* TabSheet5;  // "Footer"
  TTabSheet* TabSheet2;  // "Results"
  TTabSheet* TabSheet3;  // "Instructions"
  TTabrix* Tabrix1;
  TMemo* Memo1;  // hidden: the page being written by the report
  TMemo* Memo2;  // header HTML
  TMemo* Memo3;  // footer HTML
  TMemo* Memo4;  // hidden: "last_race.txt" and the race code
  TWebBrowser* CppWebBrowser1;
  TWebBrowser* CppWebBrowser2;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox3;
  TCheckBox* CheckBox4;
  TEdit* Edit63;
  TEdit* Edit64;
  TEdit* Edit65;
  TEdit* Edit66;
  TEdit* Edit67;
  TEdit* Edit68;
  TEdit* Edit105;  // the results site's address, where the index page's form posts
  TButton* Button6;
  TPanel* Panel1;
  TSplitter* Splitter1;
  TStaticText* StaticText1;
  TGroupBox* GroupBox1;
  TEdit* Edit1;          // "Race #"
  TEdit* Edit2;          // "Time"
  TCheckBox* CheckBox1;  // "10K"
  TButton* Button2;      // "Store"
  TButton* Button4;      // "New Race"
  TButton* Button5;      // "Open Race"
  TButton* Button1;      // "Save Race"
  TButton* Button3;      // "Generate Report"
  TSaveDialog* SaveDialog1;
  TSaveDialog* SaveDialog2;  // "Save Race To Another File", when the race file cannot be written
  TOpenDialog* OpenDialog1;
  TIdEncoderMIME* IdEncoderMIME1;
  // The division edits Edit3 ... Edit104, in screen order.
  TDivisionRow MaleDivisions[kDivisionRows];
  TDivisionRow FemaleDivisions[kDivisionRows];

  // ---- handlers
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void Button1Click(TObject* Sender);  // Save Race
  void Button2Click(TObject* Sender);  // Store
  void Button3Click(TObject* Sender);  // Generate Report
  void Button4Click(TObject* Sender);  // New Race
  void Button5Click(TObject* Sender);  // Open Race
  void Button6Click(TObject* Sender);  // Copy Male Divisions To Female
  void Edit1KeyPress(TObject* Sender, char16_t& Key);
  void Edit2KeyPress(TObject* Sender, char16_t& Key);
  void Edit66Change(TObject* Sender);
  void Edit67Change(TObject* Sender);
  void Edit105Exit(TObject* Sender);
  void Edit105KeyPress(TObject* Sender, char16_t& Key);
  void CheckBox1Click(TObject* Sender);
  void TabSheet1Show(TObject* Sender);

  const AnsiString& GetProgramFolder() const { return FProgramFolder; }
  // The address of the organiser's results site ("https://results.myclub.org/").
  const AnsiString& GetResultsSite() const { return FResultsSite; }

  // ---- results pages: the runners in grid order whose filter column holds FilterValue (any
  // text when FilterValue is empty), with places, written to FileName and shown on "Results"
  void WriteRaceResults(const AnsiString& SpecialName, int BibColumn, int TimeColumn, const AnsiString& FilterValue,
                        int FilterColumn, const AnsiString& Title, const AnsiString& FileName);
  void WriteCombinedResults(const AnsiString& SpecialName, int TimeColumn, const AnsiString& FilterValue,
                            int FilterColumn, const AnsiString& Title, const AnsiString& FileName);

 private:
  // ---- design
  void CreateControls();
  void CreateRaceInfoPage();
  void CreateDivisionsPage();
  void CreateDivisionBlock(const char* Caption, int Left, TDivisionRow (&Rows)[kDivisionRows],
                           const int (&EditNumbers)[kDivisionRows][3], const int (&RaceFileIndexes)[kDivisionRows]);
  void CreateSidePanel();
  void CreateEntryGrid();
  TLabel* NewLabel(TWinControl* Parent, const AnsiString& Caption, int Left, int Top);
  TEdit* NewEdit(TWinControl* Parent, const AnsiString& Name, int Left, int Top, int Width);
  TButton* NewButton(TWinControl* Parent, const AnsiString& Name, const AnsiString& Caption, int Left, int Top,
                     int Width);
  TTabSheet* NewPage(const AnsiString& Name, const AnsiString& Caption);
  TMemo* NewMemo(TWinControl* Parent, const AnsiString& Name, bool Visible);
  void ReopenLastRace();

  // ---- entry table
  void LayOutEntryGrid();
  void SetSpecialHeading(const AnsiString& Text);
  AnsiString CellText(int ACol, int ARow);

  // ---- race file
  AnsiString TemplatePath() const;
  // Copies the template to a new race file unless the file is there, and checks that the file is
  // a race file, reading what it holds into Contents. Returns why it could not be made; "" when it
  // stands ready.
  AnsiString CreateRaceFileFromTemplate(const AnsiString& Path, TRaceContents& Contents);
  // Makes Path the open race file, which holds AsKept now: the side panel and the caption name it,
  // and the next save checks that no one else changed it.
  void SelectRaceFile(const AnsiString& Path, const TRaceContents& AsKept);
  // The file dialogs open in the folder of this race file (when the folder exists), as the
  // desktop's dialogs open where they were last used.
  void StartDialogsIn(const AnsiString& RacePath);
  // Writes "last_race.txt"; returns why it could not be written, "" when it was.
  AnsiString RememberLastRace(const AnsiString& Path);
  static void ReportFailure(const AnsiString& Message);
  // Save Race. When the save fails, says why and offers to save the race to another file, and,
  // when GoOnWithoutSaving names the step that follows, to take it without saving. True when the
  // race was saved (or no file was chosen for a race never saved) or the organiser chose to go on.
  bool SaveRaceOrOfferWayOut(const char* GoOnWithoutSaving);
  // Save Race, asking for a file when none is open.
  TSaveOutcome SaveRace();
  // Makes the file at Path the race file and saves the race into it.
  TSaveOutcome SaveRaceElsewhere(const AnsiString& Path);
  // Records the race file as the one saved last, then saves the race into it. A record that
  // cannot be written costs a warning, never the race. With ReplaceChangesElsewhere, what another
  // program changed in the file is replaced unasked.
  TSaveOutcome SaveRaceFile(const AnsiString& Path, bool ReplaceChangesElsewhere = false);
  // Writes the race into the file at Path in one transaction, unless another program changed
  // what it would replace and ReplaceChangesElsewhere is not given.
  TSaveOutcome WriteRaceFile(const AnsiString& Path, bool ReplaceChangesElsewhere);
  // The boxes that ask what to do when a save failed, or would replace the Changes another
  // program made: IDYES saves elsewhere, IDNO takes the step GoOnWithoutSaving names (with none,
  // it gives up the failed save, or replaces the changes), IDCANCEL goes back to the window.
  static int AskAfterFailedSave(const AnsiString& Failure, const char* GoOnWithoutSaving);
  static int AskAboutChangesElsewhere(const AnsiString& Changes, const char* GoOnWithoutSaving);
  // What taking the step GoOnWithoutSaving names costs.
  static AnsiString LostWith(const char* GoOnWithoutSaving);
  // A moment of the wait for the race file that another program holds, and its end: true when
  // there was a wait.
  void WaitForRaceFile(const AnsiString& Path);
  bool EndWaitForRaceFile();
  // Runs Read, which reads the race file at Path and runs its argument at every moment of a wait
  // for it. Through the wait the window goes on as through a save's, but takes no typing: what is
  // read replaces the race.
  AnsiString ReadAwaitingRaceFile(const AnsiString& Path,
                                  const std::function<AnsiString(const std::function<void()>&)>& Read);
  // The race as the window shows it, as Save Race writes it into the race file.
  TRaceContents RaceInWindow();
  // False when a failure may have changed the file: the save ends there and is rolled back.
  bool WriteRace(TRaceRowWriter& Rows, const TRaceContents& Race);
  // Puts what Open Race read into the laid-out window; what the file lacked stays as it was.
  void ShowRace(const TRaceContents& Race);

  // ---- report
  void GenerateReport();
  // What the report changes in the grid, kept and put back: a report that fails leaves the grid
  // as it was before the click.
  TReportedGrid KeepReportedGrid();
  void RestoreReportedGrid(const TReportedGrid& Kept);
  // Before its first sort the report numbers every row in the entry-order column.
  void NumberEntryRows(int RowCount);
  // The cell's text; a "DNF" mark of an earlier report is emptied and reads as the empty text.
  AnsiString TextWithoutMark(int ACol, int ARow);
  // The runner's bib and time in the race; a runner with a bib but no time gets the race's
  // placeholder time, which ranks after every real finisher and is then marked "DNF".
  TRaceEntry ReadRaceEntry(const TSingleRace& Race, int ARow);
  // The runner's time in the race in seconds, also written as the race's sort key; 0 for a
  // runner without a bib or with the untimed bib.
  int64_t RaceSeconds(const TSingleRace& Race, const TRaceEntry& Entry, int ARow);
  // Undoes an earlier report's marks and computes the runner's times in seconds and combined.
  void PrepareRaceTimes(int ARow);
  // The text of a runner's cell read as a number by Convert. A conversion error says which cell
  // to mend: the row, the runner's name and the column's heading go in front of its own text.
  int64_t RunnerNumber(const AnsiString& Text, int ACol, int ARow, int64_t (*Convert)(const AnsiString& Text));
  void ComputeAgeGroups(int RowCount);
  void ReportCombinedRace();
  void ReportSingleRace(const TSingleRace& Race, const AnsiString& Title, const AnsiString& SpecialName);
  // The placeholder times no race turned into "DNF" are emptied again.
  void EmptyPlaceholders(int RowCount);
  void SortEntryGrid(int SortColumn);
  void AddToRaceCode(const AnsiString& Label, const AnsiString& Title, const AnsiString& PageFile);
  void SetCellText(int ACol, int ARow, const AnsiString& Text);
  void EmptyCell(int ACol, int ARow);
  void WriteResultsPage(const TResultsLayout& Layout, const AnsiString& FilterValue, int FilterColumn,
                        const AnsiString& FileName);
  void WriteIndexPage();
  AnsiString IndexPagePath() const;
  // Saves Memo1's page. While a report runs it joins the report's pages, shown once all of them
  // are in place; otherwise it is saved and shown on "Results" at once.
  void PublishPage(const AnsiString& FileName);

  // ---- results site
  // The address kept beside the program; the placeholder when none is kept or it is no web address.
  void LoadResultsSite();
  // Takes the address typed into Edit105 and keeps it beside the program; an address that is no
  // web address is refused with a message, and the edit shows the address in use again.
  void TakeTypedResultsSite();

  AnsiString FProgramFolder;
  AnsiString FDataFolder;
  TKeptRecord FLastRaceRecord;
  TKeptRecord FResultsSiteRecord;
  // Set once the record of the race saved last failed to be written, and said so: the organiser is
  // told once, not at every save.
  bool FLastRaceRecordFailing = false;
  // The pages of the report that runs, replaced together when the last one is written.
  TFileReplacementSet* FReportPages = nullptr;
  AnsiString FResultsSite;
  // What the race file held when this window read it or last saved it; nothing when that is not
  // known, and the next save replaces what the file holds.
  std::optional<TRaceContents> FRaceAsKept;
  // Set while Save Race waits for another program to let go of the race file.
  bool FWaitingForRaceFile = false;
};

extern TForm1* Form1;
