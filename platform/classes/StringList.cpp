/*
 * Gives TStrings adding, moving, searching, name=value access, text and comma-text conversion and
 * file loading, all built on a few virtual primitives, while TStringList stores each line with its
 * object in a vector, keeps it sorted on demand with a binary search, and sends change notices.
 * Every comparison goes through CompareStrings, which TStringList routes to a case-insensitive or
 * case-sensitive order. Change notices fire around each primitive only while the update count is
 * zero, and a Begin/EndUpdate bracket replaces them with one pair. Files are read whole and
 * written through a replacement that is committed only after all the text is written.
 */
#include "platform/classes/StringList.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/Ownership.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"

namespace {
constexpr char Quote = '"';
constexpr char Delimiter = ',';

QString ToQ(const AnsiString& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

// Reduces a comparison result to -1, 0 or 1.
int Sign(int Value) { return (Value > 0) - (Value < 0); }

// Without regard to case, by Unicode case folding.
int CompareText(const QString& A, const QString& B) { return Sign(QString::compare(A, B, Qt::CaseInsensitive)); }

// Case decides only between otherwise equal texts, and then lower case comes first.
int CompareStr(const QString& A, const QString& B) {
  if (const int result = CompareText(A, B)) return result;
  // Reached only for texts that are equal without case: the first differing letter decides, so
  // "abc" comes before "Abc".
  for (qsizetype i = 0; i < std::min(A.size(), B.size()); ++i) {
    if (A[i] != B[i]) return A[i].isLower() ? -1 : 1;
  }
  return Sign(static_cast<int>(A.size() - B.size()));
}

bool IsAsciiText(const AnsiString& S) {
  return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

char FoldAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// The same orders on 8-bit text. ASCII text, which folds letter by letter, is compared in place;
// other text through its Unicode form.
int CompareText(const AnsiString& A, const AnsiString& B) {
  if (!IsAsciiText(A) || !IsAsciiText(B)) return CompareText(ToQ(A), ToQ(B));
  for (size_t i = 0; i < std::min(A.size(), B.size()); ++i) {
    const char fa = FoldAscii(A[i]);
    const char fb = FoldAscii(B[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  // Example: "Abc" against "abd" folds to abc and abd and gives -1, and a prefix such as "ab"
  // comes before "abc".
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

int CompareStr(const AnsiString& A, const AnsiString& B) {
  if (!IsAsciiText(A) || !IsAsciiText(B)) return CompareStr(ToQ(A), ToQ(B));
  if (const int result = CompareText(A, B)) return result;
  // CompareText returned 0, so both texts have the same length here and B[i] is in range.
  for (size_t i = 0; i < A.size(); ++i) {
    if (A[i] != B[i]) return A[i] >= 'a' && A[i] <= 'z' ? -1 : 1;
  }
  return 0;
}

// Every byte up to a space counts as blank, control characters included; bytes of 0x80 and above,
// as in UTF-8, do not.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

bool NeedsQuotes(const AnsiString& S) {
  return std::any_of(S.begin(), S.end(), [](char C) { return IsBlank(C) || C == Quote || C == Delimiter; });
}

// Example: a"b becomes "a""b".
AnsiString QuotedString(const AnsiString& S) {
  AnsiString result(1, Quote);
  for (char c : S) {
    result += c;
    if (c == Quote) result += Quote;
  }
  return result + Quote;
}

// Reads a quoted item starting at Pos (on the opening quote); doubled quotes stand for one.
// Pos ends after the closing quote, or at the end of a text with no closing quote.
AnsiString ExtractQuoted(const AnsiString& Text, size_t& Pos) {
  AnsiString result;
  // Example: for "a""b",c the result is a"b, and Pos ends on the comma.
  ++Pos;
  while (Pos < Text.size()) {
    if (Text[Pos] == Quote) {
      if (Pos + 1 < Text.size() && Text[Pos + 1] == Quote) {
        result += Quote;
        Pos += 2;
        continue;
      }
      ++Pos;
      break;
    }
    result += Text[Pos++];
  }
  return result;
}

// Closes a file left behind by an error; a file read in full is closed by its reader.
struct TFileCloser {
  void operator()(gsl::owner<FILE*> F) const { static_cast<void>(std::fclose(F)); }
};
using TFileHandle = std::unique_ptr<FILE, TFileCloser>;
}  // namespace

bool SameText(const AnsiString& A, const AnsiString& B) { return CompareText(A, B) == 0; }

// ---- TStrings ----

void TStrings::IndexError(int Index) { throw EStringListError(ListIndexOutOfBounds(Index)); }

void TStrings::Assign(TPersistent* Source) {
  auto* strings = dynamic_cast<TStrings*>(Source);
  if (strings == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning a list to itself would otherwise clear the source before copying it.
  if (strings == this) return;
  const TUpdateScope update(*this);
  Clear();
  AddStrings(strings);
}

int TStrings::Add(const AnsiString& S) {
  const int index = GetCount();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject) {
  const int index = Add(S);
  PutObject(index, AObject);
  return index;
}

void TStrings::InsertObject(int Index, const AnsiString& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
  if (Strings == nullptr) return;
  const TUpdateScope update(*this);
  const int count = Strings->GetCount();  // fixed first: the list may be this one
  for (int i = 0; i < count; ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TStrings::Exchange(int Index1, int Index2) {
  const TUpdateScope update(*this);
  // The first line and its object are saved before Index1 is overwritten.
  const AnsiString s = Get(Index1);
  TObject* o = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s);
  PutObject(Index2, o);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  const TUpdateScope update(*this);
  const AnsiString s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // NewIndex counts positions in the list after the line has been removed.
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

int TStrings::IndexOf(const AnsiString& S) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareStrings(Get(i), S) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetObject(i) == AObject) return i;
  }
  return -1;
}

int TStrings::IndexOfName(const AnsiString& Name) const {
  for (int i = 0; i < GetCount(); ++i) {
    const AnsiString s = Get(i);
    // The name is the text before the first "=", compared by CompareStrings, so without regard to
    // case in the base class.
    const size_t equals = s.find('=');
    if (equals != AnsiString::npos && CompareStrings(s.substr(0, equals), Name) == 0) return i;
  }
  return -1;
}

AnsiString TStrings::GetNames(int Index) const {
  const AnsiString s = Get(Index);
  const size_t equals = s.find('=');
  return equals == AnsiString::npos ? AnsiString() : s.substr(0, equals);
}

AnsiString TStrings::GetValues(const AnsiString& Name) const {
  const int index = IndexOfName(Name);
  if (index < 0) return AnsiString();
  const AnsiString s = Get(index);
  // IndexOfName found a line holding an "=", so find never returns npos here.
  return s.substr(s.find('=') + 1);
}

void TStrings::SetValues(const AnsiString& Name, const AnsiString& Value) {
  const int index = IndexOfName(Name);
  // Example: SetValues("a","1") on ["a=0"] gives ["a=1"]; SetValues("a","") then deletes that
  // line; on a list without "a" the call appends "a=1".
  if (Value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(Name + "=" + Value);
  } else {
    Put(index, Name + "=" + Value);
  }
}

AnsiString TStrings::GetText() const {
  std::vector<AnsiString> lines;
  // The lines are copied first so that their total, each plus two bytes for CR LF, lets the result
  // be reserved once: ["ab","c"] needs 7 bytes, "ab\r\nc\r\n".
  lines.reserve(static_cast<size_t>(GetCount()));
  size_t size = 0;
  for (int i = 0; i < GetCount(); ++i) {
    lines.push_back(Get(i));
    size += lines.back().size() + 2;
  }
  AnsiString result;
  result.reserve(size);
  for (const AnsiString& line : lines) {
    result += line;
    result += "\r\n";
  }
  return result;
}

void TStrings::SetText(const AnsiString& Value) {
  const TUpdateScope update(*this);
  Clear();
  ForEachTextLine(Value, [this](std::string_view Line) { Add(AnsiString(Line)); });
}

AnsiString TStrings::GetCommaText() const {
  const int count = GetCount();
  // A lone empty line is written as two quotes, since an empty comma text reads back as no lines
  // at all.
  if (count == 1 && Get(0).empty()) return AnsiString(2, Quote);
  AnsiString result;
  for (int i = 0; i < count; ++i) {
    if (i > 0) result += Delimiter;
    const AnsiString s = Get(i);
    result += NeedsQuotes(s) ? QuotedString(s) : s;
  }
  return result;
}

void TStrings::SetCommaText(const AnsiString& Value) {
  const TUpdateScope update(*this);
  Clear();
  // Blanks outside quotes separate items as commas do: "a b" reads as two items, and a, "b c",d
  // reads as a, b c and d.
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < Value.size() && IsBlank(Value[pos])) ++pos;
  };
  skipBlanks();
  while (pos < Value.size()) {
    if (Value[pos] == Quote) {
      Add(ExtractQuoted(Value, pos));
    } else {
      const size_t start = pos;
      while (pos < Value.size() && !IsBlank(Value[pos]) && Value[pos] != Delimiter) ++pos;
      Add(Value.substr(start, pos - start));
    }
    skipBlanks();
    if (pos < Value.size() && Value[pos] == Delimiter) {
      if (pos + 1 == Value.size()) Add(AnsiString());  // a trailing comma ends with an empty item
      ++pos;
      skipBlanks();
    }
  }
}

void TStrings::LoadFromFile(const AnsiString& FileName) { SetText(ReadTextFile(FileName)); }

void TStrings::SaveToFile(const AnsiString& FileName) const {
  TFileReplacement file(FileName);
  SaveToReplacement(file);
  // Commit is reached only after the whole text was written.
  file.Commit();
}

void TStrings::SaveToReplacement(TFileReplacement& File) const { File.Write(GetText()); }

AnsiString ReadTextFile(const AnsiString& FileName) {
  // errno is cleared so that the message reports the failure of this fopen rather than an earlier
  // one.
  errno = 0;
  TFileHandle file(std::fopen(FileName.c_str(), "rb"));
  if (!file) throw EFOpenError(FileErrorMessage("Cannot open file", FileName, errno));
  AnsiString bytes;
  char buffer[65536];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
  // Once fread returns nothing, ferror tells a read error apart from the end of the file.
  if (std::ferror(file.get())) throw EFOpenError(FileErrorMessage("Cannot open file", FileName, errno));
  // A UTF-8 byte-order mark is removed only at the very start of the text.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // Handed back without a copy: a settings file can run to tens of megabytes.
  if (!IsValidUtf8(bytes)) bytes = WideToAnsi(AnsiToWide(bytes));
  return bytes;
}

void WriteTextFile(const AnsiString& FileName, const AnsiString& Text) {
  TFileReplacement file(FileName);
  file.Write(Text);
  file.Commit();
}

void WriteTextLines(TFileReplacement& File, const std::vector<AnsiString>& Lines) {
  static constexpr std::string_view kBreak = "\r\n";
  // Gathered a piece at a time instead of joined: a page of thousands of lines would otherwise
  // be copied whole into fresh memory only to be written.
  static constexpr size_t kPieceSize = size_t{64} * 1024;
  AnsiString piece;
  piece.reserve(kPieceSize);
  for (const AnsiString& line : Lines) {
    // A piece that cannot take the line and its break is written first, so the lines reach the
    // file in order even when the next one is written on its own below; for example, 65,000 bytes
    // held plus a 1,000-byte line make 66,002, which is more than 65,536.
    if (piece.size() + line.size() + kBreak.size() > kPieceSize) {
      File.Write(piece);
      piece.clear();
    }
    // A line longer than a piece goes straight to the file, after the held piece was flushed
    // above.
    if (line.size() + kBreak.size() > kPieceSize) {
      File.Write(line);
      File.Write(kBreak);
      continue;
    }
    piece += line;
    piece += kBreak;
  }
  File.Write(piece);
}

void WriteTextLines(const AnsiString& FileName, const std::vector<AnsiString>& Lines) {
  TFileReplacement file(FileName);
  WriteTextLines(file, Lines);
  file.Commit();
}

void TStrings::BeginUpdate() {
  // Only the step from zero to one, and back in EndUpdate, reaches SetUpdateState, so nested
  // brackets notify once.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, which keeps the count from going below
  // zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

int TStrings::CompareStrings(const AnsiString& S1, const AnsiString& S2) const { return CompareText(S1, S2); }

void TStrings::SetUpdateState(bool) {}

// ---- TStringList ----

void TStringList::Changing() {
  // Inside an update bracket single notices are held back, and SetUpdateState sends the bracket's
  // one pair instead.
  if (GetUpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (GetUpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    if (OnChanging) OnChanging(this);
  } else if (OnChange) {
    OnChange(this);
  }
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

AnsiString TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].String;
}

void TStringList::Put(int Index, const AnsiString& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].String = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Object;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Object = AObject;
  Changed();
}

void TStringList::InsertItem(int Index, AnsiString S, TObject* AObject) {
  Changing();
  // Callers check Index: Insert allows 0 .. count, and AddItem computes it.
  FItems.insert(FItems.begin() + Index, TItem{std::move(S), AObject});
  Changed();
}

void TStringList::Insert(int Index, const AnsiString& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > GetCount()) IndexError(Index);
  InsertItem(Index, S, nullptr);
}

int TStringList::AddItem(AnsiString S, TObject* AObject) {
  int index = GetCount();
  // On an unsorted list the line is appended; on a sorted one Find gives the insertion place, or
  // with dupAccept the first equal line, before which the duplicate goes.
  if (FSorted && Find(S, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, std::move(S), AObject);
  return index;
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // An empty list sends no notices.
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

int TStringList::IndexOf(const AnsiString& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int index = -1;
  return Find(S, index) ? index : -1;
}

bool TStringList::Find(const AnsiString& S, int& Index) const {
  bool found = false;
  int low = 0;
  // Example with ["a","b","c"]: for "b", middle 1 matches, high becomes 0 and low 1, and the
  // search ends at 1; for "bb", low moves to 2, then "c" sets high to 1, and the search ends at 2
  // without a match.
  int high = GetCount() - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int order = CompareStrings(FItems[static_cast<size_t>(middle)].String, S);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (order == 0) {
        found = true;
        // Unless duplicates are accepted, low stays on the match so the loop ends there; with
        // dupAccept the search goes on to the left to the first equal line.
        if (FDuplicates != dupAccept) low = middle;
      }
    }
  }
  Index = low;
  return found;
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (GetCount() < 2) return;
  Changing();
  // Sorts a permutation, since the comparison speaks in indexes of the list as it stands.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // stable_sort keeps equal lines in their present order, and the list itself stays untouched
  // until the permutation is complete.
  std::stable_sort(order.begin(), order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(FItems[static_cast<size_t>(i)]);
  FItems = std::move(sorted);
  Changed();
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, int A, int B) {
    return List->CompareStrings(List->FItems[static_cast<size_t>(A)].String,
                                List->FItems[static_cast<size_t>(B)].String);
  });
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // The list is sorted before it is flagged; switching sorting off keeps the present order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  // The flag is set before sorting so that Sort already uses the new comparison.
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const AnsiString& S1, const AnsiString& S2) const {
  return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}
