#pragma once
// The one way to hold the grid's drawing back for the length of a change. The hold ends when its
// scope ends, also by an exception, so that a raise half-way through a change never leaves the
// grid without drawing; it can also be ended early. Holds nest: only the outermost one's end
// brings drawing back.
#include <exception>

class TTabrix;

class TDrawingHold {
 public:
  // What the hold does while it lasts and how drawing comes back at its end.
  enum TResumption {
    // As DisableControls and EnableControls: refused while the editor stays open; at the end of
    // the outermost hold the rows are refitted once, the grid repaints and the editor opens again
    // where it is always shown. For bulk changes to cells.
    rsRefit,
    // Drawing stops; at the end the whole grid repaints. For changes to the grid's structure.
    rsRepaintAll,
    // Drawing stops; at the end it comes back without a repaint, for a move that repaints only
    // the cells it changed.
    rsQuiet,
    // Nothing repaints meanwhile and the window is not told; the end repaints nothing either,
    // for a change that repaints what it changed itself.
    rsSilent,
  };
  explicit TDrawingHold(TTabrix& Grid, TResumption How = rsRepaintAll);
  ~TDrawingHold() noexcept(false);
  TDrawingHold(const TDrawingHold&) = delete;
  TDrawingHold& operator=(const TDrawingHold&) = delete;
  // Ends the hold now; a refused or ended hold is left alone, so that it never ends an
  // enclosing caller's hold.
  void Resume();
  // The usual end of a change to the grid's structure: drawing resumes and the editor opens
  // again where it is always shown. A change that raised leaves the editor closed.
  void Finish();

 private:
  TTabrix& FGrid;
  TResumption FHow;
  bool FHeld;
  int FUncaught = std::uncaught_exceptions();
};
