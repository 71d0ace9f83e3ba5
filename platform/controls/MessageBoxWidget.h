#pragma once
// The window system's box behind ShowMessageBox, made apart from showing it so that the platform's
// tests can press its buttons with real keys.
#include <QMessageBox>
#include <memory>

#include "platform/controls/MessageBox.h"

std::unique_ptr<QMessageBox> CreateMessageBox(const AnsiString& Text, const AnsiString& Caption, uint32_t Flags,
                                              const TMessageBoxButtonTexts& ButtonTexts, QWidget* Owner);
// The answer (IDYES, ...) for the standard button the box's exec returned.
int MessageBoxAnswer(int QtButton);
