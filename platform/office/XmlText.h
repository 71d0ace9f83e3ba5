#pragma once
// Text as an Office file's XML can hold it.
#include <string>

#include "platform/system/SysTypes.h"

// UTF-8 without the characters XML cannot hold (controls other than tab, line feed and carriage
// return, and the non-characters U+FFFE and U+FFFF): one of them makes the whole file unreadable.
std::string XmlText(const WideString& Text);
