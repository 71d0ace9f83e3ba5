#include "platform/controls/OpenDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <vector>

#include "platform/controls/DialogOwner.h"
#include "platform/controls/FileDialogWidget.h"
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

namespace {

// Wide enough for a file's name, size, type and date side by side, as the desktop's own dialogs
// open; a small screen gets most of itself.
constexpr QSize kFileDialogSize(860, 520);
constexpr double kMostOfTheScreen = 0.9;

// Size, type and date as wide as their texts; the name takes the rest of the view, or more.
void FitColumns(QTreeView& Files) {
  int others = 0;
  for (int column = 1; column < Files.header()->count(); ++column) {
    Files.resizeColumnToContents(column);
    others += Files.columnWidth(column);
  }
  Files.resizeColumnToContents(0);
  Files.setColumnWidth(0, std::max(Files.columnWidth(0), Files.viewport()->width() - others));
}

void FitToScreen(QFileDialog& Dialog) {
  QSize size = kFileDialogSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize available = screen->availableGeometry().size() * kMostOfTheScreen;
    size = size.boundedTo(available);
  }
  Dialog.resize(size);
}

}  // namespace

std::unique_ptr<QFileDialog> CreateFileDialog(const TOpenDialog& Dialog, QWidget* Owner) {
  auto dialog = std::make_unique<QFileDialog>(Owner, ToQt(Dialog.GetTitle()), ToQt(Dialog.GetInitialDir()),
                                              ToQt(DialogFilterToQt(Dialog.GetFilter())));
  // The desktop's own dialog may talk to services that are absent; Qt's is always there.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (Dialog.IsSaveDialog()) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !Dialog.GetOptions().Contains(ofOverwritePrompt));
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(Dialog.GetOptions().Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
  }
  const AnsiString& defaultExt = Dialog.GetDefaultExt();
  dialog->setDefaultSuffix(ToQt(!defaultExt.empty() && defaultExt.front() == '.' ? defaultExt.substr(1) : defaultExt));
  if (!Dialog.GetFileName().empty()) dialog->selectFile(ToQt(Dialog.GetFileName()));
  dialog->setViewMode(QFileDialog::Detail);
  FitToScreen(*dialog);
  // The columns keep the widths the dialog was last left with, which cut texts short ("36....KiB"):
  // they are fitted whenever a folder's files have been read.
  auto* files = dialog->findChild<QTreeView*>();
  auto* model = files != nullptr ? qobject_cast<QFileSystemModel*>(files->model()) : nullptr;
  if (model != nullptr)
    QObject::connect(model, &QFileSystemModel::directoryLoaded, files, [files] { FitColumns(*files); });
  return dialog;
}

bool TOpenDialog::Execute() {
  if (ExecuteHook) return ExecuteHook(this);
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;

  const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(*this, DialogOwnerWindow());
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  FFileName = FromQt(dialog->selectedFiles().front());
  return true;
}
