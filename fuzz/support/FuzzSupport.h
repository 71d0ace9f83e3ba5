#pragma once
// What every harness shares: the application object that controls, fonts and painting need
// (started once per process, headless, its message boxes answered silently), a scratch folder
// for inputs that reach the program as files, and a reader that cuts one input into the pieces
// a user's data arrives in.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/system/Exceptions.h"
#include "platform/system/SysTypes.h"

class TWinControl;

// libFuzzer's entry points; the replay driver calls them too. Initialising starts the headless
// application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

// Starts the application object for the life of the process, headless, with message boxes
// answered silently.
void StartHeadlessApplication();

// A file in the process's own scratch folder, which is made on first use and removed at exit.
AnsiString ScratchFile(const AnsiString& Name);
// Writes the bytes as the whole file and gives back its path.
AnsiString WriteScratchFile(const AnsiString& Name, const AnsiString& Bytes);

// Runs Action. An Exception is the clear error the program shows its user: for bad input that is
// an answer, and it ends only this step. Anything else escapes and is a finding.
template <class F>
void Tolerate(F&& Action) {
  try {
    std::forward<F>(Action)();
  } catch (const Exception&) {}
}

// Paints the control's window as the screen would show it (at most a screenful of it).
void PaintControl(TWinControl* Control);
// Lets the events the step queued run, as the message loop would between two user actions.
void ProcessPendingEvents();

// Takes an input apart from the front.
class TFuzzInput {
 public:
  TFuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool Empty() const { return FPosition >= FSize; }
  // The next byte, or 0 at the end.
  uint8_t TakeByte();
  // The bytes up to the separator (which is consumed) or to the end.
  AnsiString TakeUntil(char Separator);
  AnsiString TakeRest();

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPosition = 0;
};
