#pragma once
// The dialog that asks for a file to open. Filter is "Description|*.ext|Description|*.a;*.b";
// DefaultExt ("db" or ".db") is appended to a chosen name that has no extension.
// Tests answer dialogs through ExecuteHook; a headless screen without a hook answers Cancel.
#include <functional>

#include "platform/classes/Component.h"
#include "platform/system/Set.h"

enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist
};
using TOpenOptions = Set<TOpenOption, uint32_t>;

class TOpenDialog;
using TDialogExecuteHook = std::function<bool(TOpenDialog* Dialog)>;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
  AnsiString ClassName() const override { return "TOpenDialog"; }

  // Shows the dialog; true when the user chose a file (then in FileName).
  bool Execute();

  const AnsiString& GetTitle() const { return FTitle; }
  void SetTitle(const AnsiString& Value) { FTitle = Value; }
  const AnsiString& GetFileName() const { return FFileName; }
  void SetFileName(const AnsiString& Value) { FFileName = Value; }
  const AnsiString& GetFilter() const { return FFilter; }
  void SetFilter(const AnsiString& Value) { FFilter = Value; }
  const AnsiString& GetDefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const AnsiString& Value) { FDefaultExt = Value; }
  const AnsiString& GetInitialDir() const { return FInitialDir; }
  void SetInitialDir(const AnsiString& Value) { FInitialDir = Value; }
  TOpenOptions GetOptions() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  virtual bool IsSaveDialog() const { return false; }

  // When set, Execute asks it instead of showing a dialog; it may set FileName.
  static TDialogExecuteHook ExecuteHook;

 private:
  AnsiString FTitle;
  AnsiString FFileName;
  AnsiString FFilter;
  AnsiString FDefaultExt;
  AnsiString FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly};
};

// The filter in the file dialog's spelling: "Description (*.a *.b);;...".
AnsiString DialogFilterToQt(const AnsiString& Filter);
