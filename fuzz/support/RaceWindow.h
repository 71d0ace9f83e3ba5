#pragma once
// The main window the race harnesses drive, built once per process over a program folder of its
// own (the template race file beside it), and the user's road through it with a race file.
#include "platform/system/SysTypes.h"

class TForm1;

TForm1& RaceWindow();
// The program folder of the window, which holds the template "running.dbxx".
AnsiString RaceProgramFolder();
// From the empty race of the template, clicks "Open Race", picks the file in the dialog, then
// clicks "Generate Report". An error either click shows the user ends that click.
void OpenRaceAndReport(const AnsiString& RaceFile);
