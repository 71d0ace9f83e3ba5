#include "platform/classes/StringList.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {
constexpr char Quote = '"';
constexpr char Delimiter = ',';

QString ToQ(const AnsiString& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

int Sign(int Value) { return (Value > 0) - (Value < 0); }

// Without regard to case, by Unicode case folding.
int CompareText(const QString& A, const QString& B) { return Sign(QString::compare(A, B, Qt::CaseInsensitive)); }

// Case decides only between otherwise equal texts, and then lower case comes first.
int CompareStr(const QString& A, const QString& B) {
  if (const int Result = CompareText(A, B)) return Result;
  for (qsizetype I = 0; I < std::min(A.size(), B.size()); ++I) {
    if (A[I] != B[I]) return A[I].isLower() ? -1 : 1;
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
  for (size_t I = 0; I < std::min(A.size(), B.size()); ++I) {
    const char FA = FoldAscii(A[I]);
    const char FB = FoldAscii(B[I]);
    if (FA != FB) return FA < FB ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

int CompareStr(const AnsiString& A, const AnsiString& B) {
  if (!IsAsciiText(A) || !IsAsciiText(B)) return CompareStr(ToQ(A), ToQ(B));
  if (const int Result = CompareText(A, B)) return Result;
  for (size_t I = 0; I < A.size(); ++I) {
    if (A[I] != B[I]) return A[I] >= 'a' && A[I] <= 'z' ? -1 : 1;
  }
  return 0;
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

bool NeedsQuotes(const AnsiString& S) {
  return std::any_of(S.begin(), S.end(), [](char C) { return IsBlank(C) || C == Quote || C == Delimiter; });
}

AnsiString QuotedString(const AnsiString& S) {
  AnsiString Result(1, Quote);
  for (char C : S) {
    Result += C;
    if (C == Quote) Result += Quote;
  }
  return Result + Quote;
}

// Reads a quoted item starting at Pos (on the opening quote); doubled quotes stand for one.
// Pos ends after the closing quote, or at the end of a text with no closing quote.
AnsiString ExtractQuoted(const AnsiString& Text, size_t& Pos) {
  AnsiString Result;
  ++Pos;
  while (Pos < Text.size()) {
    if (Text[Pos] == Quote) {
      if (Pos + 1 < Text.size() && Text[Pos + 1] == Quote) {
        Result += Quote;
        Pos += 2;
        continue;
      }
      ++Pos;
      break;
    }
    Result += Text[Pos++];
  }
  return Result;
}

struct TFileCloser {
  void operator()(FILE* F) const { std::fclose(F); }
};
using TFileHandle = std::unique_ptr<FILE, TFileCloser>;

AnsiString FileError(const char* What, const AnsiString& FileName, int Error) {
  return AnsiString(What) + " \"" + FileName + "\". " + std::strerror(Error);
}
}  // namespace

bool SameText(const AnsiString& A, const AnsiString& B) { return CompareText(A, B) == 0; }

// ---- TStrings ----

void TStrings::IndexError(int Index) {
  throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TStrings::Assign(TPersistent* Source) {
  auto* Strings = dynamic_cast<TStrings*>(Source);
  if (Strings == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (Strings == this) return;
  BeginUpdate();
  try {
    Clear();
    AddStrings(Strings);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TStrings::Add(const AnsiString& S) {
  const int Index = GetCount();
  Insert(Index, S);
  return Index;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject) {
  const int Index = Add(S);
  PutObject(Index, AObject);
  return Index;
}

void TStrings::InsertObject(int Index, const AnsiString& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
  if (Strings == nullptr) return;
  BeginUpdate();
  const int Count = Strings->GetCount();  // fixed first: the list may be this one
  try {
    for (int I = 0; I < Count; ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  const AnsiString S = Get(Index1);
  TObject* O = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, S);
  PutObject(Index2, O);
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  try {
    const AnsiString S = Get(CurIndex);
    TObject* O = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, S, O);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TStrings::IndexOf(const AnsiString& S) const {
  for (int I = 0; I < GetCount(); ++I) {
    if (CompareStrings(Get(I), S) == 0) return I;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int I = 0; I < GetCount(); ++I) {
    if (GetObject(I) == AObject) return I;
  }
  return -1;
}

int TStrings::IndexOfName(const AnsiString& Name) const {
  for (int I = 0; I < GetCount(); ++I) {
    const AnsiString S = Get(I);
    const size_t Equals = S.find('=');
    if (Equals != AnsiString::npos && CompareStrings(S.substr(0, Equals), Name) == 0) return I;
  }
  return -1;
}

AnsiString TStrings::GetNames(int Index) const {
  const AnsiString S = Get(Index);
  const size_t Equals = S.find('=');
  return Equals == AnsiString::npos ? AnsiString() : S.substr(0, Equals);
}

AnsiString TStrings::GetValues(const AnsiString& Name) const {
  const int Index = IndexOfName(Name);
  if (Index < 0) return AnsiString();
  const AnsiString S = Get(Index);
  return S.substr(S.find('=') + 1);
}

void TStrings::SetValues(const AnsiString& Name, const AnsiString& Value) {
  const int Index = IndexOfName(Name);
  if (Value.empty()) {
    if (Index >= 0) Delete(Index);
  } else if (Index < 0) {
    Add(Name + "=" + Value);
  } else {
    Put(Index, Name + "=" + Value);
  }
}

AnsiString TStrings::GetText() const {
  std::vector<AnsiString> Lines;
  Lines.reserve(static_cast<size_t>(GetCount()));
  size_t Size = 0;
  for (int I = 0; I < GetCount(); ++I) {
    Lines.push_back(Get(I));
    Size += Lines.back().size() + 2;
  }
  AnsiString Result;
  Result.reserve(Size);
  for (const AnsiString& Line : Lines) {
    Result += Line;
    Result += "\r\n";
  }
  return Result;
}

void TStrings::SetText(const AnsiString& Value) {
  BeginUpdate();
  try {
    Clear();
    ForEachTextLine(Value, [this](std::string_view Line) { Add(AnsiString(Line)); });
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

AnsiString TStrings::GetCommaText() const {
  const int Count = GetCount();
  if (Count == 1 && Get(0).empty()) return AnsiString(2, Quote);
  AnsiString Result;
  for (int I = 0; I < Count; ++I) {
    if (I > 0) Result += Delimiter;
    const AnsiString S = Get(I);
    Result += NeedsQuotes(S) ? QuotedString(S) : S;
  }
  return Result;
}

void TStrings::SetCommaText(const AnsiString& Value) {
  BeginUpdate();
  try {
    Clear();
    size_t Pos = 0;
    auto SkipBlanks = [&] {
      while (Pos < Value.size() && IsBlank(Value[Pos])) ++Pos;
    };
    SkipBlanks();
    while (Pos < Value.size()) {
      if (Value[Pos] == Quote) {
        Add(ExtractQuoted(Value, Pos));
      } else {
        const size_t Start = Pos;
        while (Pos < Value.size() && !IsBlank(Value[Pos]) && Value[Pos] != Delimiter) ++Pos;
        Add(Value.substr(Start, Pos - Start));
      }
      SkipBlanks();
      if (Pos < Value.size() && Value[Pos] == Delimiter) {
        if (Pos + 1 == Value.size()) Add(AnsiString());  // a trailing comma ends with an empty item
        ++Pos;
        SkipBlanks();
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::LoadFromFile(const AnsiString& FileName) { SetText(ReadTextFile(FileName)); }

void TStrings::SaveToFile(const AnsiString& FileName) const { WriteTextFile(FileName, GetText()); }

AnsiString ReadTextFile(const AnsiString& FileName) {
  errno = 0;
  TFileHandle File(std::fopen(FileName.c_str(), "rb"));
  if (!File) throw EFOpenError(FileError("Cannot open file", FileName, errno));
  AnsiString Bytes;
  char Buffer[65536];
  size_t Read;
  while ((Read = std::fread(Buffer, 1, sizeof Buffer, File.get())) > 0) Bytes.append(Buffer, Read);
  if (std::ferror(File.get())) throw EFOpenError(FileError("Cannot open file", FileName, errno));
  if (Bytes.rfind("\xEF\xBB\xBF", 0) == 0) Bytes.erase(0, 3);
  // Handed back without a copy: a settings file can run to tens of megabytes.
  if (!IsValidUtf8(Bytes)) Bytes = WideToAnsi(AnsiToWide(Bytes));
  return Bytes;
}

void WriteTextFile(const AnsiString& FileName, const AnsiString& Text) {
  errno = 0;
  TFileHandle File(std::fopen(FileName.c_str(), "wb"));
  if (!File) throw EFCreateError(FileError("Cannot create file", FileName, errno));
  if (std::fwrite(Text.data(), 1, Text.size(), File.get()) != Text.size() || std::fflush(File.get()) != 0) {
    throw EWriteError(FileError("Cannot write file", FileName, errno));
  }
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

int TStrings::CompareStrings(const AnsiString& S1, const AnsiString& S2) const { return CompareText(S1, S2); }

void TStrings::SetUpdateState(bool) {}

// ---- TStringList ----

void TStringList::Changing() {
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
  FItems.insert(FItems.begin() + Index, TItem{std::move(S), AObject});
  Changed();
}

void TStringList::Insert(int Index, const AnsiString& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > GetCount()) IndexError(Index);
  InsertItem(Index, S, nullptr);
}

int TStringList::AddItem(AnsiString S, TObject* AObject) {
  int Index = GetCount();
  if (FSorted && Find(S, Index)) {
    if (FDuplicates == dupIgnore) return Index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(Index, std::move(S), AObject);
  return Index;
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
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
  int Index = -1;
  return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(const AnsiString& S, int& Index) const {
  bool Found = false;
  int Low = 0;
  int High = GetCount() - 1;
  while (Low <= High) {
    const int Middle = Low + (High - Low) / 2;
    const int Order = CompareStrings(FItems[static_cast<size_t>(Middle)].String, S);
    if (Order < 0) {
      Low = Middle + 1;
    } else {
      High = Middle - 1;
      if (Order == 0) {
        Found = true;
        if (FDuplicates != dupAccept) Low = Middle;
      }
    }
  }
  Index = Low;
  return Found;
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (GetCount() < 2) return;
  Changing();
  // Sorts a permutation, since the comparison speaks in indexes of the list as it stands.
  std::vector<int> Order(FItems.size());
  for (size_t I = 0; I < Order.size(); ++I) Order[I] = static_cast<int>(I);
  std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
  std::vector<TItem> Sorted;
  Sorted.reserve(FItems.size());
  for (int I : Order) Sorted.push_back(FItems[static_cast<size_t>(I)]);
  FItems = std::move(Sorted);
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
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const AnsiString& S1, const AnsiString& S2) const {
  return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}
