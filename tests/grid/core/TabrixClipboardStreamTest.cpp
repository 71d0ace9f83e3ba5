/*
 * Checks the binary clipboard format of grid cells. WriteClipboardComponent serializes a single
 * cell or a container of cells into a stream that starts with the "TPF0" signature, and
 * ReadClipboardComponent builds a new component from such a stream. RoundTrip writes, can capture
 * the bytes, rewinds and reads back; ReadBytes reads any byte vector. The tests cover every
 * property surviving the trip, spans keeping sixteen bits, defaults being left out, and truncated
 * or malformed streams raising EReadError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/selection/TabrixClipboardStream.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"

namespace {

// Writing leaves the stream position at the end, so the position must go back to 0 before reading
// or nothing would be read. The bytes are captured before that rewind.
std::unique_ptr<TComponent> RoundTrip(TComponent* Component, std::vector<uint8_t>* Bytes = nullptr) {
  TMemoryStream stream;
  WriteClipboardComponent(stream, Component);
  if (Bytes != nullptr) *Bytes = stream.GetBytes();
  stream.SetPosition(0);
  return ReadClipboardComponent(stream);
}

// The vector is taken by value and moved into the stream, so callers can pass temporaries and
// sliced copies.
std::unique_ptr<TComponent> ReadBytes(std::vector<uint8_t> Bytes) {
  TMemoryStream stream;
  stream.SetBytes(std::move(Bytes));
  return ReadClipboardComponent(stream);
}

// Every property set away from its default.
void FillEverything(TTabrixClipboardCell& C) {
  // A negative column and a row above 65535 check that absolute positions are not limited to
  // sixteen bits the way spans are.
  C.SetAbsoluteCol(-3);
  C.SetAbsoluteRow(70000);
  C.SetAddCols(2);
  C.SetAddRows(255);
  TFont font;
  font.SetName("Liberation Serif");
  font.SetHeight(-17);
  font.SetStyle(TFontStyles{fsBold, fsStrikeOut});
  font.SetColor(0x123456);
  font.SetCharset(SYMBOL_CHARSET);
  font.SetPitch(fpFixed);
  C.SetFont(&font);
  // A variant array with lower bound 1 holds a string, an error code and a currency, so array
  // bounds and three variant types must all survive. FromScaled keeps the raw scaled integer,
  // which the test reads back through RawInteger.
  Variant list = VarArrayCreate(1, 3);
  list.PutElement(Variant(u"w"), 1);
  list.PutElement(Variant::FromError(2), 2);
  list.PutElement(Variant(Currency::FromScaled(12345)), 3);
  C.SetValue(list);
  C.SetFormula(u"A1+$B$2");
  C.SetFormat(u"0.00");
  C.SetHint("h\xC3\xA9");
  C.SetColor(0);
  // clWindowText is a system color constant. The test expects it back as that raw numeric value,
  // so colors are stored as plain numbers.
  C.SetButtonColor(clWindowText);
  C.SetSelectedColor(1);
  C.SetSelectedFontColor(2);
  C.SetHorizontalAlignment(haRight);
  C.SetTextLayout(tlBottom);
  C.SetGraphicAlignment(taCenter);
  C.SetGraphicLayout(tlCenter);
  C.SetMaxLength(65535);
  C.SetEnabled(false);
  C.SetReadOnly(true);
  C.SetWordWrap(false);
  C.SetCheckBox(true);
  C.SetCheckBoxChecked(true);
  C.SetCheckBoxAlignment(taLeftJustify);
  C.SetButton(true);
  // Borders are structs compared whole with ==, so every width and color set here must come back
  // exactly.
  C.InnerBorder().Widths = {1, 2, 3, 4};
  C.InnerBorder().Colors[cbcBottomRight] = 0xFF;
  C.OuterBorder().Widths[cbsBottom] = 9;
  C.OuterBorder().Colors[cbcTopLeft] = 0;
  // A date variant must come back as varDate, not as a plain double with the same value.
  C.SetCustomData(Variant::FromDateTime(45000.25));
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  C.GetPicture()->SetGraphic(&bitmap);
}

// The second, untouched cell checks that properties missing from the stream read back as their
// defaults: clWindow, word wrap on, a centered check box, an empty border and no graphic.
TEST(ClipboardStream, EveryPropertyRoundTrips) {
  TTabrixClipboardCells cells(nullptr);
  cells.SetMinCol(-3);
  cells.SetMinRow(4);
  FillEverything(*cells.AddCell());
  cells.AddCell();  // all defaults
  std::unique_ptr<TComponent> read = RoundTrip(&cells);
  // The cast checks that the class name in the stream rebuilt the container type, not a single
  // cell.
  auto* copy = dynamic_cast<TTabrixClipboardCells*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetMinCol(), -3);
  EXPECT_EQ(copy->GetMinRow(), 4);
  ASSERT_EQ(copy->GetCellCount(), 2);
  const TTabrixClipboardCell& a = *cells.GetCell(0);
  const TTabrixClipboardCell& b = *copy->GetCell(0);
  EXPECT_EQ(b.GetAbsoluteCol(), a.GetAbsoluteCol());
  EXPECT_EQ(b.GetAbsoluteRow(), a.GetAbsoluteRow());
  EXPECT_EQ(b.GetAddCols(), 2);
  EXPECT_EQ(b.GetAddRows(), 255);
  EXPECT_EQ(b.GetFont()->GetName(), "Liberation Serif");
  EXPECT_EQ(b.GetFont()->GetHeight(), -17);
  EXPECT_EQ(b.GetFont()->GetStyle(), (TFontStyles{fsBold, fsStrikeOut}));
  EXPECT_EQ(b.GetFont()->GetColor(), 0x123456);
  EXPECT_EQ(b.GetFont()->GetCharset(), SYMBOL_CHARSET);
  EXPECT_EQ(b.GetFont()->GetPitch(), fpFixed);
  ASSERT_TRUE(VarIsArray(b.GetValue()));
  EXPECT_EQ(VarArrayLowBound(b.GetValue()), 1);
  EXPECT_EQ(b.GetValue().GetElement(1).AsWideString(), u"w");
  EXPECT_EQ(VarType(b.GetValue().GetElement(2)), varError);
  EXPECT_EQ(b.GetValue().GetElement(2).ErrorCode(), 2u);
  EXPECT_EQ(VarType(b.GetValue().GetElement(3)), varCurrency);
  EXPECT_EQ(b.GetValue().GetElement(3).RawInteger(), 12345);
  EXPECT_EQ(b.GetFormula(), u"A1+$B$2");
  EXPECT_EQ(b.GetFormat(), u"0.00");
  EXPECT_EQ(b.GetHint(), "h\xC3\xA9");
  EXPECT_EQ(b.GetColor(), 0);
  EXPECT_EQ(b.GetButtonColor(), static_cast<TColor>(0x80000008));
  EXPECT_EQ(b.GetSelectedColor(), 1);
  EXPECT_EQ(b.GetSelectedFontColor(), 2);
  EXPECT_EQ(b.GetHorizontalAlignment(), haRight);
  EXPECT_EQ(b.GetTextLayout(), tlBottom);
  EXPECT_EQ(b.GetGraphicAlignment(), taCenter);
  EXPECT_EQ(b.GetGraphicLayout(), tlCenter);
  EXPECT_EQ(b.GetMaxLength(), 65535);
  EXPECT_FALSE(b.GetEnabled());
  EXPECT_TRUE(b.GetReadOnly());
  EXPECT_FALSE(b.GetWordWrap());
  EXPECT_TRUE(b.GetCheckBox());
  EXPECT_TRUE(b.GetCheckBoxChecked());
  EXPECT_EQ(b.GetCheckBoxAlignment(), taLeftJustify);
  EXPECT_TRUE(b.GetButton());
  EXPECT_EQ(b.InnerBorder(), a.InnerBorder());
  EXPECT_EQ(b.OuterBorder(), a.OuterBorder());
  EXPECT_EQ(VarType(b.GetCustomData()), varDate);
  EXPECT_EQ(b.GetCustomData().AsDouble(), 45000.25);
  ASSERT_NE(dynamic_cast<TBitmap*>(b.GetPicture()->GetGraphic()), nullptr);
  EXPECT_EQ(b.GetPicture()->GetGraphic()->GetWidth(), 3);
  EXPECT_EQ(b.GetPicture()->GetGraphic()->GetHeight(), 2);
  const TTabrixClipboardCell& plain = *copy->GetCell(1);
  EXPECT_EQ(plain.GetColor(), clWindow);
  EXPECT_TRUE(plain.GetWordWrap());
  EXPECT_EQ(plain.GetCheckBoxAlignment(), taCenter);
  EXPECT_EQ(plain.InnerBorder(), TClipboardBorder{});
  EXPECT_EQ(plain.GetPicture()->GetGraphic(), nullptr);
}

// Spans of 300 and 65535 do not fit in one byte, so they must be written with a wider integer tag.
TEST(ClipboardStream, SpansKeepSixteenBits) {
  TTabrixClipboardCell wide(nullptr);
  wide.SetAddCols(300);
  wide.SetAddRows(65535);
  std::unique_ptr<TComponent> read = RoundTrip(&wide);
  auto* copy = dynamic_cast<TTabrixClipboardCell*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetAddCols(), 300);
  EXPECT_EQ(copy->GetAddRows(), 65535);
}

TEST(ClipboardStream, StreamsOfOneByteSpansStillRead) {
  // A container with one cell merged over 255 more columns and 7 more rows, holding "old", as
  // the version that kept spans in one byte wrote it. Every integer carries its own width in
  // the stream, so these spans read back unchanged.
  std::unique_ptr<TComponent> read = ReadBytes(
      {0x54, 0x50, 0x46, 0x30, 0x15, 0x54, 0x54, 0x61, 0x62, 0x72, 0x69, 0x78, 0x43, 0x6C, 0x69, 0x70, 0x62, 0x6F, 0x61,
       0x72, 0x64, 0x43, 0x65, 0x6C, 0x6C, 0x73, 0x00, 0x06, 0x4D, 0x69, 0x6E, 0x43, 0x6F, 0x6C, 0x02, 0x01, 0x06, 0x4D,
       0x69, 0x6E, 0x52, 0x6F, 0x77, 0x02, 0x02, 0x00, 0x14, 0x54, 0x54, 0x61, 0x62, 0x72, 0x69, 0x78, 0x43, 0x6C, 0x69,
       0x70, 0x62, 0x6F, 0x61, 0x72, 0x64, 0x43, 0x65, 0x6C, 0x6C, 0x00, 0x0B, 0x41, 0x62, 0x73, 0x6F, 0x6C, 0x75, 0x74,
       0x65, 0x43, 0x6F, 0x6C, 0x02, 0x01, 0x0B, 0x41, 0x62, 0x73, 0x6F, 0x6C, 0x75, 0x74, 0x65, 0x52, 0x6F, 0x77, 0x02,
       0x02, 0x07, 0x41, 0x64, 0x64, 0x43, 0x6F, 0x6C, 0x73, 0x03, 0xFF, 0x00, 0x07, 0x41, 0x64, 0x64, 0x52, 0x6F, 0x77,
       0x73, 0x02, 0x07, 0x0C, 0x46, 0x6F, 0x6E, 0x74, 0x2E, 0x43, 0x68, 0x61, 0x72, 0x73, 0x65, 0x74, 0x02, 0x01, 0x0A,
       0x46, 0x6F, 0x6E, 0x74, 0x2E, 0x43, 0x6F, 0x6C, 0x6F, 0x72, 0x04, 0x08, 0x00, 0x00, 0x80, 0x0B, 0x46, 0x6F, 0x6E,
       0x74, 0x2E, 0x48, 0x65, 0x69, 0x67, 0x68, 0x74, 0x02, 0xF5, 0x0A, 0x46, 0x6F, 0x6E, 0x74, 0x2E, 0x50, 0x69, 0x74,
       0x63, 0x68, 0x02, 0x00, 0x0A, 0x46, 0x6F, 0x6E, 0x74, 0x2E, 0x53, 0x74, 0x79, 0x6C, 0x65, 0x02, 0x00, 0x09, 0x46,
       0x6F, 0x6E, 0x74, 0x2E, 0x4E, 0x61, 0x6D, 0x65, 0x14, 0x0D, 0x00, 0x00, 0x00, 0x4D, 0x53, 0x20, 0x53, 0x61, 0x6E,
       0x73, 0x20, 0x53, 0x65, 0x72, 0x69, 0x66, 0x05, 0x56, 0x61, 0x6C, 0x75, 0x65, 0x01, 0x02, 0x08, 0x12, 0x03, 0x00,
       0x00, 0x00, 0x6F, 0x00, 0x6C, 0x00, 0x64, 0x00, 0x00, 0x07, 0x46, 0x6F, 0x72, 0x6D, 0x75, 0x6C, 0x61, 0x12, 0x00,
       0x00, 0x00, 0x00, 0x06, 0x46, 0x6F, 0x72, 0x6D, 0x61, 0x74, 0x12, 0x00, 0x00, 0x00, 0x00, 0x04, 0x48, 0x69, 0x6E,
       0x74, 0x14, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x43, 0x75, 0x73, 0x74, 0x6F, 0x6D, 0x44, 0x61, 0x74, 0x61, 0x01, 0x02,
       0x00, 0x00, 0x00, 0x00, 0x00});
  auto* cells = dynamic_cast<TTabrixClipboardCells*>(read.get());
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->GetCellCount(), 1);
  const TTabrixClipboardCell& cell = *cells->GetCell(0);
  EXPECT_EQ(cell.GetAbsoluteCol(), 1);
  EXPECT_EQ(cell.GetAbsoluteRow(), 2);
  EXPECT_EQ(cell.GetAddCols(), 255);
  EXPECT_EQ(cell.GetAddRows(), 7);
  EXPECT_EQ(cell.GetValue().AsWideString(), u"old");
}

// Only WordWrap differs between the two cells, so any growth in size comes from that one property.
TEST(ClipboardStream, DefaultsAreLeftOutOfTheStream) {
  TTabrixClipboardCell plain(nullptr);
  TTabrixClipboardCell changed(nullptr);
  changed.SetWordWrap(false);
  std::vector<uint8_t> plainBytes;
  std::vector<uint8_t> changedBytes;
  RoundTrip(&plain, &plainBytes);
  std::unique_ptr<TComponent> read = RoundTrip(&changed, &changedBytes);
  // The growth is one length byte plus the eight characters of the name, then one tag byte for
  // false with no payload. Properties at their defaults therefore take no bytes at all.
  EXPECT_EQ(changedBytes.size(), plainBytes.size() + 1 + 8 + 1);  // name "WordWrap" and vaFalse
  // The stream opens with the four-character signature.
  EXPECT_EQ(std::string(plainBytes.begin(), plainBytes.begin() + 4), "TPF0");
  EXPECT_FALSE(dynamic_cast<TTabrixClipboardCell*>(read.get())->GetWordWrap());
}

TEST(ClipboardStream, MalformedStreamsRaiseReadErrors) {
  TTabrixClipboardCells cells(nullptr);
  // A fully filled cell gives every kind of value a chance to be cut off in the middle by the loop
  // below.
  FillEverything(*cells.AddCell());
  std::vector<uint8_t> good;
  RoundTrip(&cells, &good);
  // Every truncation fails cleanly.
  for (size_t length = 0; length < good.size(); ++length) {
    // Length 0 is included, so an empty stream must throw as well. The length is streamed into the
    // failure message to show where the cut was made.
    EXPECT_THROW(ReadBytes(std::vector<uint8_t>(good.begin(), good.begin() + length)), EReadError) << length;
  }
  // A wrong first byte in the signature alone is enough to fail.
  EXPECT_THROW(ReadBytes({'X', 'P', 'F', '0'}), EReadError);
  // Another class, an unknown property, a bad tag, an out-of-range alignment, a huge length.
  TMemoryStream stream;
  // A valid signature followed only by a foreign class name must fail.
  TWriter writer(stream);
  writer.WriteSignature();
  writer.WriteStr("TForm");
  EXPECT_THROW(ReadBytes(stream.GetBytes()), EReadError);
  // Builds a one-cell stream: signature, class name, an empty name, one property written by the
  // callback, then the ends of the property and child lists. The callback gets the raw stream as
  // well as the writer, so it can emit bytes the writer would never produce.
  auto clipWith = [](const char* Name, auto WriteValue) {
    TMemoryStream s;
    TWriter w(s);
    w.WriteSignature();
    w.WriteStr("TTabrixClipboardCell");
    w.WriteStr("");
    w.WritePropName(Name);
    WriteValue(w, s);
    w.WriteListEnd();
    w.WriteListEnd();
    return s.GetBytes();
  };
  // In order: an unknown property name, a TextLayout of 7 outside its range, AddCols one above the
  // sixteen-bit limit, a negative AddRows, and Enabled written as an integer instead of a boolean.
  EXPECT_THROW(ReadBytes(clipWith("Nonsense", [](TWriter& W, TStream&) { W.WriteInteger(1); })), EReadError);
  EXPECT_THROW(ReadBytes(clipWith("TextLayout", [](TWriter& W, TStream&) { W.WriteInteger(7); })), EReadError);
  EXPECT_THROW(ReadBytes(clipWith("AddCols", [](TWriter& W, TStream&) { W.WriteInteger(65536); })), EReadError);
  EXPECT_THROW(ReadBytes(clipWith("AddRows", [](TWriter& W, TStream&) { W.WriteInteger(-1); })), EReadError);
  EXPECT_THROW(ReadBytes(clipWith("Enabled", [](TWriter& W, TStream&) { W.WriteInteger(1); })), EReadError);
  EXPECT_THROW(ReadBytes(clipWith("Hint",
                                  [](TWriter&, TStream& S) {
                                    const uint8_t bytes[] = {vaUTF8String, 0xFF, 0xFF, 0xFF, 0x7F};
                                    S.WriteBuffer(bytes, sizeof bytes);
                                  })),
               EReadError);
  EXPECT_THROW(ReadBytes(clipWith("Value",
                                  [](TWriter&, TStream& S) {
                                    const uint8_t bytes[] = {vaList,  vaInt16, 0x0C, 0x20, vaInt8, 0,
                                                             vaInt32, 0xFF,    0xFF, 0xFF, 0x7F};
                                    S.WriteBuffer(bytes, sizeof bytes);
                                  })),
               EReadError);
  // Picture data names its graphic class with a length byte and the name. TForm is not a graphic
  // class, and the next case names TBitmap but has too few bytes after it to be a bitmap.
  EXPECT_THROW(ReadBytes(clipWith("Picture.Data",
                                  [](TWriter& W, TStream&) {
                                    W.WriteBinary({5, 'T', 'F', 'o', 'r', 'm'});
                                  })),
               EReadError);
  EXPECT_THROW(ReadBytes(clipWith("Picture.Data",
                                  [](TWriter& W, TStream&) {
                                    W.WriteBinary({7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 'n', 'o'});
                                  })),
               EReadError);
  // A value tag outside the known set fails as well.
  EXPECT_THROW(ReadBytes(clipWith("Value",
                                  [](TWriter&, TStream& S) {
                                    const uint8_t bytes[] = {99};
                                    S.WriteBuffer(bytes, sizeof bytes);
                                  })),
               EReadError);
}

}  // namespace
