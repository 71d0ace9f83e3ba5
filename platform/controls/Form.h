#pragma once
// A top-level window. It starts hidden; its caption is the window title. Closing it (by the
// user or by Close) first asks OnCloseQuery, then OnClose decides whether it hides; closing the
// main form ends the application.
#include <functional>

#include "platform/controls/Control.h"

class QEventLoop;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };
// The frame of a form. (The members carry "f" because bsNone and bsSingle already name the
// border of bordered controls.)
enum TFormBorderStyle { fbsNone, fbsSingle, fbsSizeable, fbsDialog, fbsToolWindow, fbsSizeToolWin };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  AnsiString ClassName() const override { return "TForm"; }

  // A form's window has no frame of ours: its client area is the whole control.
  void SetClientWidth(int Value) { SetWidth(Value); }
  void SetClientHeight(int Value) { SetHeight(Value); }
  TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // Where the form shows: where its bounds say, or in the middle of the screen.
  TPosition GetPosition() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }

  // Asks OnCloseQuery; when allowed, runs OnClose and hides the form (ending the application
  // when this is its main form).
  void Close();
  virtual bool CloseQuery();
  // Shows the form and waits until it closes; the result is ModalResult (mrCancel when the
  // form was closed without one).
  int ShowModal();
  int GetModalResult() const { return FModalResult; }
  void SetModalResult(int Value);

  // Runs OnCreate; the application object calls it once the form is constructed.
  void DoCreate();

  TNotifyEvent OnCreate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;
  virtual void DoClose(TCloseAction& Action);

 private:
  void CenterOnScreen();
  TFormBorderStyle FBorderStyle = fbsSizeable;
  TPosition FPosition = poDesigned;
  int FModalResult = 0;
  QEventLoop* FModalLoop = nullptr;
};
