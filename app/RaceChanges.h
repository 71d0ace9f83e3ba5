#pragma once
// What another program, or the program in another window, changed in the race file since this
// window read it or last saved it, where saving the window's race would replace it.
#include "app/RaceContents.h"

// Names the parts of the race that the file holds Now otherwise than it did when this window
// Kept it, and that saving the Window's race would replace ("Entry rows 60 and 61; the
// Footer"); "" when there are none.
AnsiString ChangesElsewhere(const TRaceContents& Kept, const TRaceContents& Now, const TRaceContents& Window);
