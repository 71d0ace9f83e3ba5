#pragma once
// A multi-line text box whose text is also a list of lines (Lines). The memo's Text is its lines
// joined by CR LF, with a line break after the last line when one was typed or added there.
#include <memory>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/controls/StandardControl.h"

class TMemo;
class QPlainTextEdit;

// The lines of a memo. Reading a line past the end gives the empty text, as the memo's window
// does; every change shows in the memo.
class TMemoLines : public TStrings {
 public:
  explicit TMemoLines(TMemo* AMemo) : FMemo(AMemo) {}
  AnsiString ClassName() const override { return "TMemoStrings"; }
  int GetCount() const override { return static_cast<int>(FLines.size()); }
  AnsiString Get(int Index) const override;
  void Put(int Index, const AnsiString& S) override;
  TObject* GetObject(int) const override { return nullptr; }
  void PutObject(int, TObject*) override {}
  void Insert(int Index, const AnsiString& S) override;
  using TStrings::Add;
  int Add(AnsiString&& S) override;
  void Delete(int Index) override;
  void Clear() override;
  // Joined without copying each line first: a results page runs to thousands of lines.
  AnsiString GetText() const override;
  // Written a piece at a time, without joining the lines first.
  void SaveToReplacement(TFileReplacement& File) const override;

 private:
  friend class TMemo;
  void InsertLine(int Index, AnsiString S);
  void Changed();
  TMemo* FMemo;
  std::vector<AnsiString> FLines;
  bool FTrailingBreak = false;
};

class TMemo : public TStandardControl {
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  AnsiString ClassName() const override { return "TMemo"; }

  TStrings* GetLines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  AnsiString GetText() const;
  // Line breaks may be CR LF, LF or CR; the text reads back with CR LF.
  void SetText(const AnsiString& Value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  friend class TMemoLines;
  void LinesChanged();
  void PushToWidget();
  void ShowTextIn(QPlainTextEdit* Edit);
  std::unique_ptr<TMemoLines> FLines;
  bool FWordWrap = true;
  // The widget shows older text; brought up to date when it shows, so that hidden memos used as
  // scratch lists cost nothing per line.
  bool FWidgetStale = false;
  // Set while the lines take over what was typed, which the widget already shows.
  bool FTakingWidgetText = false;
};
