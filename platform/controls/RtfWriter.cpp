/*
 * Serializes a Qt text document as RTF that ReadRtf reads back. Compose writes the body first,
 * with one \pard paragraph per block and one brace group per fragment, and AppendRun numbers each
 * face and colour in a TTable as it meets them. Only then are the font and colour tables built
 * into the header, so they list exactly the entries the body cites.
 */
#include "platform/controls/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Numbers each distinct entry in first-use order, starting at First.
template <typename T>
class TTable {
 public:
  explicit TTable(int First) : FFirst(First) {}
  // A linear search keeps first-use order: with First 1, the first colour gets 1 and the next
  // distinct one 2.
  int IndexOf(const T& Value) {
    for (size_t i = 0; i < FEntries.size(); ++i) {
      if (FEntries[i] == Value) return FFirst + static_cast<int>(i);
    }
    FEntries.push_back(Value);
    return FFirst + static_cast<int>(FEntries.size()) - 1;
  }
  const std::vector<T>& Entries() const { return FEntries; }

 private:
  int FFirst;
  std::vector<T> FEntries;
};

AnsiString Number(int Value) { return std::to_string(Value); }

// Characters outside 7-bit ASCII go as \uN with a "?" for readers that do not know Unicode.
void AppendEscaped(AnsiString& Out, const QString& Text) {
  // Control characters other than tab and line breaks are dropped.
  for (QChar qc : Text) {
    const char16_t c = qc.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      Out += '\\';
      Out += static_cast<char>(c);
    } else if (c == u'\t') {
      Out += "\\tab ";
    } else if (c == QChar::LineSeparator || c == u'\n') {
      Out += "\\line ";
    } else if (c >= 0x20 && c < 0x80) {
      Out += static_cast<char>(c);
    } else if (c >= 0x80) {
      // \u takes a signed 16-bit number: units above 0x7FFF are written negative.
      Out += "\\u" + Number(static_cast<int16_t>(c)) + "?";
    }
  }
}

const char* AlignmentWord(Qt::Alignment Alignment) {
  // Justify is tested first, so a value holding several horizontal flags writes the first match.
  if (Alignment & Qt::AlignJustify) return "\\qj";
  if (Alignment & Qt::AlignHCenter) return "\\qc";
  if (Alignment & Qt::AlignRight) return "\\qr";
  return "\\ql";
}

class TRtfComposer {
 public:
  explicit TRtfComposer(const QTextDocument& Document) : FDocument(Document) {
    // Font 0 is the document's own font; runs without a face of their own use it.
    FFonts.IndexOf(Document.defaultFont().family());
  }

  AnsiString Compose() {
    AnsiString body;
    bool first = true;
    for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
      // \par goes only between blocks, so reading the text back adds no empty last paragraph.
      if (!first) body += "\\par\n";
      first = false;
      // \pard starts each paragraph afresh, so an alignment never carries into the next one.
      body += "\\pard";
      body += AlignmentWord(block.blockFormat().alignment());
      body += ' ';
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid()) AppendRun(body, fragment.charFormat(), fragment.text());
      }
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1" + FontTable() + ColorTable() + "\n" + body + "}";
  }

 private:
  void AppendRun(AnsiString& Out, const QTextCharFormat& Format, const QString& Text) {
    // Each run is its own group opened with \plain, so its formatting neither inherits nor leaks;
    // the reader restores state at the closing brace.
    Out += "{\\plain";
    const QStringList families = Format.fontFamilies().toStringList();
    if (Format.hasProperty(QTextFormat::FontFamilies) && !families.isEmpty()) {
      Out += "\\f" + Number(FFonts.IndexOf(families.first()));
    }
    if (Format.hasProperty(QTextFormat::FontPointSize)) {
      // Example: 10.5 points becomes \fs21.
      Out += "\\fs" + Number(static_cast<int>(std::lround(Format.fontPointSize() * 2)));
    }
    if (Format.fontWeight() >= QFont::Bold) Out += "\\b";
    if (Format.fontItalic()) Out += "\\i";
    if (Format.fontUnderline()) Out += "\\ul";
    if (Format.fontStrikeOut()) Out += "\\strike";
    if (Format.hasProperty(QTextFormat::ForegroundBrush)) {
      Out += "\\cf" + Number(FColors.IndexOf(Format.foreground().color().rgb()));
    }
    if (Format.hasProperty(QTextFormat::BackgroundBrush)) {
      Out += "\\highlight" + Number(FColors.IndexOf(Format.background().color().rgb()));
    }
    Out += ' ';
    AppendEscaped(Out, Text);
    Out += '}';
  }

  AnsiString FontTable() const {
    AnsiString out = "{\\fonttbl";
    int index = 0;
    for (const QString& family : FFonts.Entries()) {
      // Counting from 0 matches FFonts, whose numbering starts at 0, so each \fN in the body names
      // its face.
      out += "{\\f" + Number(index++) + "\\fnil\\fcharset0 ";
      AppendEscaped(out, family);
      out += ";}";
    }
    return out + "}";
  }

  // Entry 0 is left empty: it is the automatic colour.
  AnsiString ColorTable() const {
    // The ';' right after the keyword writes the empty entry 0, so the first colour is entry 1,
    // just as FColors numbers it.
    AnsiString out = "{\\colortbl ;";
    for (QRgb rgb : FColors.Entries()) {
      out += "\\red" + Number(qRed(rgb)) + "\\green" + Number(qGreen(rgb)) + "\\blue" + Number(qBlue(rgb)) + ";";
    }
    return out + "}";
  }

  const QTextDocument& FDocument;
  TTable<QString> FFonts{0};
  TTable<QRgb> FColors{1};
};

}  // namespace

AnsiString WriteRtf(const QTextDocument& Document) { return TRtfComposer(Document).Compose(); }
