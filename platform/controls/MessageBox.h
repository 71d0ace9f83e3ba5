#pragma once
// Message boxes: the one function every message box of the program goes through, with a hook
// that tests set to answer boxes themselves; without a hook a box on a headless screen is
// written to the error output and answered with its default button instead of blocking.
#include <cstdint>
#include <functional>

#include "platform/system/Set.h"
#include "platform/system/SysTypes.h"

// Buttons and icons of a box, and the answers, with the window system's numbers.
constexpr uint32_t MB_OK = 0x00;
constexpr uint32_t MB_OKCANCEL = 0x01;
constexpr uint32_t MB_YESNOCANCEL = 0x03;
constexpr uint32_t MB_YESNO = 0x04;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
// The bits of the flags that choose the buttons and those that choose the icon.
constexpr uint32_t MB_TYPEMASK = 0x0F;
constexpr uint32_t MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using TMessageBoxHook = std::function<int(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags)>;
// When set, every box is handed to it and its answer returned; nothing is shown.
extern TMessageBoxHook MessageBoxHook;

// Shows a modal box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int ShowMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags);

// The program's own words for the buttons of a box whose standard words would not say what each
// does ("Save Elsewhere..." for Yes); an empty text keeps the standard word. The answers stay
// IDYES, IDNO and IDCANCEL, and the hook sees the box as one with the standard buttons.
struct TMessageBoxButtonTexts {
  AnsiString Yes;
  AnsiString No;
  AnsiString Cancel;
};
int ShowMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags,
                   const TMessageBoxButtonTexts& ButtonTexts);

// A box with the text and an OK button, captioned with the application's title.
void ShowMessage(const AnsiString& Msg);

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = Set<TMsgDlgBtn, uint8_t>;
constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;
constexpr int mrYes = IDYES;
constexpr int mrNo = IDNO;

// A box of the given kind; the buttons choose among OK, OK/Cancel, Yes/No and Yes/No/Cancel.
int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
