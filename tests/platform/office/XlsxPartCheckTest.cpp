// The check that a workbook just packed is whole, and the reading of its parts piece by piece.
#include <gtest/gtest.h>
#include <zip.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "grid/exchange/ScratchFolder.h"
#include "platform/office/OleError.h"
#include "platform/office/XlsxPartCheck.h"
#include "platform/office/ZipPieces.h"

namespace {
// One entry of a test archive: its name inside the zip, its contents, and whether it is stored or
// deflated.
struct TPart {
  std::string Name, Bytes;
  bool Stored;  // packed as it is, else deflated
};

// Creates or truncates File and adds Parts in order. The ASSERT macros in this void helper return
// only from the helper, so a failure here does not stop the calling test.
void WriteZip(const std::string& File, const std::vector<TPart>& Parts) {
  int error = 0;
  zip_t* zip = zip_open(File.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const TPart& part : Parts) {
    // With freep 0 libzip does not own the buffer, and it reads the buffer only when zip_close
    // runs. Parts must therefore stay alive until the close below, which it does.
    zip_source_t* source = zip_source_buffer(zip, part.Bytes.data(), part.Bytes.size(), 0);
    // With ZIP_FL_OVERWRITE a second part under the same name replaces the first instead of
    // failing.
    const zip_int64_t index = zip_file_add(zip, part.Name.c_str(), source, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    // The compression method is set per entry by the index that zip_file_add returned.
    ASSERT_EQ(zip_set_file_compression(zip, index, part.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// A sheet of Rows rows of cells that differ, which packs into many pieces and unpacks into more.
std::string Sheet(int Rows, bool Whole) {
  // The unsigned product below wraps modulo 2^32, so each row holds a different value and the text
  // does not pack down to almost nothing.
  std::string xml = R"(<?xml version="1.0"?><worksheet xmlns="x"><sheetData>)";
  for (int r = 1; r <= Rows; ++r)
    xml += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
           std::to_string(r * 2654435761U) + "</v></c></row>";
  // With Whole false the closing worksheet tag is left off. This is how the tests make a part that
  // was cut short.
  return xml + "</sheetData>" + (Whole ? "</worksheet>\n" : "");
}
}  // namespace

TEST(ZipPieces, GiveBackEveryByteOfDeflatedAndStoredParts) {
  TScratchFolder folder;
  const std::string file = folder.File("parts.zip");
  // Both sheets come to well over a megabyte of XML (30000 rows at roughly 55 bytes each is about
  // 1.6 MB). The empty part checks the zero-length case.
  const std::vector<TPart> parts = {{"large.xml", Sheet(60000, true), false},
                                    {"stored.xml", Sheet(30000, true), true},
                                    {"empty.xml", "", false},
                                    {"small.rels", "<Relationships/>", false}};
  WriteZip(file, parts);
  int error = 0;
  // zip_discard closes the read-only archive without writing anything back.
  const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(file.c_str(), ZIP_RDONLY, &error), &zip_discard);
  ASSERT_NE(zip, nullptr);
  for (const TPart& part : parts) {
    SCOPED_TRACE(part.Name);
    EXPECT_EQ(ReadZipPart(zip.get(), part.Name), part.Bytes);
    int pieces = 0;
    const zip_int64_t index = zip_name_locate(zip.get(), part.Name.c_str(), 0);
    // The callback only counts pieces here. The call must report success for every part, including
    // the empty one.
    ASSERT_TRUE(ReadZipPartPieces(zip.get(), index, [&](std::string_view) { ++pieces; }));
    // Only the large parts must arrive in more than four pieces; small ones need only read without
    // error.
    if (part.Bytes.size() > 1000000) {
      EXPECT_GT(pieces, 4);
    }
  }
  // A missing name yields an empty string rather than an error, so it looks the same as empty.xml.
  EXPECT_EQ(ReadZipPart(zip.get(), "missing.xml"), "");
}

TEST(XlsxPartCheck, FindsAPartCutShortWhereverItLies) {
  struct TCase {
    const char* Name;
    std::vector<TPart> Parts;
    // Names of parts that CheckXlsxParts skips.
    std::set<std::string> Except;
    bool Whole;
  };
  // A cut .xml part fails whether it is large, small or stored, and so does a cut .rels part. A
  // cut part listed in Except passes, and parts with other endings are not read at all, so the
  // unclosed a.bin passes.
  const TCase cases[] = {
      {"whole", {{"a.xml", Sheet(60000, true), false}, {"b.rels", "<Relationships/>", true}}, {}, true},
      {"a large part cut", {{"a.xml", Sheet(60000, false), false}, {"b.rels", "<R/>", false}}, {}, false},
      {"a small part cut", {{"a.xml", Sheet(3, true), false}, {"b.rels", "<Relationships>", false}}, {}, false},
      {"a stored part cut", {{"a.xml", Sheet(30000, false), true}}, {}, false},
      {"a part cut that was checked before", {{"a.xml", Sheet(600, false), false}}, {"a.xml"}, true},
      {"other parts are not looked at", {{"a.bin", "<x>", false}, {"b.xml", "<x/>", false}}, {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScratchFolder folder;
    const std::string file = folder.File("book.xlsx");
    WriteZip(file, c.Parts);
    if (c.Whole) {
      EXPECT_NO_THROW(CheckXlsxParts(file, "results.xlsx", c.Except));
    } else {
      try {
        CheckXlsxParts(file, "results.xlsx", c.Except);
        ADD_FAILURE() << "no error";
      } catch (const EOleError& e) {
        EXPECT_STREQ(e.what(), "The workbook cannot be written to 'results.xlsx': a part of it was cut short");
      }
    }
  }
}
