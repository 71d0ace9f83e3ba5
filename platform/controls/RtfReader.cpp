#include "platform/controls/RtfReader.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The code page of \'hh escapes: Windows-1252, whose 0x80..0x9F block differs from Latin-1.
char16_t FromWindows1252(unsigned char Byte) {
  static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Bytes outside 0x80..0x9F pass through as the code unit of the same value, so 0xE9 becomes
  // U+00E9.
  return Byte >= 0x80 && Byte < 0x80 + std::size(kHigh) ? kHigh[Byte - 0x80] : static_cast<char16_t>(Byte);
}

// The characters the control symbols \~ and \_ stand for.
constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kNonBreakingHyphen = u'\u2011';
// A numeric parameter stops growing once past this, so that a long run of digits still fits an int.
constexpr long long kParameterCeiling = 100000000;
// The largest font size a \fs word gives, in half points.
constexpr int kMaxHalfPoints = 3276;

// Where read text goes: into the document, nowhere, or into the font or colour table being read.
enum class TDestination { Text, Skip, FontTable, ColorTable };

// Character and paragraph properties in force; a group restores them when it closes.
struct TGroupState {
  TDestination Destination = TDestination::Text;
  // Unset until a \f word; an index missing from FFonts leaves the face unset.
  std::optional<int> Font;
  std::optional<int> HalfPoints;
  // Indexes into FColors; 0 means the automatic colour.
  int ForeColor = 0;
  int BackColor = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  Qt::Alignment Alignment = Qt::AlignLeft;
  int UnicodeSkip = 1;
};

// Destinations whose contents are never text, even without the \* mark.
const std::set<AnsiString>& SkippedDestinations() {
  // Naming one of these sets the Skip destination, and it lasts until the group's closing brace
  // pops the state back.
  static const std::set<AnsiString> names = {"stylesheet",   "info",
                                             "pict",         "header",
                                             "footer",       "headerl",
                                             "headerr",      "headerf",
                                             "footerl",      "footerr",
                                             "footerf",      "object",
                                             "listtable",    "listoverridetable",
                                             "rsidtbl",      "fldinst",
                                             "themedata",    "colorschememapping",
                                             "latentstyles", "datastore",
                                             "xmlnstbl",     "footnote",
                                             "bkmkstart",    "bkmkend",
                                             "generator"};
  return names;
}

class TRtfParser {
 public:
  TRtfParser(const AnsiString& Rtf, QTextDocument& Document) : FText(Rtf), FCursor(&Document) {}

  void Run() {
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      if (c == '{') {
        ++FPos;
        FlushText();
        FStack.push_back(FState);
        // Both group edges reset the fallback count, so it never runs across a brace.
        FSkipPending = 0;
      } else if (c == '}') {
        ++FPos;
        FlushText();
        // A font entry closed by its brace instead of a ';', as in {\f1 Arial}, is still stored.
        if (FState.Destination == TDestination::FontTable) EndFontEntry();
        // The last paragraph takes the alignment in force when the document closes.
        if (FStack.size() == 1) FCursor.mergeBlockFormat(BlockFormat());
        // A stray closing brace at depth zero changes no state.
        if (!FStack.empty()) {
          FState = FStack.back();
          FStack.pop_back();
        }
        FSkipPending = 0;
      } else if (c == '\\') {
        ++FPos;
        ReadControl();
      } else if (c == '\r' || c == '\n') {
        ++FPos;
      } else {
        ++FPos;
        if (!SkipOne()) AddByte(static_cast<unsigned char>(c));
      }
    }
    // Unclosed groups at the end still flush their text and give the last paragraph its alignment.
    FlushText();
    if (!FStack.empty()) FCursor.mergeBlockFormat(BlockFormat());
  }

 private:
  // Characters that stand for a \uN character are dropped; each counts once.
  bool SkipOne() {
    if (FSkipPending == 0) return false;
    --FSkipPending;
    return true;
  }

  void ReadControl() {
    if (FPos >= FText.size()) return;
    const char c = FText[FPos];
    // A control symbol: a backslash followed by one character that is not a letter.
    if (!IsLetter(c)) {
      ++FPos;
      if (c == '\'') {
        const int byte = ReadHexByte();
        // A malformed escape such as \'g1 yields -1 and adds nothing, and the bad digit is then
        // read as text.
        if (byte >= 0 && !SkipOne()) AddChar(FromWindows1252(static_cast<unsigned char>(byte)));
      } else if (c == '*') {
        // \* marks an optional destination, so the rest of this group is skipped.
        FlushText();
        FState.Destination = TDestination::Skip;
      } else if (c == '\\' || c == '{' || c == '}') {
        if (!SkipOne()) AddChar(static_cast<char16_t>(c));
      } else if (c == '~') {
        if (!SkipOne()) AddChar(kNoBreakSpace);
      } else if (c == '_') {
        if (!SkipOne()) AddChar(kNonBreakingHyphen);
      } else if (c == '\r' || c == '\n') {
        if (!SkipOne()) EndParagraph();
      }
      return;
    }
    // Only the first 32 letters of a word are kept; a longer name is consumed in full but matches
    // no known word.
    AnsiString word;
    while (FPos < FText.size() && IsLetter(FText[FPos]) && word.size() < 32) word += FText[FPos++];
    while (FPos < FText.size() && IsLetter(FText[FPos])) ++FPos;
    std::optional<int> parameter = ReadParameter();
    // One space after a control word is its delimiter, not text.
    if (FPos < FText.size() && FText[FPos] == ' ') ++FPos;
    ApplyControl(word, parameter);
  }

  std::optional<int> ReadParameter() {
    bool negative = false;
    // Example: -12 yields -12, while a '-' with no digits after it restores FPos so the '-' is
    // read as text.
    size_t start = FPos;
    if (FPos < FText.size() && FText[FPos] == '-') {
      negative = true;
      ++FPos;
    }
    long long value = 0;
    bool digits = false;
    while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
      // Digits past the ceiling are consumed but ignored: 123456789012 yields 123456789.
      if (value < kParameterCeiling) value = value * 10 + (FText[FPos] - '0');
      ++FPos;
      digits = true;
    }
    if (!digits) {
      FPos = start;
      return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
  }

  int ReadHexByte() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      // Returns -1 on a missing or non-hex digit and leaves that character unread.
      if (FPos >= FText.size()) return -1;
      const int digit = HexDigit(FText[FPos]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
      ++FPos;
    }
    return value;
  }

  void ApplyControl(const AnsiString& Word, std::optional<int> Parameter) {
    // A word without a parameter acts as 1, so \b turns bold on and \b0 turns it off.
    const int n = Parameter.value_or(1);
    // A control word stands for one character of a \uN fallback too.
    if (FSkipPending > 0 && Word != "uc") {
      --FSkipPending;
      return;
    }
    // Inside a skipped group every word is ignored, fonttbl and colortbl included.
    if (FState.Destination == TDestination::Skip) return;
    if (SkippedDestinations().count(Word) != 0) {
      FlushText();
      FState.Destination = TDestination::Skip;
      return;
    }
    if (Word == "fonttbl") {
      FlushText();
      FState.Destination = TDestination::FontTable;
    } else if (Word == "colortbl") {
      FlushText();
      FState.Destination = TDestination::ColorTable;
      // A new colour table replaces any earlier one.
      FColors.clear();
      FColor.reset();
    } else if (FState.Destination == TDestination::ColorTable) {
      ApplyColorComponent(Word, n);
    } else if (Word == "f") {
      // Inside the font table, \f ends the previous entry and starts a new one.
      if (FState.Destination == TDestination::FontTable) {
        EndFontEntry();
        FFontNumber = n;
      } else {
        FlushText();
        FState.Font = n;
      }
    } else if (FState.Destination == TDestination::FontTable) {
      // Font families and character sets do not change how the name is shown here.
    } else if (Word == "par") {
      EndParagraph();
    } else if (Word == "line") {
      AddChar(QChar::LineSeparator);
    } else if (Word == "tab") {
      AddChar(u'\t');
    } else if (Word == "u" && Parameter) {
      AddChar(static_cast<char16_t>(*Parameter < 0 ? *Parameter + 65536 : *Parameter));
      FSkipPending = FState.UnicodeSkip;
    } else if (Word == "uc" && Parameter) {
      FState.UnicodeSkip = std::clamp(*Parameter, 0, 16);
    } else {
      ApplyFormatting(Word, Parameter, n);
    }
  }

  void ApplyFormatting(const AnsiString& Word, std::optional<int> Parameter, int N) {
    // Flushing first writes the text read so far in the old formatting.
    FlushText();
    if (Word == "plain") {
      const TGroupState reset;
      FState.Font = reset.Font;
      FState.HalfPoints = reset.HalfPoints;
      FState.ForeColor = FState.BackColor = 0;
      FState.Bold = FState.Italic = FState.Underline = FState.Strike = false;
    } else if (Word == "pard" || Word == "ql") {
      FState.Alignment = Qt::AlignLeft;
    } else if (Word == "b") {
      FState.Bold = N != 0;
    } else if (Word == "i") {
      FState.Italic = N != 0;
    } else if (Word == "ul") {
      FState.Underline = N != 0;
    } else if (Word == "ulnone") {
      FState.Underline = false;
    } else if (Word == "strike") {
      FState.Strike = N != 0;
    } else if (Word == "fs" && Parameter && *Parameter > 0) {
      FState.HalfPoints = std::min(*Parameter, kMaxHalfPoints);
    } else if (Word == "cf") {
      FState.ForeColor = N;
    } else if (Word == "highlight" || Word == "cb") {
      FState.BackColor = N;
    } else if (Word == "qr") {
      FState.Alignment = Qt::AlignRight;
    } else if (Word == "qc") {
      FState.Alignment = Qt::AlignHCenter;
    } else if (Word == "qj") {
      FState.Alignment = Qt::AlignJustify;
    }
  }

  void ApplyColorComponent(const AnsiString& Word, int N) {
    // Components are clamped before use, so \red300 gives 255; components left out stay 0.
    const int value = std::clamp(N, 0, 255);
    if (Word != "red" && Word != "green" && Word != "blue") return;
    if (!FColor) FColor = QColor(0, 0, 0);
    if (Word == "red") FColor->setRed(value);
    if (Word == "green") FColor->setGreen(value);
    if (Word == "blue") FColor->setBlue(value);
  }

  void AddByte(unsigned char Byte) {
    switch (FState.Destination) {
      case TDestination::Skip: return;
      case TDestination::ColorTable:
        // An entry without components (the first, usually) is the automatic colour.
        if (Byte == ';') {
          // Each ';' closes an entry, and one with no components stores an empty slot: {\colortbl
          // ;\red255\green0\blue0;} gives slot 0 empty and slot 1 red.
          FColors.push_back(FColor);
          FColor.reset();
        }
        return;
      case TDestination::FontTable:
        if (Byte == ';') {
          EndFontEntry();
        } else {
          // The name's bytes are decoded as UTF-8 and trimmed when EndFontEntry stores them.
          FFontName += static_cast<char>(Byte);
        }
        return;
      case TDestination::Text: FBytes += static_cast<char>(Byte); return;
    }
  }

  void AddChar(char16_t Char) {
    if (FState.Destination != TDestination::Text) return;
    // Pending raw bytes go first so the text keeps its order.
    FlushBytes();
    FPending += QChar(Char);
  }

  // Bare bytes above 0x7F are UTF-8 when they form it, else the 8-bit code page.
  void FlushBytes() {
    if (FBytes.empty()) return;
    const QString utf8 = QString::fromUtf8(FBytes.data(), static_cast<qsizetype>(FBytes.size()));
    // Example: C3 A9 decodes to U+00E9, but a lone E9 is not valid UTF-8, so every byte of the run
    // goes through the code page instead.
    if (!utf8.contains(QChar::ReplacementCharacter)) {
      FPending += utf8;
    } else {
      for (unsigned char byte : FBytes) FPending += QChar(FromWindows1252(byte));
    }
    FBytes.clear();
  }

  void FlushText() {
    FlushBytes();
    if (FPending.isEmpty()) return;
    // Each flush inserts one run in the format in force now, which is why every formatting change
    // flushes before it alters FState.
    FCursor.insertText(FPending, CharFormat());
    FPending.clear();
  }

  void EndParagraph() {
    if (FState.Destination != TDestination::Text) return;
    FlushText();
    // The alignment goes to the paragraph being closed; the new block starts in the default format
    // and takes its own alignment when it ends.
    FCursor.mergeBlockFormat(BlockFormat());
    FCursor.insertBlock(QTextBlockFormat(), CharFormat());
  }

  void EndFontEntry() {
    // An entry with no number or no name is dropped; a later entry with the same number replaces
    // the earlier one.
    if (FFontNumber && !FFontName.empty()) {
      FFonts[*FFontNumber] = QString::fromUtf8(FFontName.data(), static_cast<qsizetype>(FFontName.size())).trimmed();
    }
    FFontNumber.reset();
    FFontName.clear();
  }

  QTextCharFormat CharFormat() const {
    QTextCharFormat format;
    if (FState.Font) {
      if (auto it = FFonts.find(*FState.Font); it != FFonts.end()) format.setFontFamilies({it->second});
    }
    if (FState.HalfPoints) format.setFontPointSize(*FState.HalfPoints / 2.0);
    if (FState.Bold) format.setFontWeight(QFont::Bold);
    if (FState.Italic) format.setFontItalic(true);
    if (FState.Underline) format.setFontUnderline(true);
    if (FState.Strike) format.setFontStrikeOut(true);
    if (const QColor* color = TableColor(FState.ForeColor)) format.setForeground(*color);
    if (const QColor* color = TableColor(FState.BackColor)) format.setBackground(*color);
    return format;
  }

  QTextBlockFormat BlockFormat() const {
    QTextBlockFormat format;
    format.setAlignment(FState.Alignment);
    return format;
  }

  // Index 0 and indexes past the table mean the automatic colour.
  const QColor* TableColor(int Index) const {
    // Example: \cf3 with a two-entry table, or one naming an empty slot, gives nullptr, and
    // CharFormat then leaves that colour unset.
    if (Index <= 0 || Index >= static_cast<int>(FColors.size()) || !FColors[Index]) return nullptr;
    return &*FColors[Index];
  }

  static bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
  static int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
  }

  // Refers to the caller's string, which must outlive the parser; ReadRtf keeps it alive for the
  // whole Run.
  const AnsiString& FText;
  size_t FPos = 0;
  QTextCursor FCursor;
  TGroupState FState;
  // Saved states of the enclosing groups; its size is the nesting depth.
  std::vector<TGroupState> FStack;
  int FSkipPending = 0;
  AnsiString FBytes;
  QString FPending;
  std::map<int, QString> FFonts;
  std::optional<int> FFontNumber;
  AnsiString FFontName;
  std::vector<std::optional<QColor>> FColors;
  std::optional<QColor> FColor;
};

}  // namespace

void ReadRtf(const AnsiString& Rtf, QTextDocument& Document) {
  Document.clear();
  // Text that is not RTF loads as it stands, as a rich edit loads plain text.
  if (Rtf.rfind("{\\rtf", 0) != 0) {
    Document.setPlainText(QString::fromUtf8(Rtf.data(), static_cast<qsizetype>(Rtf.size()))
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return;
  }
  TRtfParser(Rtf, Document).Run();
}
