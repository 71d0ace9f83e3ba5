/*
 * Builds a race in a fresh folder beside the program: it copies the template race file in, counts
 * message boxes and answers them OK, makes file dialogs pick race.db there, then runs Button4Click
 * and lets the caller fill the window.
 */
#include "bench/support/BenchRace.h"

#include <QCoreApplication>
#include <filesystem>

#include "platform/controls/MessageBox.h"

TBenchRace::TBenchRace(const std::function<void(TForm1&)>& Fill)
    : Folder(QCoreApplication::applicationDirPath() + "/report-XXXXXX"), Path(Folder.path().toStdString()) {
  std::filesystem::copy_file(KP_RACE_TEMPLATE, Path + "/running.dbxx");
  MessageBoxHook = [this](const AnsiString&, const AnsiString&, uint32_t) { return ++Messages, IDOK; };
  TOpenDialog::ExecuteHook = [this](TOpenDialog* Dialog) { return Dialog->SetFileName(Path + "/race.db"), true; };
  Window = std::make_unique<TForm1>(nullptr, Path);
  Window->Button4Click(nullptr);
  Fill(*Window);
}

TBenchRace::~TBenchRace() {
  // The window is reset before the hooks are cleared, because both hooks capture this.
  Window.reset();
  MessageBoxHook = nullptr;
  TOpenDialog::ExecuteHook = nullptr;
}

void TBenchRace::GenerateReport() {
  RunGuarded([&] { Window->Button3Click(nullptr); });
}
