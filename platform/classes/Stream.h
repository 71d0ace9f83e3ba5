#pragma once
// Byte streams: the abstract stream with position and size, and a stream held in memory (the
// form in which components travel to and from the clipboard).
#include <cstdint>
#include <vector>

#include "platform/classes/Persistent.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  AnsiString ClassName() const override { return "TStream"; }
  // Copy up to Count bytes; the number actually moved.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // The new position; a position before the start raises EStreamError.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  int64_t GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Value) { Seek(Value, soBeginning); }
  int64_t GetSize();
  // All or nothing: a short read raises EReadError "Stream read error", a short write
  // EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
};

class TMemoryStream : public TStream {
 public:
  AnsiString ClassName() const override { return "TMemoryStream"; }
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void Clear();
  void SetSize(int64_t Value);
  const std::vector<uint8_t>& GetBytes() const { return FBytes; }
  // Replaces the contents and rewinds.
  void SetBytes(std::vector<uint8_t> Bytes);

 private:
  std::vector<uint8_t> FBytes;
  int64_t FPosition = 0;
};
