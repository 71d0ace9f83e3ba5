/*
 * Provides COM's process-wide services in process: a per-thread initialisation count, a factory
 * that builds the two servers unless they are marked unavailable, a table of running objects held
 * by weak pointer, and the opener used to show documents. CreateOleObject checks the unavailable
 * set before building anything. GetActiveObject finds only objects that were registered and are
 * still owned elsewhere. ShowDocumentFile writes through the caller's writer, then hands the file
 * to the opener, and removes the file if either step fails.
 */
#include "platform/office/OleAutomation.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <filesystem>
#include <map>
#include <set>

#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"
#include "platform/office/WordDocument.h"
#include "platform/system/Exceptions.h"

namespace {
// Kept per thread, so each thread balances its own CoInitialize and CoUninitialize calls.
thread_local int InitializeCount = 0;
std::set<AnsiString>& UnavailableServers() {
  static std::set<AnsiString> servers;
  return servers;
}
// Weak pointers keep the table from holding objects alive; an expired entry behaves as absent in
// GetActiveObject.
std::map<AnsiString, std::weak_ptr<TAutomationObject>>& RunningObjects() {
  static std::map<AnsiString, std::weak_ptr<TAutomationObject>> table;
  return table;
}
TDocumentOpener& Opener() {
  static TDocumentOpener current = [](const AnsiString& FileName) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)));
  };
  return current;
}
}  // namespace

// Example: the first call on a thread makes the count 1 and answers S_OK; a second makes it 2 and
// answers S_FALSE.
uint32_t CoInitialize(void*) { return ++InitializeCount == 1 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (InitializeCount > 0) --InitializeCount;
}

int CoInitializeCount() { return InitializeCount; }

Variant EmptyParam() { return Variant::FromError(DISP_E_PARAMNOTFOUND); }

bool IsEmptyParam(const Variant& V) { return V.Type() == varError && V.ErrorCode() == DISP_E_PARAMNOTFOUND; }

std::shared_ptr<TAutomationObject> CreateOleObject(const AnsiString& ClassName) {
  if (!UnavailableServers().count(ClassName)) {
    if (ClassName == "Excel.Application") return std::make_shared<TExcelApplication>();
    if (ClassName == "Word.Document") return std::make_shared<TWordDocument>();
  }
  throw EOleSysError("Invalid class string", CO_E_CLASSSTRING);
}

std::shared_ptr<TAutomationObject> GetActiveObject(const AnsiString& ClassName) {
  auto found = RunningObjects().find(ClassName);
  if (found != RunningObjects().end())
    if (auto object = found->second.lock()) return object;
  throw EOleSysError("Operation unavailable", MK_E_UNAVAILABLE);
}

void RegisterActiveObject(const AnsiString& ClassName, const std::shared_ptr<TAutomationObject>& Object) {
  RunningObjects()[ClassName] = Object;
}

void RevokeActiveObject(const AnsiString& ClassName, const TAutomationObject* Object) {
  auto found = RunningObjects().find(ClassName);
  // Erases only when the entry still resolves to Object, so a newer registration under the same
  // name survives revoking an older object.
  if (found != RunningObjects().end() && found->second.lock().get() == Object) RunningObjects().erase(found);
}

uint32_t OleErrorCode(const std::exception& E) {
  auto* sys = dynamic_cast<const EOleSysError*>(&E);
  return sys ? sys->ErrorCode : E_FAIL;
}

void SetOleServerAvailable(const AnsiString& ClassName, bool Available) {
  if (Available)
    UnavailableServers().erase(ClassName);
  else
    UnavailableServers().insert(ClassName);
}

void SetDocumentOpener(TDocumentOpener NewOpener) { Opener() = std::move(NewOpener); }

AnsiString ShowDocumentFile(const AnsiString& Prefix, const void* Owner, const AnsiString& Extension,
                            const std::function<void(const AnsiString& FileName)>& Write) {
  // The owner's address in hexadecimal keeps different owners' files apart; showing the same owner
  // again reuses the same name.
  const QString name = QString::fromStdString(Prefix) + QString::number(reinterpret_cast<quintptr>(Owner), 16) +
                       QString::fromStdString(Extension);
  const AnsiString file = QDir::temp().filePath(name).toStdString();
  auto removeFile = [&] {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  };
  try {
    Write(file);
  } catch (const std::exception&) {
    // A partly written file is removed before the error propagates unchanged.
    removeFile();
    throw;
  }
  // An empty opener counts as nothing taking the file; RaiseOleError does not return, so the
  // function never falls off its end.
  if (Opener() && Opener()(file)) return file;
  removeFile();
  RaiseOleError("No program could open the document '" + file + "'");
}
