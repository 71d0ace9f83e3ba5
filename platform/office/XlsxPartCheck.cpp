#include "platform/office/XlsxPartCheck.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/office/OleError.h"
#include "platform/office/ZipPieces.h"

namespace {
// The last bytes of a part kept for the check of its end: its root's end tag and the blanks after it.
constexpr size_t kKeptEndBytes = 4096;

bool XmlPart(std::string_view Name) { return Name.ends_with(".xml") || Name.ends_with(".rels"); }
}  // namespace

// A part cut short stops before the root's end tag, which only the part's last bytes can hold, so
// no parse is needed to tell.
bool XlsxPartEndsItsRoot(std::string_view Start, std::string_view End, bool Whole) {
  size_t start = 0;
  while ((start = Start.find('<', start)) != std::string_view::npos && start + 1 < Start.size() &&
         (Start[start + 1] == '?' || Start[start + 1] == '!'))
    ++start;
  if (start == std::string_view::npos || start + 1 >= Start.size()) return false;
  const size_t nameEnd = Start.find_first_of(" \t\r\n/>", start + 1);
  if (nameEnd == std::string_view::npos) return false;
  const size_t last = End.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return false;
  const std::string_view text = End.substr(0, last + 1);
  const std::string endTag = "</" + std::string(Start.substr(start + 1, nameEnd - start - 1)) + ">";
  const bool emptyRoot = Whole && text.ends_with("/>") && Start.find('<', start + 1) == std::string_view::npos;
  return text.ends_with(endTag) || emptyRoot;
}

void XlsxPartCutShort(const AnsiString& FileName) {
  RaiseOleError("The workbook cannot be written to '" + FileName + "': a part of it was cut short");
}

void CheckXlsxParts(const AnsiString& Path, const AnsiString& FileName, const std::set<std::string>& Except) {
  int error = 0;
  const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(Path.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!zip) XlsxPartCutShort(FileName);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(std::max<zip_int64_t>(count, 0)); ++i) {
    const char* name = zip_get_name(zip.get(), i, 0);
    if (!name) XlsxPartCutShort(FileName);
    if (!XmlPart(name) || Except.contains(name)) continue;
    // The first piece, which names the root, and the last bytes, which its end tag lies in.
    std::string start, end;
    const bool read = ReadZipPartPieces(zip.get(), i, [&](std::string_view Piece) {
      if (start.empty()) start = Piece;
      end.append(Piece);
      if (end.size() > 2 * kKeptEndBytes) end.erase(0, end.size() - kKeptEndBytes);
    });
    if (!read || !XlsxPartEndsItsRoot(start, end, start == end)) XlsxPartCutShort(FileName);
  }
}
