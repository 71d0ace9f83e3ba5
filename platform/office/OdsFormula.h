#pragma once
// A formula as an OpenDocument spreadsheet writes it ("of:=[.A1]*2", "of:=SUM([.A1:.A2];2)",
// "of:=['Other sheet'.B2]") in the form the sheet model keeps ("=A1*2", "=SUM(A1:A2,2)",
// "='Other sheet'!B2"); empty for a formula of a syntax this reader does not know.
#include "platform/system/SysTypes.h"

WideString OdsFormulaToA1(const WideString& Formula);
