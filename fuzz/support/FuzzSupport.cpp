#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "grid/formula/FormulaEngine.h"
#include "platform/controls/Application.h"
#include "platform/controls/Control.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// A new folder of the process's own in the temporary folder, removed with everything in it at exit.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kp-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    FPath = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

const std::filesystem::path& ScratchFolder() {
  static const TScratchFolder folder;
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadlessApplication();
  return 0;
}

void StartHeadlessApplication() {
  InstallFormulaEngine();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (getenv("XDG_RUNTIME_DIR") == nullptr) setenv("XDG_RUNTIME_DIR", ScratchFolder().c_str(), 1);
  // A box would only say what the program refused; the harness looks at what it did.
  MessageBoxHook = [](const AnsiString&, const AnsiString&, uint32_t) { return IDOK; };
  // The application object lives as long as the process: the Qt application must outlast every
  // window a harness keeps between inputs.
  static int argc = 1;
  static char name[] = "kp-fuzz";
  static char* argv[] = {name, nullptr};
  new TApplication(argc, argv);
}

AnsiString ScratchFile(const AnsiString& Name) { return (ScratchFolder() / Name).string(); }

AnsiString WriteScratchFile(const AnsiString& Name, const AnsiString& Bytes) {
  const AnsiString path = ScratchFile(Name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << Bytes;
  return path;
}

void PaintControl(TWinControl* Control) {
  TBitmap image;
  image.SetSize(std::clamp(Control->GetWidth(), 1, kScreenWidth), std::clamp(Control->GetHeight(), 1, kScreenHeight));
  Control->PaintTo(image.GetCanvas(), 0, 0);
}

void ProcessPendingEvents() { Application->ProcessMessages(); }

uint8_t TFuzzInput::TakeByte() { return Empty() ? 0 : FData[FPosition++]; }

AnsiString TFuzzInput::TakeUntil(char Separator) {
  const size_t start = FPosition;
  while (FPosition < FSize && FData[FPosition] != static_cast<uint8_t>(Separator)) ++FPosition;
  AnsiString piece(reinterpret_cast<const char*>(FData) + start, FPosition - start);
  if (FPosition < FSize) ++FPosition;
  return piece;
}

AnsiString TFuzzInput::TakeRest() {
  AnsiString rest(reinterpret_cast<const char*>(FData) + FPosition, FSize - FPosition);
  FPosition = FSize;
  return rest;
}
