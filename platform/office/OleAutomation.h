#pragma once
// The automation layer's entry points: servers are made in process by program identifier and
// handed out as typed objects. Late-bound member names map one to one onto C++ members of the
// server classes (a property "Visible" is GetVisible/SetVisible, a method "SaveAs" is SaveAs);
// an omitted optional argument is EmptyParam(); booleans cross as automation booleans (-1/0).
#include <functional>
#include <memory>

#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

// Result codes the callers test.
constexpr uint32_t S_OK = 0;
constexpr uint32_t S_FALSE = 1;
constexpr uint32_t DISP_E_PARAMNOTFOUND = 0x80020004u;
constexpr uint32_t MK_E_UNAVAILABLE = 0x800401E3u;

// Every server object derives from this, so that CreateOleObject can hand back any of them.
class TAutomationObject {
 public:
  virtual ~TAutomationObject() = default;
};

// COM initialisation is counted per thread: the layer only checks that calls are balanced.
uint32_t CoInitialize(void* Reserved);
void CoUninitialize();
int CoInitializeCount();

// COM kept initialised for the length of a scope: an initialisation that succeeded is undone by
// Uninitialize() or at the end of the scope, also when it ends by an exception.
class TOleInitialization {
 public:
  TOleInitialization() : FResult(CoInitialize(nullptr)) {}
  ~TOleInitialization() { Uninitialize(); }
  TOleInitialization(const TOleInitialization&) = delete;
  TOleInitialization& operator=(const TOleInitialization&) = delete;

  bool Succeeded() const { return FResult == S_OK || FResult == S_FALSE; }
  void Uninitialize() {
    if (!Succeeded() || FUninitialized) return;
    FUninitialized = true;
    CoUninitialize();
  }

 private:
  uint32_t FResult;
  bool FUninitialized = false;
};

// The "parameter not found" marker passed for an omitted optional argument.
Variant EmptyParam();
bool IsEmptyParam(const Variant& V);
// An automation boolean: true is -1, false is 0.
inline Variant OleBool(bool Value) { return Variant(static_cast<short>(Value ? -1 : 0)); }

// "Excel.Application" and "Word.Document" are the servers this layer provides. An unknown or
// unavailable program identifier raises EOleError("Invalid class string"), as an unregistered
// server does.
std::shared_ptr<TAutomationObject> CreateOleObject(const AnsiString& ClassName);
// The running instance of a server; raises EOleError carrying MK_E_UNAVAILABLE when none runs.
std::shared_ptr<TAutomationObject> GetActiveObject(const AnsiString& ClassName);
void RegisterActiveObject(const AnsiString& ClassName, const std::shared_ptr<TAutomationObject>& Object);
void RevokeActiveObject(const AnsiString& ClassName, const TAutomationObject* Object);

// The error the layer raises for a rejected call, with the result code it stands for.
class EOleSysError;
uint32_t OleErrorCode(const std::exception& E);

// Whether a server can be started: a machine without the program behaves as with false.
void SetOleServerAvailable(const AnsiString& ClassName, bool Available);

// Showing a document opens its saved file with the desktop's program for it; tests replace
// the opener to see what would be shown. The opener answers false when nothing took the file.
using TDocumentOpener = std::function<bool(const AnsiString& FileName)>;
void SetDocumentOpener(TDocumentOpener Opener);
// Writes a document (Write is given the file's name) into the temporary folder, named Prefix,
// hexadecimal digits that tell Owner's documents apart, and Extension, and opens it. When no
// program takes it, or writing fails, the file is removed again and an EOleError says why.
// Gives the file's name.
AnsiString ShowDocumentFile(const AnsiString& Prefix, const void* Owner, const AnsiString& Extension,
                            const std::function<void(const AnsiString& FileName)>& Write);
