/*
 * Exercises TMemoryStream's reading, writing, seeking and resizing, and the TWriter/TReader pair
 * that writes tagged values after a signature and reads them back in the same order. It also
 * checks the errors raised on short data, seeks before the start, overlong strings and tags that
 * do not match the value asked for.
 */
#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/classes/Stream.h"
#include "platform/system/Exceptions.h"

namespace {

TEST(MemoryStream, ReadsWritesSeeksAndFailsCleanly) {
  TMemoryStream stream;
  const char text[] = "abcdef";
  stream.WriteBuffer(text, 6);
  EXPECT_EQ(stream.GetSize(), 6);
  EXPECT_EQ(stream.GetPosition(), 6);
  stream.Seek(-2, soEnd);
  char two[2];
  stream.ReadBuffer(two, 2);
  EXPECT_EQ(std::string(two, 2), "ef");
  // Read returns the count it got, 0 at the end, where ReadBuffer raises EReadError for any
  // shortfall.
  EXPECT_EQ(stream.Read(two, 2), 0);
  EXPECT_THROW(stream.ReadBuffer(two, 1), EReadError);
  EXPECT_THROW(stream.Seek(-1, soBeginning), EStreamError);
  // Writing past the end grows the stream; shrinking pulls the position back.
  stream.SetPosition(8);
  stream.WriteBuffer("z", 1);
  EXPECT_EQ(stream.GetSize(), 9);
  // The gap between the old end at 6 and position 8 reads back as zero bytes.
  EXPECT_EQ(stream.GetBytes()[6], 0);
  stream.SetSize(3);
  EXPECT_EQ(stream.GetPosition(), 3);
}

TEST(Filer, ValuesRoundTripAndBadTagsRaise) {
  TMemoryStream stream;
  TWriter writer(stream);
  writer.WriteSignature();
  // The values run from zero to 1 << 40, so the round trip covers integers of several widths.
  for (int64_t value : {int64_t{0}, int64_t{-128}, int64_t{300}, int64_t{-70000}, int64_t{1} << 40}) {
    writer.WriteInteger(value);
  }
  writer.WriteWideString(u"w\u00e9");
  writer.WriteVariant(Variant::Null());
  writer.WriteVariant(Variant(static_cast<unsigned short>(7)));
  EXPECT_THROW(writer.WriteStr(AnsiString(256, 'x')), EWriteError);
  EXPECT_EQ(stream.GetBytes()[4], vaInt8);  // 0 takes the smallest tag
  stream.SetPosition(0);
  TReader reader(stream);
  reader.ReadSignature();
  for (int64_t value : {int64_t{0}, int64_t{-128}, int64_t{300}, int64_t{-70000}, int64_t{1} << 40}) {
    EXPECT_EQ(reader.ReadInteger(), value);
  }
  EXPECT_EQ(reader.ReadWideString(), u"w\u00e9");
  EXPECT_TRUE(VarIsNull(reader.ReadVariant()));
  const Variant word = reader.ReadVariant();
  EXPECT_EQ(VarType(word), varWord);
  EXPECT_EQ(word.AsInteger(), 7);
  EXPECT_THROW(reader.ReadBoolean(), EReadError);  // nothing left
  TMemoryStream bad;
  bad.SetBytes({vaWString, 1, 0, 0, 0});
  // ReadInteger on a wide-string tag raises EReadError rather than converting.
  EXPECT_THROW(TReader(bad).ReadInteger(), EReadError);
  // The first reader consumed bytes, so the position is reset before the second reader looks at
  // the same tag.
  bad.SetPosition(0);
  EXPECT_THROW(TReader(bad).ReadWideString(), EReadError);  // one unit announced, none there
}

}  // namespace
