// Reads an .xls workbook (the older binary format) through FreeXL: each sheet's texts, numbers,
// dates and times. The library gives no formats, merged areas, sizes, hidden lines, fonts or
// formulas: a cell that a formula computed arrives empty.
//
// The library has faults that crafted files reach (it reads past its own buffers), so it reads
// the file in a child process that sends the sheets back through a pipe: such a file ends the
// child, not the program, and is refused as damaged.
#include <freexl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"
#include "platform/office/SheetDates.h"
#include "platform/office/WorkbookFile.h"
#include "platform/system/TextEncoding.h"

// A checker's report in the child ends the child alone: a handler the parent set for it (a
// fuzzer's) must not act for the child. Present only in programs built with a checker.
extern "C" void __sanitizer_set_death_callback(void (*Callback)()) __attribute__((weak));  // NOLINT

namespace {
[[noreturn]] void Refuse(const AnsiString& FileName, const AnsiString& Why) {
  RaiseOleError("'" + FileName + "' cannot be read as an .xls workbook: " + Why);
}

AnsiString FaultText(int Code) {
  switch (Code) {
    case FREEXL_INSUFFICIENT_MEMORY: return "there is not enough memory";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      return "it holds no workbook (a workbook protected by a password, or a document of another program)";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return "its texts are in a character set that cannot be read";
    default: return "the file is damaged (" + std::to_string(Code) + ")";
  }
}

// The longest a workbook takes to read: the largest one the library opens takes seconds.
constexpr std::chrono::seconds kMaxReadTime{120};

// What the child sends: a sheet's name, a cell, or the reason the file is refused.
enum TRecord : char { rcSheet = 'S', rcNumber = 'N', rcText = 'T', rcDate = 'D', rcRefusal = 'R' };

// The library's handle on one file, closed when it goes.
class TXlsFile {
 public:
  // Info alone reads the workbook's structure, without its cells.
  TXlsFile(const AnsiString& AName, bool Info) : FName(AName) {
    Check(Info ? freexl_open_info(AName.c_str(), &FHandle) : freexl_open(AName.c_str(), &FHandle));
  }
  ~TXlsFile() { freexl_close(FHandle); }
  TXlsFile(const TXlsFile&) = delete;
  TXlsFile& operator=(const TXlsFile&) = delete;

  unsigned Info(unsigned short What) const {
    unsigned value = 0;
    Check(freexl_get_info(FHandle, What, &value));
    return value;
  }
  void Check(int Result) const {
    if (Result != FREEXL_OK) Refuse(FName, FaultText(Result));
  }
  unsigned short SheetCount() const { return static_cast<unsigned short>(Info(FREEXL_BIFF_SHEET_COUNT)); }
  // Selects a sheet and answers its rows and columns.
  std::pair<unsigned, unsigned> Select(unsigned short Sheet) const {
    unsigned rows = 0;
    unsigned short cols = 0;
    Check(freexl_select_active_worksheet(FHandle, Sheet));
    Check(freexl_worksheet_dimensions(FHandle, &rows, &cols));
    return {rows, cols};
  }
  const void* Handle() const { return FHandle; }

 private:
  AnsiString FName;
  const void* FHandle = nullptr;
};

// The library makes room for every position of every sheet as it opens a file: a file that
// declares more positions than a sheet can be walked by is refused before.
void CheckDeclaredSize(const AnsiString& FileName) {
  const TXlsFile info(FileName, true);
  if (info.Info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) Refuse(FileName, "it is protected by a password");
  long long positions = 0;
  for (unsigned short s = 0, count = info.SheetCount(); s < count; ++s) {
    const auto [rows, cols] = info.Select(s);
    positions += static_cast<long long>(rows) * cols;
  }
  if (positions > xl::MaxWalkedPositions)
    Refuse(FileName, "its sheets declare more than " + std::to_string(xl::MaxWalkedPositions) + " cells");
}

template <typename T>
void Put(std::string& Out, T Value) {
  Out.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void PutText(std::string& Out, const char* Text) {
  const std::string_view text(Text ? Text : "");
  Put(Out, static_cast<uint32_t>(text.size()));
  Out += text;
}

// The child's work: the sheets as records.
std::string SheetRecords(const AnsiString& FileName) {
  std::string out;
  CheckDeclaredSize(FileName);
  const TXlsFile file(FileName, false);
  for (unsigned short s = 0, count = file.SheetCount(); s < count; ++s) {
    const char* name = nullptr;
    file.Check(freexl_get_worksheet_name(file.Handle(), s, &name));
    out += static_cast<char>(rcSheet);
    PutText(out, name);
    const auto [rows, cols] = file.Select(s);
    for (unsigned r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue cell;
        file.Check(freexl_get_cell_value(file.Handle(), r, c, &cell));
        if (cell.type == FREEXL_CELL_NULL) continue;
        const bool number = cell.type == FREEXL_CELL_INT || cell.type == FREEXL_CELL_DOUBLE;
        const bool text = cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT;
        out += static_cast<char>(number ? rcNumber : text ? rcText : rcDate);
        Put(out, static_cast<uint32_t>(r + 1));
        Put(out, static_cast<uint32_t>(c + 1));
        if (number)
          Put(out, cell.type == FREEXL_CELL_INT ? static_cast<double>(cell.value.int_value) : cell.value.double_value);
        else
          PutText(out, cell.value.text_value);
      }
  }
  return out;
}

void WriteAll(int Fd, const std::string& Bytes) {
  for (size_t done = 0; done < Bytes.size();) {
    const ssize_t written = write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

[[noreturn]] void ChildMain(const AnsiString& FileName, int Fd) {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  std::string records;
  try {
    records = SheetRecords(FileName);
  } catch (const EOleError& e) {
    records = std::string(1, rcRefusal);
    PutText(records, e.Message.c_str());
  } catch (...) {
    _exit(1);
  }
  WriteAll(Fd, records);
  _exit(0);
}

// What the child sends, until it closes its end; Late when it has not done so in kMaxReadTime.
std::string ReadUntilEnd(int Fd, bool& Late) {
  const auto deadline = std::chrono::steady_clock::now() + kMaxReadTime;
  std::string records;
  constexpr size_t kChunk = 65536;
  std::string chunk(kChunk, '\0');
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd wait{Fd, POLLIN, 0};
    const int ready = left > 0 ? poll(&wait, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      Late = true;
      return records;
    }
    const ssize_t got = read(Fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return records;
    records.append(chunk.data(), static_cast<size_t>(got));
  }
}

// Runs the reading in a child and answers what it sent; a child that did not end well read a
// file that broke the library.
std::string ReadInChild(const AnsiString& FileName) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) Refuse(FileName, std::strerror(errno));
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    Refuse(FileName, std::strerror(errno));
  }
  if (child == 0) {
    close(pipeEnds[0]);
    ChildMain(FileName, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  bool late = false;
  std::string records = ReadUntilEnd(pipeEnds[0], late);
  close(pipeEnds[0]);
  // A child that reads past the time any workbook takes is caught in the library's loop.
  if (late) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  if (late) Refuse(FileName, "the file is damaged (its reading does not end)");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Refuse(FileName, "the file is damaged");
  return records;
}

// Takes the records apart; a record cut short is a damaged file.
class TRecordReader {
 public:
  TRecordReader(const AnsiString& AFileName, const std::string& ARecords) : FFileName(AFileName), FRecords(ARecords) {}
  bool AtEnd() const { return FAt >= FRecords.size(); }
  template <typename T>
  T Take() {
    T value;
    Need(sizeof value);
    std::memcpy(&value, FRecords.data() + FAt, sizeof value);
    FAt += sizeof value;
    return value;
  }
  std::string TakeText() {
    const auto size = Take<uint32_t>();
    Need(size);
    FAt += size;
    return FRecords.substr(FAt - size, size);
  }

 private:
  void Need(size_t Bytes) const {
    if (FRecords.size() - FAt < Bytes) Refuse(FFileName, "the file is damaged");
  }
  const AnsiString& FFileName;
  const std::string& FRecords;
  size_t FAt = 0;
};

void Apply(const AnsiString& FileName, const std::string& Records, TExcelWorkbook& Book) {
  TRecordReader reader(FileName, Records);
  TExcelSheetData* sheet = nullptr;
  while (!reader.AtEnd()) {
    const char kind = reader.Take<char>();
    if (kind == rcRefusal) RaiseOleError(reader.TakeText());
    if (kind == rcSheet) {
      sheet = &Book.AddSheet(reader.TakeText())->Data();
      continue;
    }
    const auto row = static_cast<int>(reader.Take<uint32_t>());
    const auto col = static_cast<int>(reader.Take<uint32_t>());
    Variant value;
    if (kind == rcNumber) {
      value = Variant(reader.Take<double>());
    } else if (kind == rcText) {
      value = Variant(AnsiToWide(reader.TakeText()));
    } else {
      const std::string text = reader.TakeText();
      double serial = 0;
      if (!IsoDateSerial(text.c_str(), serial)) Refuse(FileName, "a cell holds the bad date '" + text + "'");
      value = Variant::FromDateTime(serial);
    }
    if (!sheet) Refuse(FileName, "the file is damaged");
    sheet->CellAt(row, col).Value = std::move(value);
  }
}
}  // namespace

void ReadXlsFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  const std::string records = ReadInChild(FileName);
  Book.RemoveAllSheets();
  Apply(FileName, records, Book);
  if (Book.SheetsCount() == 0) Refuse(FileName, "it holds no sheets");
}
