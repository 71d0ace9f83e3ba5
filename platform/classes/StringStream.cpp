/*
 * A memory stream filled from and read back as 8-bit text, with strings moved through the stream's
 * byte buffer calls.
 */
#include "platform/classes/StringStream.h"

#include <algorithm>

TStringStream::TStringStream(const AnsiString& AString) {
  WriteString(AString);
  SetPosition(0);
}

AnsiString TStringStream::GetDataString() const {
  const std::vector<uint8_t>& bytes = GetBytes();
  return AnsiString(bytes.begin(), bytes.end());
}

AnsiString TStringStream::ReadString(int32_t Count) {
  AnsiString result(static_cast<size_t>(std::max(Count, 0)), '\0');
  // The buffer is cut to what Read moved, and a negative Count reads nothing.
  result.resize(static_cast<size_t>(Read(result.data(), static_cast<int64_t>(result.size()))));
  return result;
}

void TStringStream::WriteString(const AnsiString& AString) {
  WriteBuffer(AString.data(), static_cast<int64_t>(AString.size()));
}
