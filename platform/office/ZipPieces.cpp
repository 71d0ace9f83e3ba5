#include "platform/office/ZipPieces.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {
// The most bytes read from the archive, and unpacked, at a time.
constexpr zip_uint64_t kPieceBytes = zip_uint64_t{256} * 1024;

using TZipPart = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// Room for a piece of at most Bytes, up to kPieceBytes: a small part takes no more than it needs,
// and nothing is cleared before it is read into.
struct TPieceBuffer {
  explicit TPieceBuffer(zip_uint64_t Bytes) : Size(std::max<zip_uint64_t>(1, std::min(Bytes, kPieceBytes))) {}
  size_t Size;
  std::unique_ptr<char[]> Bytes{new char[Size]};
};

// Reads the next raw bytes of a part; the bytes read, 0 at its end, below 0 on failure.
zip_int64_t ReadRaw(zip_file_t* File, TPieceBuffer& Buffer) { return zip_fread(File, Buffer.Bytes.get(), Buffer.Size); }

// A deflated part of Size bytes, packed into PackedSize, inflated piece by piece.
bool Inflate(zip_file_t* File, zip_uint64_t PackedSize, zip_uint64_t Size,
             const std::function<void(std::string_view)>& Piece) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&stream, &inflateEnd);
  TPieceBuffer packed(PackedSize), unpacked(Size);
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const zip_int64_t read = ReadRaw(File, packed);
    if (read <= 0) return false;
    stream.next_in = reinterpret_cast<Bytef*>(packed.Bytes.get());
    stream.avail_in = static_cast<uInt>(read);
    // A full piece may leave more to give before the next bytes are read.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(unpacked.Bytes.get());
      stream.avail_out = static_cast<uInt>(unpacked.Size);
      status = inflate(&stream, Z_NO_FLUSH);
      if (status == Z_BUF_ERROR) break;  // nothing more without the next bytes
      if (status != Z_OK && status != Z_STREAM_END) return false;
      Piece(std::string_view(unpacked.Bytes.get(), unpacked.Size - stream.avail_out));
    } while (status != Z_STREAM_END && (stream.avail_in > 0 || stream.avail_out == 0));
  }
  return true;
}
}  // namespace

bool ReadZipPartPieces(zip* Zip, unsigned long long Index, const std::function<void(std::string_view)>& Piece) {
  zip_stat_t stat;
  constexpr zip_uint64_t kNeeded = ZIP_STAT_COMP_METHOD | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
  if (zip_stat_index(Zip, Index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded) return false;
  const bool deflated = stat.comp_method == ZIP_CM_DEFLATE, stored = stat.comp_method == ZIP_CM_STORE;
  // Any other method is unpacked by the archive's own reader.
  const TZipPart file(zip_fopen_index(Zip, Index, deflated || stored ? ZIP_FL_COMPRESSED : 0), &zip_fclose);
  if (!file) return false;
  if (deflated) return Inflate(file.get(), stat.comp_size, stat.size, Piece);
  TPieceBuffer buffer(stat.size);
  for (zip_int64_t read = ReadRaw(file.get(), buffer); read != 0; read = ReadRaw(file.get(), buffer)) {
    if (read < 0) return false;
    Piece(std::string_view(buffer.Bytes.get(), static_cast<size_t>(read)));
  }
  return true;
}

std::string ReadZipPart(zip* Zip, const std::string& Entry) {
  const zip_int64_t index = zip_name_locate(Zip, Entry.c_str(), 0);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(Zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return {};
  std::string bytes;
  if ((stat.valid & ZIP_STAT_SIZE) != 0) bytes.reserve(stat.size);
  const bool read =
      ReadZipPartPieces(Zip, static_cast<zip_uint64_t>(index), [&](std::string_view Piece) { bytes.append(Piece); });
  return read ? bytes : std::string();
}
