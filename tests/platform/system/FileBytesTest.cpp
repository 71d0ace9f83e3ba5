/*
 * Tests TFileBytes, which reads a whole file when it is constructed and hands back the contents
 * through GetBytes. A missing file raises EFOpenError. So does a read that fails partway,
 * simulated with TReadFault, instead of yielding the bytes read so far.
 */
#include "platform/system/FileBytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "platform/system/Exceptions.h"
#include "support/ReadFaults.h"

TEST(FileBytes, HoldsEveryByteOfTheFile) {
  QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString() + "/bytes.bin";
  // Empty, with zero and high bytes, and longer than a memory page with an odd length.
  const std::string contents[] = {"", std::string("a\0\xFF\r\n", 5), std::string(9001, 'x') + "end"};
  for (const std::string& content : contents) {
    // The temporary stream is flushed and closed at the end of this statement, before TFileBytes
    // opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    const TFileBytes file(path);
    // Covers the empty file, NUL and 0xFF bytes that must not end or mangle the data, and 9004
    // bytes that end partway through a memory page.
    EXPECT_EQ(file.GetBytes(), content) << content.size() << " bytes";
  }
}

TEST(FileBytes, AMissingFileRaises) {
  QTemporaryDir folder;
  const AnsiString missing = folder.path().toStdString() + "/missing.csv";
  try {
    const TFileBytes file(missing);
    ADD_FAILURE() << "no error for a missing file";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Message, "Cannot open file \"" + missing + "\"");
  }
}

TEST(FileBytes, AReadThatFailsPartWayRaisesInsteadOfLoadingWhatItGot) {
  QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString() + "/entries.csv";
  const std::string content(100000, 'x');
  std::ofstream(path, std::ios::binary) << content;
  // The failure comes at the first byte, at exactly one page (4096), just past 64 KiB (65537), and
  // one byte before the end.
  for (const size_t readable : {size_t{0}, size_t{4096}, size_t{65537}, content.size() - 1}) {
    SCOPED_TRACE(std::to_string(readable) + " bytes readable");
    try {
      // The fault lives only inside the try, and TFileBytes must raise while it exists.
      const TReadFault badSector(readable);
      const TFileBytes file(path);
      ADD_FAILURE() << "loaded " << file.GetBytes().size() << " bytes";
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Message, "Cannot open file \"" + path + "\"");
    }
  }
  // Once every fault is out of scope the same file reads whole, so the earlier failures came only
  // from the fault.
  EXPECT_EQ(TFileBytes(path).GetBytes(), content) << "read whole once the disk reads again";
}
