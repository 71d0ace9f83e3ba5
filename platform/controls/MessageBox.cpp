/*
 * Turns a request for a box (text, caption and flag bits) into one of the answers IDOK, IDCANCEL,
 * IDYES or IDNO. A set hook answers first. Without one, a headless screen writes the box to the
 * error output and takes its default answer. Otherwise a modal QMessageBox is built and run, and
 * the Qt button it returns is mapped back. The flags are split by mask into buttons and icon.
 * MessageDlg turns the class library's dialog kinds and button sets into the same flags.
 */
#include "platform/controls/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "platform/controls/DialogOwner.h"
#include "platform/controls/MessageBoxWidget.h"

#include "platform/controls/Application.h"
#include "platform/controls/QtText.h"

TMessageBoxHook MessageBoxHook;

namespace {

// No one could answer a box on these screens, so none is shown.
bool ScreenIsHeadless() {
  // A core-only application has no widgets to show a box with.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Boxes with Yes answer Yes; every other box answers OK, even MB_OKCANCEL (0x01).
int DefaultAnswer(uint32_t Flags) {
  switch (Flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

// Only the icon bits count: flags 0x34 masked with 0xF0 give 0x30, a warning icon.
QMessageBox::Icon IconOf(uint32_t Flags) {
  switch (Flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(uint32_t Flags) {
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// Ok and any button not listed read as IDOK.
int AnswerOf(int QtButton) {
  switch (QtButton) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags,
                                              const TMessageBoxButtonTexts& ButtonTexts, QWidget* Owner) {
  auto box = std::make_unique<QMessageBox>(IconOf(Flags), ToQt(Caption), ToQt(Text), ButtonsOf(Flags), Owner);
  // Texts land only on buttons the box has; button() gives null for the others, so a Yes text on
  // an OK box is ignored.
  const std::pair<QMessageBox::StandardButton, const AnsiString&> named[] = {{QMessageBox::Yes, ButtonTexts.Yes},
                                                                             {QMessageBox::No, ButtonTexts.No},
                                                                             {QMessageBox::Cancel, ButtonTexts.Cancel}};
  for (const auto& [which, text] : named) {
    QAbstractButton* button = box->button(which);
    if (button != nullptr && !text.empty()) button->setText(ToQt(text));
  }
  return box;
}

int MessageBoxAnswer(int QtButton) { return AnswerOf(QtButton); }

int ShowMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags) {
  return ShowMessageBox(Text, Caption, Flags, TMessageBoxButtonTexts{});
}

int ShowMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags,
                   const TMessageBoxButtonTexts& ButtonTexts) {
  // The hook sees only text, caption and flags, never the button texts.
  if (MessageBoxHook) return MessageBoxHook(Text, Caption, Flags);
  if (ScreenIsHeadless()) {
    std::cerr << '[' << Caption << "] " << Text << '\n';
    return DefaultAnswer(Flags);
  }
  // The box is destroyed as soon as exec has returned its button.
  return AnswerOf(CreateMessageBox(Text, Caption, Flags, ButtonTexts, DialogOwnerWindow())->exec());
}

void ShowMessage(const AnsiString& Msg) {
  ShowMessageBox(Msg, Application != nullptr ? Application->GetTitle() : AnsiString(), MB_OK);
}

int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  uint32_t flags = MB_OK;
  // Yes or No wins over OK. {mbYes, mbCancel} gives MB_YESNOCANCEL, {mbOK, mbCancel} gives
  // MB_OKCANCEL, and {mbOK} stays MB_OK.
  if (Buttons.Contains(mbYes) || Buttons.Contains(mbNo)) {
    flags = Buttons.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  } else if (Buttons.Contains(mbCancel)) {
    flags = MB_OKCANCEL;
  }
  // Both tables are indexed by TMsgDlgType, so their order must follow the enum. mtCustom has no
  // icon and takes the application's title, or an empty caption without an application.
  static constexpr uint32_t kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
  static const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
  const AnsiString caption =
      DlgType == mtCustom && Application != nullptr ? Application->GetTitle() : AnsiString(kCaptions[DlgType]);
  return ShowMessageBox(Msg, caption, flags | kIcons[DlgType]);
}
