// Saving the grid's settings text to a file or into a caller's list.
#include <memory>

#include "grid/core/Tabrix.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/exchange/ini/TabrixSettingsWriter.h"

bool TTabrix::SaveToIniFile(const AnsiString& FileName) { return DoSaveToIniFile(FileName, nullptr); }

bool TTabrix::SaveToIniStrings(TStrings* Strings) { return DoSaveToIniFile(AnsiString(), Strings); }

bool TTabrix::DoSaveToIniFile(const AnsiString& FileName, TStrings* Strings) {
  if (CheckEditorMode()) return false;
  std::unique_ptr<TTabrixIniFile> ini;
  try {
    ini = std::make_unique<TTabrixIniFile>(FileName, true);
  } catch (const std::exception&) {
    CheckAlwaysShowEditor();
    return false;
  }
  // The editor reopens whether writing succeeds or raises.
  struct TReopen {
    TTabrix* Grid;
    ~TReopen() { Grid->CheckAlwaysShowEditor(); }
  } reopen{this};
  TTabrixSettingsWriter(this, ini.get()).WriteAll();
  if (Strings == nullptr) {
    ini->UpdateFile();
  } else {
    ini->GetStrings(Strings);
  }
  return true;
}
