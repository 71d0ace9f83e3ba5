#pragma once
// A top-level window. It starts hidden; its caption is the window title. Closing it (by the
// user or by Close) first asks OnCloseQuery, then OnClose decides whether it hides; closing the
// main form ends the application.
#include <functional>

#include "platform/controls/Control.h"

class QEventLoop;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm;

// The form a control sits on (walking up its parents), or null.
TForm* GetParentForm(TControl* Control);
// True when the keyboard focus is on the control's window or on a window inside it.
bool FocusIsWithin(TWinControl* Control);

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

  // Shows the form and paints it before returning, for a program that goes on working without
  // letting messages run: a window just shown can be painted only once the window system has put
  // it on the screen, which it is given a moment to do. No input is handled meanwhile.
  void ShowPainted();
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

  // ---- focus inside the form
  // The control of this form that holds (or, while another window is active, last held) the
  // keyboard focus, or null.
  TWinControl* GetActiveControl() const;
  // Gives the keyboard focus to a control of this form.
  void FocusControl(TWinControl* Control);

  TNotifyEvent OnCreate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;
  virtual void DoClose(TCloseAction& Action);

 private:
  void CenterOnScreen();
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  int FModalResult = 0;
  QEventLoop* FModalLoop = nullptr;
};

// The form a control sits on, through its parents; null when it sits on none.
TForm* GetParentForm(const TControl* Control);
