/*
 * Makes the program's single application object and ties it to Qt: it uses a running QApplication
 * or starts and owns one. Start wires two single-shot timers, one that shows the hint at the
 * stored cursor position and one that hides it. The first form created becomes the main form,
 * whose closing ends the event loop that Run enters. Exceptions from handlers pass through
 * RunGuarded to HandleException, which shows them in an error box.
 */
#include "platform/controls/Application.h"

#include <QApplication>
#include <QTimer>
#include <iostream>

#include "platform/controls/Form.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/QtText.h"
#include "platform/system/FilePlaces.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv) : TComponent(nullptr) {
  // The constructor makes a QApplication only when none exists, so FOwnedQt stays null for an
  // application it did not start.
  if (QCoreApplication::instance() == nullptr) {
    ProvideRuntimeFolder();
    FOwnedQt = std::make_unique<QApplication>(Argc, Argv);
  }
  Start();
}

TApplication::TApplication() : TComponent(nullptr) { Start(); }

void TApplication::Start() {
  Application = this;
  FHintWindowClass = &NewHintWindow<THintWindow>;
  FHintTimer = std::make_unique<QTimer>();
  FHintTimer->setSingleShot(true);
  QObject::connect(FHintTimer.get(), &QTimer::timeout,
                   [this] { RunGuarded([this] { ActivateHint(FHintCursorPos); }); });
  FHideTimer = std::make_unique<QTimer>();
  FHideTimer->setSingleShot(true);
  QObject::connect(FHideTimer.get(), &QTimer::timeout, [this] { RunGuarded([this] { HideHint(); }); });
}

TApplication::~TApplication() {
  // Forms own Qt windows, which must go before the Qt application does.
  while (GetComponentCount() > 0) delete GetComponents(GetComponentCount() - 1);
  if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const AnsiString& Value) {
  FTitle = Value;
  // The name, not the display name: the window system would add a display name to every
  // window's caption, and the captions are the program's own.
  QGuiApplication::setApplicationName(ToQt(Value));
}

AnsiString TApplication::GetExeName() const { return FromQt(QCoreApplication::applicationFilePath()); }

void TApplication::FormCreated(TForm* Form) {
  if (FMainForm == nullptr) FMainForm = Form;
  Form->DoCreate();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Clears pointers to components being removed, so they never dangle.
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
  if (Operation == opRemove && AComponent == FHintControl) {
    FHintControl = nullptr;
    CancelHint();
  }
}

void TApplication::Run() {
  if (FMainForm == nullptr) return;
  // Hidden forms are not windows that keep the program alive: only the main form's closing ends it.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  RunGuarded([this] { FMainForm->Show(); });
  // If Terminate ran while the main form was showing, the event loop is never entered.
  if (!FTerminated) QCoreApplication::exec();
}

void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::ShowException(const Exception& E) { MessageBox(E.Message, FTitle, MB_OK | MB_ICONERROR); }

void TApplication::HandleException() {
  try {
    // Rethrows the exception being handled; called outside a catch block, this calls
    // std::terminate.
    throw;
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception(""));
  }
  if (OnException) OnException(this);
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags) {
  return ShowMessageBox(Text, Caption, Flags);
}

void RunGuarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (...) {
    if (Application != nullptr) {
      Application->HandleException();
      return;
    }
    // The rethrow recovers the exception's type, so its text can be written to the error output.
    try {
      throw;
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
    } catch (...) {
      std::cerr << "unknown exception\n";
    }
  }
}
