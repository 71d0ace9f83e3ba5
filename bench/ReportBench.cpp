// "Generate Report" over a full entry table: 509 runners in all three races, every page written
// into a temporary folder. The window is never shown, so the results browser never starts.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>

#include "app/Form1.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

namespace {

AnsiString TwoDigits(int Value) { return (Value < 10 ? "0" : "") + std::to_string(Value); }

void FillDivisions(TForm1& Window) {
  for (int i = 0; i < kDivisionRows; ++i) {
    const int begin = i * 5;
    const AnsiString label = std::to_string(begin) + "-" + std::to_string(begin + 4);
    for (TDivisionRow* rows : {Window.MaleDivisions, Window.FemaleDivisions}) {
      rows[i].BeginAge->SetText(std::to_string(begin));
      rows[i].EndAge->SetText(std::to_string(begin + 4));
      rows[i].Label->SetText(label);
    }
  }
}

// Every runner enters both races; every 17th has no 5K time, every 23rd an untimed 10K bib.
void FillRunners(TForm1& Window) {
  for (int row = 1; row < Window.Tabrix1->GetRowCount(); ++row) {
    const auto set = [&](int Col, const AnsiString& Text) {
      Window.Tabrix1->GetCells(Col, row)->SetValue(Variant(Text));
    };
    set(1, "Runner " + std::to_string(row));
    set(2, row % 2 == 0 ? "M" : "F");
    set(3, std::to_string(15 + row % 60));
    set(4, row % 5 == 0 ? "Club & Co" : "");
    set(5, std::to_string(1000 + row));
    set(6, row % 23 == 0 ? "8888" : std::to_string(2000 + row));
    if (row % 17 != 0) set(8, TwoDigits(18 + row * 7 % 20) + ":" + TwoDigits(row * 13 % 60));
    set(9, std::to_string(38 + row * 11 % 40) + ":" + TwoDigits(row * 29 % 60));
  }
}

}  // namespace

static void BM_GenerateReport(benchmark::State& State) {
  QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString();
  std::filesystem::copy_file(KP_RACE_TEMPLATE, path + "/running.dbxx");
  TApplication application;
  int messages = 0;
  MessageBoxHook = [&](const AnsiString&, const AnsiString&, uint32_t) { return ++messages, IDOK; };
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) { return Dialog->SetFileName(path + "/race.db"), true; };
  TForm1 window(nullptr, path);
  window.Button4Click(nullptr);
  FillDivisions(window);
  FillRunners(window);
  for (auto _ : State) RunGuarded([&] { window.Button3Click(nullptr); });
  if (messages != 0) State.SkipWithError("the report raised an error");
  if (!std::filesystem::exists(path + "/race.db-index.html")) State.SkipWithError("no index page");
  MessageBoxHook = nullptr;
  TOpenDialog::ExecuteHook = nullptr;
}
BENCHMARK(BM_GenerateReport)->Unit(benchmark::kMillisecond);
