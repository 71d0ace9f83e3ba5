#pragma once
// The application object: the program's title, its forms (the first one created is the main
// form), the message loop that runs until the main form closes, and the box that shows an
// exception nobody caught.
#include <functional>
#include <memory>

#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

class QApplication;
class TForm;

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
    Reference = new T(this);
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

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void FormCreated(TForm* Form);
  std::unique_ptr<QApplication> FOwnedQt;
  AnsiString FTitle;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
};

// The one application object of the program; null while none exists.
extern TApplication* Application;

// Runs Action; an exception escaping it is shown by the application object (or written to the
// error output when there is none) and goes no further. Every call from the window system
// into the program's handlers passes through here.
void RunGuarded(const std::function<void()>& Action);
