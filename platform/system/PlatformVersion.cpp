/*
 * Answers both version questions with constants and never queries the running system.
 */
#include "platform/system/PlatformVersion.h"

bool IsWindowsNT() { return true; }

bool IsWindowsVersionOrLower(int, int) { return false; }
