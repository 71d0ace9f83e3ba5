/*
 * Keeps a memo's lines in TMemoLines and mirrors them into a QPlainTextEdit. Each change to the
 * lines reaches TMemo::LinesChanged, which pushes the text into the widget while the memo is
 * showing and otherwise marks it stale until CM_SHOWINGCHANGED. Typed text comes back through
 * textChanged and SetText, with FTakingWidgetText set so that it is not written back. The lines
 * are joined with CR LF, while the widget holds LF only, and FTrailingBreak records whether the
 * text ends in a break.
 */
#include "platform/controls/Memo.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"
#include "platform/system/ScopeGuards.h"

// ---------------------------------------------------------------- TMemoLines

AnsiString TMemoLines::Get(int Index) const {
  // An index outside the lines reads as an empty string, while Put and Delete raise an index
  // error.
  if (Index < 0 || Index >= GetCount()) return AnsiString();
  return FLines[static_cast<size_t>(Index)];
}

void TMemoLines::Put(int Index, const AnsiString& S) {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
  FLines[static_cast<size_t>(Index)] = S;
  Changed();
}

void TMemoLines::Insert(int Index, const AnsiString& S) { InsertLine(Index, S); }

int TMemoLines::Add(AnsiString&& S) {
  const int index = GetCount();
  InsertLine(index, std::move(S));
  return index;
}

void TMemoLines::InsertLine(int Index, AnsiString S) {
  // Index may equal the count, which appends; Insert and Add both come through here.
  if (Index < 0 || Index > GetCount()) IndexError(Index);
  FLines.insert(FLines.begin() + Index, std::move(S));
  // A line added at the end comes with its line break.
  if (Index == GetCount() - 1) FTrailingBreak = true;
  Changed();
}

void TMemoLines::Delete(int Index) {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
  FLines.erase(FLines.begin() + Index);
  Changed();
}

void TMemoLines::Clear() {
  FLines.clear();
  FTrailingBreak = false;
  Changed();
}

AnsiString TMemoLines::GetText() const {
  static constexpr std::string_view kBreak = "\r\n";
  // The size is counted first, so the text is allocated once. Every line, the last one included,
  // gets CR LF: lines a and bc give 3 + 4 = 7 characters.
  size_t size = 0;
  for (const AnsiString& line : FLines) size += line.size() + kBreak.size();
  AnsiString text(size, '\0');
  char* next = text.data();
  for (const AnsiString& line : FLines) {
    next = std::copy(line.begin(), line.end(), next);
    next = std::copy(kBreak.begin(), kBreak.end(), next);
  }
  return text;
}

void TMemoLines::SaveToReplacement(TFileReplacement& File) const { WriteTextLines(File, FLines); }

void TMemoLines::Changed() {
  // While an update is open the memo is not told of the change.
  if (GetUpdateCount() == 0) FMemo->LinesChanged();
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* AOwner) : TStandardControl(AOwner), FLines(std::make_unique<TMemoLines>(this)) {
  SetBounds(0, 0, kDefaultMemoSize.cx, kDefaultMemoSize.cy);
  SetTabStop(true);
}

TMemo::~TMemo() = default;

AnsiString TMemo::GetText() const {
  AnsiString text = FLines->GetText();
  // Drops the CR LF that GetText put after the last line when the text had no trailing break:
  // lines a and b give a CR LF b.
  if (!FLines->FTrailingBreak && !text.empty()) text.resize(text.size() - 2);
  return text;
}

void TMemo::SetText(const AnsiString& Value) {
  std::vector<AnsiString> lines;
  size_t start = 0;
  while (start < Value.size()) {
    const size_t end = Value.find_first_of("\r\n", start);
    if (end == AnsiString::npos) {
      lines.push_back(Value.substr(start));
      break;
    }
    lines.push_back(Value.substr(start, end - start));
    // A CR LF pair counts as one break, and a lone CR or LF as one each. So a CR LF b LF gives
    // lines a and b with a trailing break, and a final break adds no empty line.
    start = end + (Value.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  // The lines are replaced directly, so the memo hears of the change once, through LinesChanged.
  FLines->FLines = std::move(lines);
  FLines->FTrailingBreak = !Value.empty() && (Value.back() == '\r' || Value.back() == '\n');
  LinesChanged();
}

void TMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  if (auto* edit = WidgetIfAllocated<QPlainTextEdit>()) {
    edit->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }
}

QWidget* TMemo::CreateStandardWidget() {
  auto* edit = MakeOwned<QPlainTextEdit>();
  edit->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  ShowTextIn(edit);
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
    RunGuarded([&] {
      // The typed text replaces the lines; the widget already shows it.
      QString text = edit->toPlainText();
      text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      // Set while SetText runs, so LinesChanged leaves the widget alone; rewriting it would
      // replace the text the user is typing in.
      const TScopedValue<bool> taking(FTakingWidgetText, true);
      SetText(FromQt(text));
    });
  });
  return edit;
}

void TMemo::LinesChanged() {
  if (!FTakingWidgetText) {
    FWidgetStale = true;
    if (GetShowing()) PushToWidget();
  }
  if (OnChange) OnChange(this);
}

void TMemo::PushToWidget() {
  auto* edit = WidgetIfAllocated<QPlainTextEdit>();
  if (edit == nullptr) return;
  // Blocks textChanged, so filling the widget does not come back through SetText as typed input.
  const QSignalBlocker quiet(edit);
  ShowTextIn(edit);
}

void TMemo::ShowTextIn(QPlainTextEdit* Edit) {
  QString text = ToQt(GetText());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Edit->setPlainText(text);
  // Covers both the first fill when the widget is made and every later push.
  FWidgetStale = false;
}

void TMemo::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // A memo keeps Enter for new lines; Tab and Esc go to its form.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTALLKEYS;
    return;
  }
  if (Message.Msg == CM_SHOWINGCHANGED && FWidgetStale && GetShowing()) PushToWidget();
  TStandardControl::DefaultHandler(Message);
}
