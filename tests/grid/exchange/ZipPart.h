#pragma once
// Reads one part of an Office file (a zip package), such as "word/document.xml".
#include <zip.h>

#include <string>

// The part's bytes; empty when the file or the part is missing.
inline std::string ZipPart(const std::string& File, const std::string& Name) {
  int error = 0;
  zip_t* zip = zip_open(File.c_str(), ZIP_RDONLY, &error);
  if (!zip) return "";
  zip_stat_t stat;
  std::string bytes;
  if (zip_stat(zip, Name.c_str(), 0, &stat) == 0) {
    bytes.resize(stat.size);
    zip_file_t* part = zip_fopen(zip, Name.c_str(), 0);
    if (part) {
      zip_fread(part, bytes.data(), bytes.size());
      zip_fclose(part);
    }
  }
  zip_discard(zip);
  return bytes;
}
