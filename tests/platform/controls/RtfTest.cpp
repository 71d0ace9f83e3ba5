/*
 * Tests the RTF reader and writer against QTextDocument. The reader is checked on plain text,
 * character and paragraph formats, escapes and Unicode, and malformed input that must still give
 * the text it holds. The writer is checked by a write-then-read round trip, and TRichEdit by its
 * RTF property. PlainOf reads a string into a fresh document and returns only its text. FormatAt
 * reads the format of a single character. Most expectations are taken from hand-written RTF whose
 * result can be traced token by token.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/controls/RichEdit.h"
#include "platform/controls/RtfReader.h"
#include "platform/controls/RtfWriter.h"

namespace {

// Each call uses a fresh document, so no text or format carries over between checks.
QString PlainOf(const AnsiString& Rtf) {
  QTextDocument document;
  ReadRtf(Rtf, document);
  return document.toPlainText();
}

// The character format in force at a 0-based position of the document's text.
QTextCharFormat FormatAt(QTextDocument& Document, int Position) {
  QTextCursor cursor(&Document);
  // A cursor reports the format of the character before it, so it is set one past the wanted
  // character: Position 0 reads the first character.
  cursor.setPosition(Position + 1);
  return cursor.charFormat();
}

}  // namespace

TEST(Rtf, ReadsCharacterFormattingFontsAndColours) {
  QTextDocument document;
  ReadRtf(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\plain\\f1\\fs28 a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone\\strike f\\strike0\\cf1 g\\cf0\\highlight2 h}",
      document);
  EXPECT_EQ(document.toPlainText(), "abcdefgh");
  // \f1 picks the second entry of the font table, and \fs counts half points, so \fs28 gives 14
  // points.
  EXPECT_EQ(FormatAt(document, 0).fontFamilies().toStringList().value(0), "Times New Roman");
  EXPECT_DOUBLE_EQ(FormatAt(document, 0).fontPointSize(), 14.0);
  EXPECT_NE(FormatAt(document, 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatAt(document, 1).fontWeight(), QFont::Bold);
  EXPECT_NE(FormatAt(document, 2).fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatAt(document, 3).fontItalic());
  EXPECT_TRUE(FormatAt(document, 4).fontUnderline());
  EXPECT_FALSE(FormatAt(document, 5).fontUnderline());
  EXPECT_TRUE(FormatAt(document, 5).fontStrikeOut());
  // The colour table starts with an empty entry before the first ';', so \cf1 is red and
  // \highlight2 is blue. \cf0 removes the foreground entirely, as the next check requires.
  EXPECT_EQ(FormatAt(document, 6).foreground().color(), QColor(255, 0, 0));
  EXPECT_FALSE(FormatAt(document, 7).hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(FormatAt(document, 7).background().color(), QColor(0, 0, 255));
}

TEST(Rtf, ReadsParagraphsBreaksGroupsAndAlignment) {
  QTextDocument document;
  // \par ends a block while \line and \tab stay inside one. Each \pard resets the alignment, and
  // the last block gets \qj.
  ReadRtf("{\\rtf1\\pard\\qc one\\par\\pard\\qr two\\line three\\tab x\\par {\\b in}out\\par\\qj j}", document);
  ASSERT_EQ(document.blockCount(), 4);
  EXPECT_EQ(document.findBlockByNumber(0).text(), "one");
  EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(document.findBlockByNumber(1).text(), QString("two") + QChar::LineSeparator + "three\tx");
  EXPECT_EQ(document.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // A group's bold ends with the group.
  EXPECT_EQ(FormatAt(document, document.findBlockByNumber(2).position()).fontWeight(), QFont::Bold);
  // Block 2 reads 'inout', so +2 is the 'o' just after the bold group has closed.
  EXPECT_NE(FormatAt(document, document.findBlockByNumber(2).position() + 2).fontWeight(), QFont::Bold);
  EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

TEST(Rtf, ReadsEscapesAndUnicode) {
  // \'80 is the euro sign in Windows-1252, not a C1 control.
  EXPECT_EQ(PlainOf("{\\rtf1 a\\\\b\\{c\\}d \\'e9\\'80}"), QString("a\\b{c}d ") + QChar(0xE9) + QChar(0x20AC));
  // \uN drops the next character (\uc1), or the next N with \ucN; negative N counts from 65536.
  EXPECT_EQ(PlainOf("{\\rtf1 x\\u8364?y}"), QString("x") + QChar(0x20AC) + "y");
  EXPECT_EQ(PlainOf("{\\rtf1\\uc2 \\u1046\\'c6\\'c6z}"), QString(QChar(0x0416)) + "z");
  EXPECT_EQ(PlainOf("{\\rtf1\\uc0 \\u-10179\\u-8704 }"), QString::fromUtf8("\xF0\x9F\x98\x80"));
  // Ignorable and known non-text destinations leave no text.
  EXPECT_EQ(PlainOf("{\\rtf1{\\*\\generator Writer 1.0;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a"
                    "{\\*\\unknowndest zz}\\unknownword12 b}"),
            "ab");
}

TEST(Rtf, MalformedTextGivesWhatCouldBeRead) {
  // A group left open at the end still gives its text.
  EXPECT_EQ(PlainOf("{\\rtf1 abc"), "abc");
  // Extra closing braces, and groups opened after them, are ignored.
  EXPECT_EQ(PlainOf("{\\rtf1 a}}}}b{{"), "ab");
  // A bad hex escape drops only the \' and keeps the letters after it, and an escape cut off at
  // the end gives nothing.
  EXPECT_EQ(PlainOf("{\\rtf1 a\\'zz b\\'4"), "azz b");
  EXPECT_EQ(PlainOf("{\\rtf1 \\fs99999999999999999 x\\u}"), "x");
  // Colour and font numbers beyond their tables, a value over 255, and a trailing backslash still
  // yield the text.
  EXPECT_EQ(PlainOf("{\\rtf1 {\\colortbl ;\\red300;}{\\fonttbl{\\f0 ;}}\\cf7\\f9 y\\"), "y");
  // 5000 groups opened and never closed still give the text inside them.
  EXPECT_EQ(PlainOf("{\\rtf1" + AnsiString(5000, '{') + "deep"), "deep");
  EXPECT_EQ(PlainOf(""), "");
  // Text that is not RTF loads as it stands.
  EXPECT_EQ(PlainOf("plain\r\ntext"), "plain\ntext");
}

TEST(Rtf, WriterRoundTripsTextAndFormatting) {
  QTextDocument original;
  ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}{\\colortbl ;\\red0\\green128\\blue0;}"
      "\\pard\\qc\\f0\\fs30 big\\plain\\b\\i bold {\\ul\\cf1 green}\\par\\pard\\qr r\\line s\\tab t\\par"
      " sym \\\\ \\{ \\} \\'e9 \\u8364? \\u-10179\\u-8704??}",
      original);
  QTextDocument copy;
  const AnsiString rtf = WriteRtf(original);
  // The copy is read from the writer's output, so each check below compares a read of the written
  // RTF with the original.
  ReadRtf(rtf, copy);
  EXPECT_EQ(copy.toPlainText(), original.toPlainText());
  ASSERT_EQ(copy.blockCount(), original.blockCount());
  for (int i = 0; i < original.blockCount(); ++i) {
    EXPECT_EQ(copy.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              original.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask);
  }
  // characterCount includes the final paragraph separator, so stopping one short keeps FormatAt's
  // position within the document.
  for (int i = 0; i < original.characterCount() - 1; ++i) {
    const QTextCharFormat a = FormatAt(original, i);
    const QTextCharFormat b = FormatAt(copy, i);
    EXPECT_EQ(a.fontFamilies(), b.fontFamilies()) << i;
    EXPECT_EQ(a.fontPointSize(), b.fontPointSize()) << i;
    EXPECT_EQ(a.fontWeight(), b.fontWeight()) << i;
    EXPECT_EQ(a.fontItalic(), b.fontItalic()) << i;
    EXPECT_EQ(a.fontUnderline(), b.fontUnderline()) << i;
    EXPECT_EQ(a.foreground(), b.foreground()) << i;
  }
  // The output is 7-bit text: other characters are escaped.
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(Rtf, RichEditKeepsRichText) {
  TRichEdit edit(nullptr);
  edit.SetRTF("{\\rtf1 one\\par {\\b two}}");
  // GetText joins paragraphs with CR LF.
  EXPECT_EQ(edit.GetText(), u"one\r\ntwo");
  TRichEdit other(nullptr);
  other.SetRTF(edit.GetRTF());
  EXPECT_EQ(other.GetText(), u"one\r\ntwo");
  // The bold of 'two' survives GetRTF and SetRTF as a \b in the written RTF.
  EXPECT_NE(other.GetRTF().find("\\b"), AnsiString::npos);
  // Braces and a backslash set as plain text must be escaped by the writer and come back
  // unchanged.
  edit.SetText(u"a{b}\\c");
  other.SetRTF(edit.GetRTF());
  EXPECT_EQ(other.GetText(), u"a{b}\\c");
}
