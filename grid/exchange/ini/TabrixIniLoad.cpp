// Loading the grid's settings text: the entry points and the frame around the load (editor,
// painting, the loading flag, and the clean-up that runs however the load ends).
#include <filesystem>
#include <memory>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/exchange/ini/TabrixSettingsReader.h"
#include "platform/controls/MessageBox.h"
#include "platform/system/TextEncoding.h"

bool TTabrix::LoadFromIniFile(const AnsiString& FileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return false;
  return DoLoadFromIniFile(FileName, nullptr);
}

bool TTabrix::LoadFromIniStrings(TStrings* Strings) {
  if (Strings == nullptr) return false;
  return DoLoadFromIniFile(AnsiString(), Strings);
}

bool TTabrix::DoLoadFromIniFile(const AnsiString& FileName, TStrings* Strings) {
  const AnsiString placeholder = FExportTag;
  if (CheckEditorMode()) return false;
  std::unique_ptr<TTabrixIniFile> ini;
  try {
    ini = std::make_unique<TTabrixIniFile>(FileName, false);
    if (Strings != nullptr) ini->SetStrings(Strings);
  } catch (const std::exception&) {
    CheckAlwaysShowEditor();
    return false;
  }
  TTabrixSettingsReader reader(this, ini.get(), placeholder);
  // A text that asks for more columns or rows than a grid holds is refused before anything changes.
  if (const AnsiString refusal = reader.CountRefusal(); !refusal.empty()) {
    ShowMessage(refusal);
    CheckAlwaysShowEditor();
    return false;
  }
  TDrawingHold counted(*this, TDrawingHold::rsSilent);
  // The window stays as it is until the whole text is applied.
  const bool windowLocked = HandleAllocated() && GetRedrawEnabled();
  if (windowLocked) Perform(WM_SETREDRAW, 0, 0);
  FSpreadsheetEnabled = false;
  FLoadingSettings = true;
  auto finish = [&] {
    ini.reset();
    FLoadingSettings = false;
    Initialize();
    FSpreadsheetEnabled = reader.GetSpreadsheetEnabled();
    Recalculate(nullptr);
    counted.Resume();
    if (windowLocked) Perform(WM_SETREDRAW, 1, 0);
    Invalidate();
    CheckAlwaysShowEditor();
  };
  try {
    FreeStores();
    CreateStores();
    reader.ReadAll();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return true;
}
