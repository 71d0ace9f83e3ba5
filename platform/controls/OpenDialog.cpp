#include "platform/controls/OpenDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <algorithm>
#include <vector>

#include "platform/controls/QtText.h"

TDialogExecuteHook TOpenDialog::ExecuteHook;

AnsiString DialogFilterToQt(const AnsiString& Filter) {
  std::vector<AnsiString> parts;
  size_t start = 0;
  while (start <= Filter.size()) {
    const size_t bar = Filter.find('|', start);
    parts.push_back(Filter.substr(start, bar == AnsiString::npos ? AnsiString::npos : bar - start));
    if (bar == AnsiString::npos) break;
    start = bar + 1;
  }
  AnsiString result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    AnsiString patterns = parts[i + 1];
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    if (!result.empty()) result += ";;";
    result += parts[i] + " (" + patterns + ")";
  }
  return result;
}

bool TOpenDialog::Execute() {
  if (ExecuteHook) return ExecuteHook(this);
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;

  QFileDialog dialog(QApplication::activeWindow(), ToQt(FTitle), ToQt(FInitialDir), ToQt(DialogFilterToQt(FFilter)));
  // The desktop's own dialog may talk to services that are absent; Qt's is always there.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (IsSaveDialog()) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !FOptions.Contains(ofOverwritePrompt));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(FOptions.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  const AnsiString ext = !FDefaultExt.empty() && FDefaultExt.front() == '.' ? FDefaultExt.substr(1) : FDefaultExt;
  dialog.setDefaultSuffix(ToQt(ext));
  if (!FFileName.empty()) dialog.selectFile(ToQt(FFileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FFileName = FromQt(dialog.selectedFiles().front());
  return true;
}
