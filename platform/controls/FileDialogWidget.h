#pragma once
// The window system's file dialog behind TOpenDialog and TSaveDialog, made apart from showing it so
// that the platform's tests can look at it on the screen.
#include <QFileDialog>
#include <memory>

#include "platform/controls/OpenDialog.h"

std::unique_ptr<QFileDialog> CreateFileDialog(const TOpenDialog& Dialog, QWidget* Owner);
