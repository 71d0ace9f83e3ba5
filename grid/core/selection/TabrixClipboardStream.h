#pragma once
// The grid's cell component on the clipboard as a binary component stream: a
// TTabrixClipboardCell on its own (one cell copied) or a TTabrixClipboardCells container followed
// by its children.
#include <memory>

#include "platform/classes/Component.h"
#include "platform/classes/Stream.h"

// Writes a TTabrixClipboardCell or a TTabrixClipboardCells; properties at their default are left
// out.
void WriteClipboardComponent(TStream& Stream, TComponent* Component);
// Reads the component back. A stream that is damaged, names another class or holds a property
// these classes do not have raises EReadError; nothing half-read is kept.
std::unique_ptr<TComponent> ReadClipboardComponent(TStream& Stream);
