#include "platform/controls/RichEdit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "platform/graphics/QtCanvas.h"

// The document and cursor the control edits; the window, once made, shows this same document.
class TRichEdit::TEditorState {
 public:
  QTextDocument Document;
  QTextCursor Cursor{&Document};
};

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

TRichEdit::~TRichEdit() = default;

TRichEdit::TEditorState& TRichEdit::State() const {
  if (!FState) FState = std::make_unique<TEditorState>();
  return *FState;
}

QWidget* TRichEdit::CreateWidget() {
  auto* edit = new QTextEdit();
  edit->setDocument(&State().Document);
  edit->setTextCursor(State().Cursor);
  edit->setVerticalScrollBarPolicy(FScrollBars == ssVertical || FScrollBars == ssBoth ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(edit, &QTextEdit::cursorPositionChanged, [this, edit] { State().Cursor = edit->textCursor(); });
  return edit;
}

namespace {

QTextEdit* EditorOf(TWinControl* Control) {
  return Control->HandleAllocated() ? static_cast<QTextEdit*>(Control->GetHandle()) : nullptr;
}

WideString FromQString(const QString& S) {
  return WideString(reinterpret_cast<const char16_t*>(S.utf16()), static_cast<size_t>(S.size()));
}

}  // namespace

WideString TRichEdit::GetText() const { return FromQString(State().Document.toPlainText()); }

void TRichEdit::SetText(const WideString& Value) {
  State().Document.setPlainText(ToQString(Value));
  State().Cursor = QTextCursor(&State().Document);
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(State().Cursor);
}

int TRichEdit::GetSelStart() const { return State().Cursor.selectionStart(); }

void TRichEdit::SetSelStart(int Value) {
  QTextCursor& cursor = State().Cursor;
  const int last = State().Document.characterCount() - 1;
  cursor.setPosition(std::clamp(Value, 0, std::max(0, last)));
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(cursor);
}

int TRichEdit::GetSelLength() const { return State().Cursor.selectionEnd() - State().Cursor.selectionStart(); }

void TRichEdit::SetSelLength(int Value) {
  QTextCursor& cursor = State().Cursor;
  const int start = cursor.selectionStart();
  const int last = std::max(0, State().Document.characterCount() - 1);
  cursor.setPosition(start);
  cursor.setPosition(Value < 0 ? last : std::clamp(start + Value, 0, last), QTextCursor::KeepAnchor);
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(cursor);
}

WideString TRichEdit::GetSelText() const {
  QString text = State().Cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return FromQString(text);
}

void TRichEdit::SelectAll() {
  SetSelStart(0);
  SetSelLength(-1);
}

void TRichEdit::ClearSelection() {
  State().Cursor.removeSelectedText();
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(State().Cursor);
}

void TRichEdit::CutToClipboard() {
  CopyToClipboard();
  ClearSelection();
}

void TRichEdit::CopyToClipboard() {
  QTextEdit scratch;
  scratch.setDocument(&State().Document);
  scratch.setTextCursor(State().Cursor);
  scratch.copy();
  scratch.setDocument(nullptr);
}

void TRichEdit::PasteFromClipboard() {
  QTextEdit scratch;
  scratch.setDocument(&State().Document);
  scratch.setTextCursor(State().Cursor);
  scratch.paste();
  State().Cursor = scratch.textCursor();
  scratch.setDocument(nullptr);
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(State().Cursor);
}

void TRichEdit::Undo() { State().Document.undo(&State().Cursor); }

void TRichEdit::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  if (QTextEdit* edit = EditorOf(this)) {
    edit->setVerticalScrollBarPolicy(Value == ssVertical || Value == ssBoth ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
  }
}

void TRichEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_UNDO: Undo(); break;
    case WM_CUT: CutToClipboard(); break;
    case WM_COPY: CopyToClipboard(); break;
    case WM_PASTE: PasteFromClipboard(); break;
    case WM_CLEAR: ClearSelection(); break;
    case EM_SETSEL:
      SetSelStart(static_cast<int>(Message.WParam));
      SetSelLength(Message.LParam < 0 ? -1 : static_cast<int>(Message.LParam - Message.WParam));
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}
