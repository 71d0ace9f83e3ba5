#pragma once
// Reads one part of an Office file (a zip package), such as "word/document.xml".
#include <zip.h>

#include <string>

// The part's bytes; empty when the file or the part is missing.
inline std::string ZipPart(const std::string& File, const std::string& Name) {
  int Error = 0;
  zip_t* Zip = zip_open(File.c_str(), ZIP_RDONLY, &Error);
  if (!Zip) return "";
  zip_stat_t Stat;
  std::string Bytes;
  if (zip_stat(Zip, Name.c_str(), 0, &Stat) == 0) {
    Bytes.resize(Stat.size);
    zip_file_t* Part = zip_fopen(Zip, Name.c_str(), 0);
    if (Part) {
      zip_fread(Part, Bytes.data(), Bytes.size());
      zip_fclose(Part);
    }
  }
  zip_discard(Zip);
  return Bytes;
}
