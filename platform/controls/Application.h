#pragma once
// The application object: the program's title, its forms (the first one created is the main
// form), the message loop that runs until the main form closes, and the box that shows an
// exception nobody caught.
#include <functional>
#include <memory>

#include "platform/classes/Component.h"
#include "platform/controls/HintInfo.h"
#include "platform/system/Exceptions.h"

class QApplication;
class QTimer;
class TForm;
class TWinControl;

class TApplication : public TComponent {
 public:
  // Uses the running Qt application, or starts one with the program's arguments (Argc must
  // outlive the application object, as Qt requires).
  TApplication(int& Argc, char** Argv);
  // Uses the running Qt application; there must be one.
  TApplication();
  // Frees the forms, then the Qt application it started.
  ~TApplication() override;
  AnsiString ClassName() const override { return "TApplication"; }

  void Initialize() {}
  const AnsiString& GetTitle() const { return FTitle; }
  void SetTitle(const AnsiString& Value);
  // The program file's full path.
  AnsiString GetExeName() const;

  // Creates a form owned by the application; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = MakeOwned<T>(this);
    FormCreated(Reference);
  }
  TForm* GetMainForm() const { return FMainForm; }

  // Shows the main form and runs the message loop until Terminate (the main form's closing).
  void Run();
  void Terminate();
  bool GetTerminated() const { return FTerminated; }
  // Lets the messages waiting in the queue run, then returns.
  void ProcessMessages();

  // Shows the exception's message in an error box.
  void ShowException(const Exception& E);
  // Inside a catch block: shows the exception being handled; anything that is not an
  // Exception shows with its text, or an empty message when it has none.
  void HandleException();
  int MessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags);

  TNotifyEvent OnException;

  // ---- hints
  // A control's hint shows once the mouse has rested on it for the hint pause (the short pause
  // when another hint was showing), in the window class and place the control's CM_HINTSHOW
  // answer chooses. It hides when the mouse leaves the control or the hint's cursor rectangle,
  // on a key or a mouse button, and after the hide pause. Times are in milliseconds.
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  int GetHintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = Value; }
  int GetHintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(int Value) { FHintShortPause = Value; }
  int GetHintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int Value) { FHintHidePause = Value; }
  TColor GetHintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  THintWindowClass GetHintWindowClass() const { return FHintWindowClass; }
  void SetHintWindowClass(THintWindowClass Value) { FHintWindowClass = Value; }
  // The mouse moved over the control to a point of its client area.
  void HintMouseMessage(TWinControl* Control, TPoint ClientPos);
  // The mouse left the control.
  void HintMouseLeave(TWinControl* Control);
  // Shows the hint of the control the mouse rests on, the mouse being at CursorPos (screen).
  void ActivateHint(TPoint CursorPos);
  // Hides the hint and forgets its control: the next mouse move starts the pause again.
  void CancelHint();
  // Hides the hint window only.
  void HideHint();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Becomes the program's application object, ready to show hints.
  void Start();
  void FormCreated(TForm* Form);
  void SetHintControl(TWinControl* Control);
  // The hint window of the class, made anew when the class differs from the last one's.
  THintWindow* HintWindowOf(THintWindowClass Class);
  bool HintShowing() const;
  std::unique_ptr<QApplication> FOwnedQt;
  AnsiString FTitle;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FShowHint = true;
  // Milliseconds before a hint shows, before the next one shows while one is up, and until it hides.
  static constexpr int kDefaultHintPause = 500;
  static constexpr int kDefaultHintShortPause = 50;
  static constexpr int kDefaultHintHidePause = 2500;
  int FHintPause = kDefaultHintPause;
  int FHintShortPause = kDefaultHintShortPause;
  int FHintHidePause = kDefaultHintHidePause;
  TColor FHintColor = clInfoBk;
  THintWindowClass FHintWindowClass;
  TWinControl* FHintControl = nullptr;
  TPoint FHintCursorPos;
  // Set once the hint control has answered CM_HINTSHOW for the cursor rectangle.
  bool FHintAnswered = false;
  TRect FHintCursorRect;
  // Made after the Qt application and gone before it.
  std::unique_ptr<THintWindow> FHintWindow;
  THintWindowClass FHintWindowMadeBy = nullptr;
  std::unique_ptr<QTimer> FHintTimer;
  std::unique_ptr<QTimer> FHideTimer;
};

// The one application object of the program; null while none exists.
extern TApplication* Application;

// Runs Action; an exception escaping it is shown by the application object (or written to the
// error output when there is none) and goes no further. Every call from the window system
// into the program's handlers passes through here.
void RunGuarded(const std::function<void()>& Action);
