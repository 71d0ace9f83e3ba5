/*
 * Tests the clipboard wrapper against the system clipboard that Qt exposes. Nested Open and Close
 * pairs gather writes into one set. The system sees that set only when the outermost Close runs,
 * while reads through the wrapper already see the pending set. Registered format names map to
 * stable ids, text comes back both as UTF-8 and as wide text, and bitmaps make the round trip with
 * their size. Clear leaves neither a bitmap nor text.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/controls/Clipboard.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"

namespace {

// Reads Qt's clipboard directly, so a test can tell what reached the system apart from what the
// wrapper holds.
QString SystemText() { return QGuiApplication::clipboard()->text(); }

TEST(Clipboard, NestedPairsReachTheSystemAsOneSetAtTheOutermostClose) {
  TClipboard* clipboard = Clipboard();
  clipboard->SetAsText("before");
  // Registering the same name twice returns the same id, and registered ids start at 0xC000.
  const uint16_t format = RegisterClipboardFormat("test-bytes");
  EXPECT_EQ(RegisterClipboardFormat("test-bytes"), format);
  EXPECT_GE(format, 0xC000);
  clipboard->Open();
  clipboard->Open();
  clipboard->SetBuffer(format, {1, 2, 3});
  clipboard->Close();
  // Still open: the system clipboard has not changed, but reading sees the new set, which the
  // first format emptied.
  EXPECT_EQ(SystemText(), QStringLiteral("before"));
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
  // The wide text joins the set the buffer began rather than emptying it again, since the buffer
  // can still be read after the close.
  clipboard->SetWideText(u"wide \u00e9");
  clipboard->Close();
  EXPECT_EQ(SystemText(), QStringLiteral("wide \u00e9"));
  // GetAsText gives UTF-8, so é arrives as the two bytes C3 A9.
  EXPECT_EQ(clipboard->GetAsText(), "wide \xC3\xA9");
  EXPECT_EQ(clipboard->GetWideText(), u"wide \u00e9");
  EXPECT_EQ(clipboard->GetBuffer(format), (std::vector<uint8_t>{1, 2, 3}));
  // The set holds only the text and the registered format, with no bitmap or metafile.
  EXPECT_FALSE(clipboard->HasFormat(CF_BITMAP));
  EXPECT_FALSE(clipboard->HasFormat(CF_METAFILEPICT));
  // A close too many is ignored.
  clipboard->Close();
  // A format that is not in the set, just below the first registered id, throws EInvalidOperation.
  EXPECT_THROW(clipboard->GetBuffer(0xBFFF), EInvalidOperation);
}

TEST(Clipboard, ImagesGoAndComeBackAsBitmaps) {
  TClipboard* clipboard = Clipboard();
  TBitmap source;
  // A 5 by 4 bitmap goes out, and the copy must come back with the same width and height.
  source.SetSize(5, 4);
  clipboard->SetGraphic(source);
  EXPECT_TRUE(clipboard->HasFormat(CF_BITMAP));
  TBitmap copy;
  ASSERT_TRUE(clipboard->GetBitmap(copy));
  EXPECT_EQ(copy.GetWidth(), 5);
  EXPECT_EQ(copy.GetHeight(), 4);
  // After Clear, GetBitmap returns false and leaves no text behind.
  clipboard->Clear();
  EXPECT_FALSE(clipboard->GetBitmap(copy));
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
}

}  // namespace
