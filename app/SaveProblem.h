#pragma once
// A save of the race that failed, told in the organiser's words: what is wrong with the race file,
// what the file holds now and what to do. The statements sent to the file are never shown.
#include "platform/system/SysTypes.h"

struct TSaveProblem {
  AnsiString Path;
  // The library's extended result code and message of the first failure.
  int Code;
  AnsiString LibraryMessage;
  // Nothing of this save reached the file: it holds the race as it was last saved.
  bool NothingWritten;
};

AnsiString DescribeSaveProblem(const TSaveProblem& Problem);

// Why the race file at Path could not be read, in the same words, for the library's extended
// result code Code; "" when the library's own message says it best. TryAgain is what the
// organiser does again once the other program that holds the file is closed ("open the race
// again").
AnsiString DescribeReadProblem(const AnsiString& Path, int Code, const AnsiString& TryAgain);
// True for the library's codes of a race file that another program holds.
bool HeldByAnotherProgram(int Code);
