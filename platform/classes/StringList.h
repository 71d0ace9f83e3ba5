#pragma once
// Lists of text lines with an object beside each line: the abstract TStrings with everything that
// can be said in terms of a few primitives, and TStringList, which stores them and can keep them
// sorted.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/Persistent.h"

class TFileReplacement;

// The text of a file as TStrings reads it: 8-bit text (UTF-8; bytes that are not UTF-8 are read as
// Windows-1252), without a leading byte-order mark. A missing or unreadable file raises
// EFOpenError "Cannot open file "<name>". <reason>".
AnsiString ReadTextFile(const AnsiString& FileName);
// Replaces the file whole with the text (FileReplacement.h): a failure leaves the old file and
// raises EFCreateError "Cannot create file "<name>". <reason>" or EWriteError "Cannot write file
// "<name>". <reason>".
void WriteTextFile(const AnsiString& FileName, const AnsiString& Text);
// The same for the lines, each followed by CR LF, written without joining them first.
void WriteTextLines(const AnsiString& FileName, const std::vector<AnsiString>& Lines);
// The lines written into a file being replaced; the caller commits it.
void WriteTextLines(TFileReplacement& File, const std::vector<AnsiString>& Lines);
// True when the texts are equal without regard to case, as the lists compare them.
bool SameText(const AnsiString& A, const AnsiString& B);
// Calls Visit with each line of the text split at CR LF, LF or CR; a last break adds no line.
template <class Visit>
void ForEachTextLine(std::string_view Text, Visit VisitLine) {
  size_t start = 0;
  while (start < Text.size()) {
    // A plain scan: find_first_of looks each character up in the set of two.
    size_t end = start;
    while (end < Text.size() && Text[end] != '\r' && Text[end] != '\n') ++end;
    VisitLine(Text.substr(start, end - start));
    if (end < Text.size() && Text[end] == '\r') ++end;
    if (end < Text.size() && Text[end] == '\n') ++end;
    start = end;
  }
}

class TStrings : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TStrings"; }
  // Copies the lines and objects of another TStrings; anything else goes to TPersistent.
  void Assign(TPersistent* Source) override;

  // The primitives a concrete list provides. Indexes outside the list raise EStringListError
  // "List index out of bounds (n)".
  virtual int GetCount() const = 0;
  virtual AnsiString Get(int Index) const = 0;
  virtual void Put(int Index, const AnsiString& S) = 0;
  virtual TObject* GetObject(int Index) const = 0;
  virtual void PutObject(int Index, TObject* AObject) = 0;
  virtual void Insert(int Index, const AnsiString& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  // Appends (a sorted list inserts in order) and returns the index of the new line.
  virtual int Add(const AnsiString& S);
  // The same, taking the text over where the list can keep it: a line may be a whole page.
  virtual int Add(AnsiString&& S) { return Add(static_cast<const AnsiString&>(S)); }
  virtual int AddObject(const AnsiString& S, TObject* AObject);
  void InsertObject(int Index, const AnsiString& S, TObject* AObject);
  void AddStrings(TStrings* Strings);
  virtual void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);

  // -1 when absent. Comparisons follow CompareStrings.
  virtual int IndexOf(const AnsiString& S) const;
  int IndexOfObject(TObject* AObject) const;
  // The first line "Name=..." with that name.
  int IndexOfName(const AnsiString& Name) const;
  // The part of a line before its first "="; empty for a line without one.
  AnsiString GetNames(int Index) const;
  // The part after "Name="; empty when no line has that name.
  AnsiString GetValues(const AnsiString& Name) const;
  // Replaces or appends "Name=Value"; an empty value deletes the line.
  void SetValues(const AnsiString& Name, const AnsiString& Value);

  // Every line followed by CR LF.
  virtual AnsiString GetText() const;
  // Replaces the lines with the text split at CR LF, LF or CR; a last break adds no empty line.
  void SetText(const AnsiString& Value);
  // Lines separated by ","; a line holding a space, a control character, a comma or a quote is
  // quoted with '"' (inner quotes doubled). A single empty line is '""'.
  AnsiString GetCommaText() const;
  // The reverse: quoted items may hold anything; unquoted items also end at spaces.
  void SetCommaText(const AnsiString& Value);

  // Reads a file of 8-bit text (UTF-8; bytes that are not UTF-8 are read as Windows-1252).
  // A missing or unreadable file raises EFOpenError "Cannot open file "<name>". <reason>".
  void LoadFromFile(const AnsiString& FileName);
  // Replaces the file whole with GetText, as WriteTextFile does.
  void SaveToFile(const AnsiString& FileName) const;
  // Writes GetText into a file being replaced, which the caller commits: one of a set of files.
  virtual void SaveToReplacement(TFileReplacement& File) const;

  // Nested; a list may collect its change notices until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int GetUpdateCount() const { return FUpdateCount; }

 protected:
  // Negative, zero or positive like strcmp; without regard to case here.
  virtual int CompareStrings(const AnsiString& S1, const AnsiString& S2) const;
  // Told when the update count leaves or returns to zero.
  virtual void SetUpdateState(bool Updating);
  // Raises "List index out of bounds (Index)".
  [[noreturn]] static void IndexError(int Index);

 private:
  int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
 public:
  AnsiString ClassName() const override { return "TStringList"; }

  int GetCount() const override { return static_cast<int>(FItems.size()); }
  AnsiString Get(int Index) const override;
  // The line itself, not a copy; Index must be valid.
  const AnsiString& Line(int Index) const { return FItems[static_cast<size_t>(Index)].String; }
  // A sorted list refuses Put and Insert with EStringListError "Operation not allowed on sorted list".
  void Put(int Index, const AnsiString& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void Insert(int Index, const AnsiString& S) override;
  void Delete(int Index) override;
  void Clear() override;
  // On a sorted list a duplicate is ignored (the existing index is returned), accepted, or
  // refused with EStringListError "String list does not allow duplicates".
  int Add(const AnsiString& S) override { return AddObject(S, nullptr); }
  // The same, taking the text over instead of copying it.
  int Add(AnsiString&& S) override { return AddItem(std::move(S), nullptr); }
  int AddObject(const AnsiString& S, TObject* AObject) override { return AddItem(S, AObject); }
  void Exchange(int Index1, int Index2) override;
  int IndexOf(const AnsiString& S) const override;

  // Binary search of a sorted list: true when found; Index is the place of S (with duplicates
  // accepted, the first equal line) or where it would be inserted.
  bool Find(const AnsiString& S, int& Index) const;
  void Sort();
  void CustomSort(const TStringListSortCompare& Compare);

  bool GetSorted() const { return FSorted; }
  // Switching sorting on sorts the list.
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  // A sorted list is sorted again under the new comparison.
  void SetCaseSensitive(bool Value);

  // Before and after every change, or once around a BeginUpdate/EndUpdate bracket.
  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

 protected:
  int CompareStrings(const AnsiString& S1, const AnsiString& S2) const override;
  void SetUpdateState(bool Updating) override;
  virtual void Changing();
  virtual void Changed();

 private:
  struct TItem {
    AnsiString String;
    TObject* Object = nullptr;
  };
  void CheckIndex(int Index) const;
  int AddItem(AnsiString S, TObject* AObject);
  void InsertItem(int Index, AnsiString S, TObject* AObject);

  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
};
