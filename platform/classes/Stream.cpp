/*
 * Keeps a stream as a byte vector and a position: the base class derives size and the
 * all-or-nothing buffer calls from the virtual Read, Write and Seek, which the memory stream
 * answers from its vector.
 */
#include "platform/classes/Stream.h"

#include <algorithm>
#include <cstring>

#include "platform/system/Exceptions.h"

int64_t TStream::GetSize() {
  // The caller's position is restored after seeking to the end, since Seek moves it.
  const int64_t position = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  const int64_t available = static_cast<int64_t>(FBytes.size()) - FPosition;
  // Example: with 10 bytes at position 8, a Count of 5 moves 2 bytes; a position past the end,
  // which Seek allows, moves none.
  const int64_t moved = std::clamp<int64_t>(Count, 0, std::max<int64_t>(available, 0));
  if (moved > 0) std::memcpy(Buffer, FBytes.data() + FPosition, static_cast<size_t>(moved));
  FPosition += moved;
  return moved;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // Writing past the end grows the vector, and a gap left by seeking beyond the end is filled with
  // zeros.
  if (FPosition + Count > static_cast<int64_t>(FBytes.size())) FBytes.resize(static_cast<size_t>(FPosition + Count));
  std::memcpy(FBytes.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = 0;
  if (Origin == soCurrent) base = FPosition;
  if (Origin == soEnd) base = static_cast<int64_t>(FBytes.size());
  if (base + Offset < 0) throw EStreamError("Stream seek error");
  FPosition = base + Offset;
  return FPosition;
}

void TMemoryStream::Clear() {
  FBytes.clear();
  FPosition = 0;
}

void TMemoryStream::SetSize(int64_t Value) {
  FBytes.resize(static_cast<size_t>(std::max<int64_t>(Value, 0)));
  FPosition = std::min(FPosition, static_cast<int64_t>(FBytes.size()));
}

void TMemoryStream::SetBytes(std::vector<uint8_t> Bytes) {
  FBytes = std::move(Bytes);
  FPosition = 0;
}
