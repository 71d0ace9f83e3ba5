#pragma once
// A multi-line text editor control. Its text and selection live in the control until its window
// exists, so it can be used and measured before it is ever shown. Line breaks read back as
// carriage return + line feed; positions (selection, caret) count a line break as one character,
// as the window system's rich edit does. Contents are rich text: RTF is read and written with its
// fonts, colours, character styles and paragraph alignment.
#include "platform/controls/Control.h"
#include "platform/grids/CustomGrid.h"

class QTextDocument;

class TRichEdit : public TWinControl {
 public:
  explicit TRichEdit(TComponent* AOwner);
  ~TRichEdit() override;
  AnsiString ClassName() const override { return "TRichEdit"; }

  WideString GetText() const;
  // Plain text lies in lines as text drawing lays them out in the control's font: each as high as
  // a canvas measures the font, the text on the canvas's baseline.
  void SetText(const WideString& Value);
  int GetTextLength() const;
  int GetSelStart() const;
  void SetSelStart(int Value);
  int GetSelLength() const;
  void SetSelLength(int Value);
  WideString GetSelText() const;
  // Replaces the selection (typing over it); the caret ends after the new text.
  void SetSelText(const WideString& Value);
  AnsiString GetRTF() const;
  void SetRTF(const AnsiString& Value);
  // The document the control edits, for the platform's rich-text painting and measuring.
  QTextDocument& GetDocument() const;
  // The line the caret is on (0-based) and its column in that line; the number of lines. Lines
  // are the lines shown: a paragraph that wraps counts each of its lines.
  int GetCaretLine() const;
  int GetCaretColumn() const;
  int GetLineCount() const;
  // The longest text typing may produce; 0 = no limit.
  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  void SelectAll();
  void ClearSelection();
  void CutToClipboard();
  void CopyToClipboard();
  virtual void PasteFromClipboard();
  // Pastes the clipboard's plain text only, whatever else it offers.
  void PastePlainText();
  void Undo();
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // Asks for RequestSize with the rectangle the contents need (the control's width, the height of
  // its text plus its frame). With automatic requests on, every change of the text asks too.
  void RequestResize();
  void SetAutoRequestResize(bool Value) { FAutoRequestResize = Value; }
  // Keeps the caret visible inside the window.
  void ScrollCaret();
  // Lays the text area out again (WM_NCCALCSIZE decides its inset in the window).
  void RecalcFrame();

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;
  // The rectangle the contents need, in the control's coordinates.
  virtual void RequestSize(const TRect&) {}
  // The user moved the caret or changed the selection.
  virtual void SelectionChange() {}
  // A typed character that KeyPress left: inserts it as text (Enter as a line break).
  void InsertTypedChar(char16_t Key);

 private:
  class TEditorState;
  class TEditWidget;
  TEditorState& State() const;
  // Brings the lines of the text up to date with its contents and width.
  void LayOutText() const;
  // Gives every line the height and baseline of text drawing in the control's font.
  void UseTextDrawingLines();
  void SyncWidgetCursor();
  mutable std::unique_ptr<TEditorState> FState;
  TScrollStyle FScrollBars = ssNone;
  int FMaxLength = 0;
  bool FWordWrap = true;
  bool FAutoRequestResize = false;
};
