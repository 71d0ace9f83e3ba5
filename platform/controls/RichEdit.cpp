/*
 * Implements a rich edit over a QTextDocument and a QTextCursor that the control owns and creates
 * on first use. Text, selection and RTF can therefore be read and set before any window exists.
 * The Qt editor window made in CreateWidget shows that same document. Its cursor signals copy the
 * editor's cursor into the state, and SyncWidgetCursor pushes changes made by code the other way.
 * Typed characters pass through the control's key handling and come back as WM_CHAR to
 * InsertTypedChar, which applies MaxLength.
 */
#include "platform/controls/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/controls/ControlWidget.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/QtText.h"
#include "platform/controls/RtfReader.h"
#include "platform/controls/RtfWriter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtFont.h"
#include "platform/system/TextEncoding.h"

namespace {

// The delete character: a key that types nothing, although it lies above the control characters.
constexpr char16_t kDeleteChar = u'\x7F';

// The window system's rich edit keeps its text off the sides of its client area: a pixel on the
// left, two on the right.
constexpr int kTextInsetLeft = 1;
constexpr int kTextInsetRight = 2;

WideString FromQString(const QString& S) {
  // Copies the UTF-16 code units as they are; the QString's size counts units, not characters.
  return WideString(reinterpret_cast<const char16_t*>(S.utf16()), static_cast<size_t>(S.size()));
}

// The document keeps paragraphs; the control's text joins them with CR LF.
QString WithLineBreaks(QString Text) {
  // selectedText gives U+2029 between paragraphs where toPlainText gives \n; both, and line
  // separators, become CR LF, so paragraphs "a" and "b" read "a\r\nb".
  Text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  Text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  Text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return Text;
}

QString WithParagraphs(const WideString& Text) {
  QString s = ToQString(Text);
  // CR LF is folded first so it counts as one break, not two; a lone CR left after that also
  // becomes a break.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar(u'\r'), QChar(u'\n'));
  return s;
}

QColor ToQColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  // After ColorToRGB, red sits in the low byte, then green, then blue.
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The frame around the text and the text area show the control's colour.
void ApplyColors(QTextEdit* Edit, TColor Color, TColor FontColor) {
  QPalette palette = Edit->palette();
  palette.setColor(QPalette::Base, ToQColor(Color));
  palette.setColor(QPalette::Window, ToQColor(Color));
  palette.setColor(QPalette::Text, ToQColor(FontColor));
  Edit->setPalette(palette);
  // Auto-fill makes the widget paint its Window colour behind the viewport margins as well.
  Edit->setAutoFillBackground(true);
}

}  // namespace

// The document and cursor the control edits; the window, once made, shows this same document.
class TRichEdit::TEditorState {
 public:
  // Declared before Cursor so that it exists when Cursor is bound to it.
  QTextDocument Document;
  QTextCursor Cursor{&Document};
  // The margins around the text, set by RecalcFrame and applied to the window as viewport margins.
  TRect Inset;
};

// The control's window: keys go through the control's key handlers first, and what they leave
// reaches the text editor; characters arrive as WM_CHAR (WM_SYSCHAR with Alt held).
class TRichEdit::TEditWidget : public TGuardedWidget<QTextEdit> {
 public:
  explicit TEditWidget(TRichEdit* AControl) : TGuardedWidget<QTextEdit>(AControl), FControl(AControl) {}
  void SetInset(const TRect& R) { setViewportMargins(R.Left, R.Top, R.Right, R.Bottom); }

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    const uint16_t vk = VirtualKeyFromQt(Event->key());
    // A zero result from the control's key handling ends the key here, and the editor never sees
    // it.
    if (vk != 0 && TControlInput::KeyDown(FControl, vk, ShiftStateFromQt(Event->modifiers(), Qt::NoButton)) == 0) {
      Event->accept();
      return;
    }
    const QString text = Event->text();
    // Printable characters other than DEL count as typed, and so do Enter, Tab and Esc; Backspace
    // and the other control characters fall through to the editor.
    const bool typed =
        !text.isEmpty() && (text[0].unicode() >= 0x20 ? text[0].unicode() != kDeleteChar
                                                      : text[0] == u'\r' || text[0] == u'\t' || text[0] == u'\x1b');
    if (typed) {
      // Each UTF-16 unit goes out as its own message, so a surrogate pair makes two messages.
      for (QChar c : text) FControl->Perform(CharacterMessage(Event->modifiers()), c.unicode(), 0);
      Event->accept();
      return;
    }
    // Keys the control neither handled nor typed, such as Backspace and the arrows, get the
    // editor's own handling.
    QTextEdit::keyPressEvent(Event);
  }
  void keyReleaseEvent(QKeyEvent* Event) override {
    TControlInput::KeyRelease(FControl, *Event);
    Event->accept();
  }
  void focusInEvent(QFocusEvent* Event) override {
    QTextEdit::focusInEvent(Event);
    TControlInput::FocusIn(FControl, Event->reason());
  }
  void focusOutEvent(QFocusEvent* Event) override {
    QTextEdit::focusOutEvent(Event);
    TControlInput::FocusOut(FControl, Event->reason());
  }
  void resizeEvent(QResizeEvent* Event) override {
    QTextEdit::resizeEvent(Event);
    // The inset depends on the window's size, so it is recomputed on every resize.
    FControl->RecalcFrame();
  }
  void contextMenuEvent(QContextMenuEvent* Event) override {
    if (TPopupMenu* menu = FControl->GetPopupMenu()) {
      const QPoint p = Event->globalPos();
      menu->Popup(p.x(), p.y());
    } else {
      // Without a popup menu of the control's own, Qt's standard context menu shows.
      QTextEdit::contextMenuEvent(Event);
    }
  }
  // Returning false stops Qt from moving the focus on Tab, so Tab reaches keyPressEvent as a key.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TRichEdit* FControl;
};

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

TRichEdit::~TRichEdit() = default;

TRichEdit::TEditorState& TRichEdit::State() const {
  if (!FState) {
    // Made on first use, including from const getters, so every accessor has a document even
    // before any window exists.
    FState = std::make_unique<TEditorState>();
    // With no document margin, the text starts exactly at the inset RecalcFrame computes.
    FState->Document.setDocumentMargin(0);
    // Text without a face or size of its own shows in the control's font.
    FState->Document.setDefaultFont(ToQFont(*GetFont()));
    auto* self = const_cast<TRichEdit*>(this);
    // Every text change, by the user or by code, tells the parent: WM_COMMAND with EN_CHANGE in
    // the high word and the control in LParam.
    QObject::connect(&FState->Document, &QTextDocument::contentsChanged, [self] {
      if (TWinControl* parent = self->GetParent()) {
        parent->Perform(WM_COMMAND, static_cast<intptr_t>(EN_CHANGE) << 16, reinterpret_cast<intptr_t>(self));
      }
      if (self->FAutoRequestResize) self->RequestResize();
    });
  }
  return *FState;
}

namespace {

QTextEdit* EditorOf(TWinControl* Control) {
  // The handle is a QTextEdit because CreateWidget made it one; with no window this gives null and
  // creates none.
  return Control->HandleAllocated() ? static_cast<QTextEdit*>(Control->GetHandle()) : nullptr;
}

}  // namespace

QWidget* TRichEdit::CreateWidget() {
  auto* edit = MakeOwned<TEditWidget>(this);
  edit->setFrameStyle(QFrame::NoFrame);
  edit->setAcceptRichText(true);
  // The window shares the state's document instead of getting its own, so text set earlier shows
  // in it at once.
  edit->setDocument(&State().Document);
  edit->setTextCursor(State().Cursor);
  edit->setVerticalScrollBarPolicy(FScrollBars == ssVertical || FScrollBars == ssBoth ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(FWordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  edit->setFont(ToQFont(*GetFont()));
  ApplyColors(edit, GetColor(), GetFont()->GetColor());
  // The state's cursor follows the editor's, so the getters see where the user moved the caret.
  QObject::connect(edit, &QTextEdit::cursorPositionChanged, [this, edit] { State().Cursor = edit->textCursor(); });
  QObject::connect(edit, &QTextEdit::selectionChanged, [this, edit] {
    State().Cursor = edit->textCursor();
    SelectionChange();
  });
  edit->SetInset(State().Inset);
  return edit;
}

void TRichEdit::SyncWidgetCursor() {
  if (QTextEdit* edit = EditorOf(this)) edit->setTextCursor(State().Cursor);
}

WideString TRichEdit::GetText() const { return FromQString(WithLineBreaks(State().Document.toPlainText())); }

void TRichEdit::SetText(const WideString& Value) {
  State().Document.setPlainText(WithParagraphs(Value));
  // setPlainText replaces the blocks and their formats, so the line height has to be applied
  // again.
  UseTextDrawingLines();
  // The caret goes to the start of the new text.
  State().Cursor = QTextCursor(&State().Document);
  SyncWidgetCursor();
}

void TRichEdit::UseTextDrawingLines() {
  // A canvas with the control's font gives the line height that plain text drawing uses; it
  // becomes every paragraph's minimum line height.
  TCanvas canvas;
  canvas.GetFont()->Assign(GetFont());
  QTextBlockFormat lines;
  lines.setLineHeight(canvas.GetLineHeight(), QTextBlockFormat::MinimumHeight);
  QTextDocument& document = State().Document;
  // A change of layout only: no change of the text to report, and none to undo.
  const QSignalBlocker quiet(&document);
  document.setUndoRedoEnabled(false);
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(lines);
  document.setUndoRedoEnabled(true);
}

// The document always ends with a paragraph separator that characterCount includes, so an empty
// document counts 1 and this gives 0.
int TRichEdit::GetTextLength() const { return std::max(0, State().Document.characterCount() - 1); }

int TRichEdit::GetSelStart() const { return State().Cursor.selectionStart(); }

void TRichEdit::SetSelStart(int Value) {
  QTextCursor& cursor = State().Cursor;
  // The position is clamped into the text; on 10 characters, SetSelStart(99) puts the caret at 10
  // with nothing selected.
  cursor.setPosition(std::clamp(Value, 0, GetTextLength()));
  SyncWidgetCursor();
}

int TRichEdit::GetSelLength() const { return State().Cursor.selectionEnd() - State().Cursor.selectionStart(); }

void TRichEdit::SetSelLength(int Value) {
  QTextCursor& cursor = State().Cursor;
  const int start = cursor.selectionStart();
  const int last = GetTextLength();
  cursor.setPosition(start);
  // The selection keeps its start and is extended from there, and a negative length reaches the
  // end; with start 3 and length 4 on 5 characters, it ends at 5.
  cursor.setPosition(Value < 0 ? last : std::clamp(start + Value, 0, last), QTextCursor::KeepAnchor);
  SyncWidgetCursor();
}

WideString TRichEdit::GetSelText() const { return FromQString(WithLineBreaks(State().Cursor.selectedText())); }

void TRichEdit::SetSelText(const WideString& Value) {
  // Replaces the selection, or inserts at the caret if there is none; the cursor ends after the
  // inserted text.
  State().Cursor.insertText(WithParagraphs(Value));
  SyncWidgetCursor();
}

AnsiString TRichEdit::GetRTF() const { return WriteRtf(State().Document); }

void TRichEdit::SetRTF(const AnsiString& Value) {
  ReadRtf(Value, State().Document);
  // ReadRtf rebuilds the document, so a new cursor is made at its start.
  State().Cursor = QTextCursor(&State().Document);
  SyncWidgetCursor();
}

QTextDocument& TRichEdit::GetDocument() const { return State().Document; }

namespace {

// The lines a paragraph shows in: at least one, laid out or not.
int DisplayedLines(const QTextBlock& Block) {
  const QTextLayout* layout = Block.layout();
  // A block not yet laid out has no lines, but it still counts as one.
  return layout != nullptr && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

// The displayed line of its paragraph that holds the caret.
QTextLine CaretLineInBlock(const QTextCursor& Cursor) {
  const QTextLayout* layout = Cursor.block().layout();
  return layout != nullptr ? layout->lineForTextPosition(Cursor.positionInBlock()) : QTextLine();
}

}  // namespace

// Asking for the document size forces the layout, so the line counts below see the current lines.
void TRichEdit::LayOutText() const { (void)State().Document.documentLayout()->documentSize(); }

int TRichEdit::GetCaretLine() const {
  LayOutText();
  const QTextCursor& cursor = State().Cursor;
  int line = 0;
  // Adds the displayed lines of every paragraph before the caret's, then the caret's line within
  // its own paragraph; with earlier paragraphs of 2 and 1 lines and the caret on the second line
  // of the third, the result is 2 + 1 + 1 = 4, counting from 0.
  for (QTextBlock block = State().Document.begin(); block != cursor.block(); block = block.next()) {
    line += DisplayedLines(block);
  }
  const QTextLine inBlock = CaretLineInBlock(cursor);
  return line + (inBlock.isValid() ? inBlock.lineNumber() : 0);
}

int TRichEdit::GetCaretColumn() const {
  LayOutText();
  const QTextCursor& cursor = State().Cursor;
  const QTextLine inBlock = CaretLineInBlock(cursor);
  // The column counts from the start of the displayed line, not the paragraph; a caret at 15 in a
  // paragraph whose second line starts at 10 gives 5.
  return cursor.positionInBlock() - (inBlock.isValid() ? inBlock.textStart() : 0);
}

int TRichEdit::GetLineCount() const {
  LayOutText();
  int lines = 0;
  for (QTextBlock block = State().Document.begin(); block.isValid(); block = block.next())
    lines += DisplayedLines(block);
  return lines;
}

void TRichEdit::SetWordWrap(bool Value) {
  FWordWrap = Value;
  if (QTextEdit* edit = EditorOf(this)) edit->setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::SelectAll() {
  SetSelStart(0);
  SetSelLength(-1);
}

void TRichEdit::ClearSelection() {
  State().Cursor.removeSelectedText();
  SyncWidgetCursor();
}

void TRichEdit::CutToClipboard() {
  CopyToClipboard();
  ClearSelection();
}

void TRichEdit::CopyToClipboard() {
  // A temporary editor on the same document does the copy, so Qt's own rich-text clipboard format
  // is used.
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
  // Pasting moves the temporary editor's cursor, so the state takes it back before the document is
  // detached.
  State().Cursor = scratch.textCursor();
  scratch.setDocument(nullptr);
  SyncWidgetCursor();
}

void TRichEdit::PastePlainText() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  WideString wide = FromQString(text);
  if (FMaxLength > 0) {
    // Room is MaxLength less the text that stays, since the pasted text replaces the selection;
    // with MaxLength 10 and 8 characters of which 3 are selected, room is 5. A MaxLength of 0 or
    // less means no limit.
    const int room = std::max(0, FMaxLength - (GetTextLength() - GetSelLength()));
    if (static_cast<int>(wide.size()) > room) wide.resize(static_cast<size_t>(room));
  }
  SetSelText(wide);
}

void TRichEdit::InsertTypedChar(char16_t Key) {
  if (Key == u'\r' || Key == u'\n') {
    // A paragraph break counts as one character against MaxLength.
    if (FMaxLength > 0 && GetTextLength() - GetSelLength() >= FMaxLength) return;
    State().Cursor.insertBlock();
  } else if (Key == u'\b') {
    // Without a selection, Backspace takes the character before the caret, or nothing at position
    // 0; with a selection, it takes just the selection.
    if (!State().Cursor.hasSelection()) State().Cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    State().Cursor.removeSelectedText();
  } else if (Key >= 0x20 && Key != kDeleteChar) {
    if (FMaxLength > 0 && GetTextLength() - GetSelLength() >= FMaxLength) return;
    State().Cursor.insertText(QString(QChar(Key)));
  }
  SyncWidgetCursor();
  ScrollCaret();
}

// undo also moves the state's cursor to the change it undid.
void TRichEdit::Undo() { State().Document.undo(&State().Cursor); }

void TRichEdit::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  if (QTextEdit* edit = EditorOf(this)) {
    edit->setVerticalScrollBarPolicy(Value == ssVertical || Value == ssBoth ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
  }
}

void TRichEdit::RequestResize() {
  const TRect& inset = State().Inset;
  QTextDocument& document = State().Document;
  // Without a window the document has no width to wrap to, so it gets the control's width less the
  // side insets; -1 turns wrapping off.
  if (!HandleAllocated()) document.setTextWidth(FWordWrap ? std::max(1, GetWidth() - inset.Left - inset.Right) : -1);
  const int textHeight = static_cast<int>(std::ceil(document.documentLayout()->documentSize().height()));
  // The width is kept, and the height fits the laid-out text plus the top and bottom insets; text
  // 37.2 high with insets of 2 and 2 asks for 38 + 4 = 42.
  RequestSize(Rect(0, 0, GetWidth(), textHeight + inset.Top + inset.Bottom));
}

void TRichEdit::ScrollCaret() {
  if (QTextEdit* edit = EditorOf(this)) edit->ensureCursorVisible();
}

void TRichEdit::RecalcFrame() {
  TRect client = Rect(0, 0, GetWidth(), GetHeight());
  // The rectangle handed to WM_NCCALCSIZE comes back as the client area, and what it lost on each
  // side becomes the inset.
  Perform(WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&client));
  // The rich edit's own side margins are added; a control 100 wide with a client area from 2 to 98
  // gets a left inset of 3 and a right inset of 4.
  State().Inset = Rect(client.Left + kTextInsetLeft, client.Top, GetWidth() - client.Right + kTextInsetRight,
                       GetHeight() - client.Bottom);
  if (HandleAllocated()) static_cast<TEditWidget*>(GetHandle())->SetInset(State().Inset);
}

void TRichEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_UNDO: Undo(); break;
    case WM_CUT: CutToClipboard(); break;
    case WM_COPY: CopyToClipboard(); break;
    case WM_PASTE: PasteFromClipboard(); break;
    case WM_CLEAR: ClearSelection(); break;
    case WM_CHAR: {
      char16_t key = static_cast<char16_t>(Message.WParam);
      // KeyPress gets the character by reference; if it sets it to 0, the character is dropped.
      KeyPress(key);
      if (key != 0) InsertTypedChar(key);
      break;
    }
    case EM_SETSEL:
      SetSelStart(static_cast<int>(Message.WParam));
      // EM_SETSEL gives a start and an end; an end that is negative, or before the start, selects
      // to the end of the text. Start 2 and end 5 select three characters.
      SetSelLength(Message.LParam < 0 ? -1 : static_cast<int>(Message.LParam - Message.WParam));
      break;
    case WM_SIZE:
      // The inset is updated before the base handler so that it matches the new size.
      RecalcFrame();
      TWinControl::DefaultHandler(Message);
      break;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // Colour and font messages share one path: text without a font of its own follows the
      // control's font, and the window's palette takes both colours.
      State().Document.setDefaultFont(ToQFont(*GetFont()));
      if (QTextEdit* edit = EditorOf(this)) {
        edit->setFont(ToQFont(*GetFont()));
        ApplyColors(edit, GetColor(), GetFont()->GetColor());
      }
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}
