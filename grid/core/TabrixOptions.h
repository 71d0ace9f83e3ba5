/*
 * Declares the grid's option enumerations and the option sets a new grid starts with. Each
 * enumeration has a Set type over the smallest unsigned integer its members fit in. Painting code
 * tests these sets with Contains, for example picking tbxoFixedHorzLine or tbxoHorzLine for each
 * cell.
 */
#pragma once
// The grid's option sets. Members keep their bit order: settings text stores the numeric values.
#include "platform/system/Set.h"

// Thirty-two members, values 0 to 31, fill every bit of the uint32_t behind TTabrixOptions, so
// another member would need a wider set type.
enum TTabrixOption {
  tbxoFixedVertLine,
  tbxoFixedHorzLine,
  tbxoVertLine,
  tbxoHorzLine,
  tbxoRangeSelect,
  tbxoDrawFocusSelected,
  tbxoRowSizing,
  tbxoColSizing,
  tbxoRowMoving,
  tbxoColMoving,
  tbxoEditing,
  tbxoTabs,
  tbxoRowSelect,
  tbxoAlwaysShowEditor,
  tbxoThumbTracking,
  tbxoAutoIncreaseRowHeights,
  tbxoAutoDecreaseRowHeights,
  tbxoDrawFocusRectangle,
  tbxoMultiLineCells,
  tbxoMultiSelect,
  tbxoSelectFixedCols,
  tbxoSelectFixedRows,
  tbxoEnterThrough,
  tbxoClearCellOnDel,
  tbxoTabThrough,
  tbxoCut,
  tbxoCopy,
  tbxoPaste,
  tbxoAddColsOnPaste,
  tbxoAddRowsOnPaste,
  tbxoStretchImages,
  tbxoFreeCellObjects
};
using TTabrixOptions = Set<TTabrixOption, uint32_t>;

// Eight members fill the uint8_t exactly, so this set has no free bit either.
enum TTabrixEditorOption {
  eoAutoIncreaseRowHeight,
  eoAutoDecreaseRowHeight,
  eoShowOnChar,
  eoClearOnChar,
  eoCursorAtEnd,
  eoSelectAll,
  eoAllowPaste,
  eoPreserveInnerBorders
};
using TTabrixEditorOptions = Set<TTabrixEditorOption, uint8_t>;

enum TTabrixEditControlOption {
  ecoAutoIncreaseRowHeight,
  ecoAutoIncreaseColumnWidth,
  ecoUseEditColor,
  ecoUseEditFontColor,
  ecoUseCellFont,
  ecoMakeFlat
};
using TTabrixEditControlOptions = Set<TTabrixEditControlOption, uint8_t>;

// Twelve members in a uint16_t leave four bits unused.
enum TTabrixPrintOption {
  poRepeatFixedCols,
  poRepeatFixedRows,
  poPrintGridLines,
  poPrintSpreadsheetHeaders,
  poUseCellColors,
  poUseFontColors,
  poUseGridColor,
  poUseFixedColor,
  poUseGridLineColor,
  poUseFixedGridLineColor,
  poUseInnerBorderColors,
  poUseOuterBorderColors
};
using TTabrixPrintOptions = Set<TTabrixPrintOption, uint16_t>;

enum TTabrixSpreadsheetOption {
  soExcelStyleHeadings,
  soExcelStyleHeadingHighlight,
  soExcelStyleSelection,
  soExcelStyleNavigation,
  soExcelStyleComments,
  soColRowHeadingClickSelect,
  soMouseBuildUpFormula
};
using TTabrixSpreadsheetOptions = Set<TTabrixSpreadsheetOption, uint8_t>;

enum TTabrixTabOption { toSkipMergedRows, toTabOutOfGrid };
using TTabrixTabOptions = Set<TTabrixTabOption, uint8_t>;

enum TTabrixLoadedEvent { leOnSelectCell, leOnClick };
using TTabrixLoadedEvents = Set<TTabrixLoadedEvent, uint8_t>;

enum TTabrixSpreadsheetStyle { ssExcel2000, ssExcelXP };

// The sets a new grid starts with.
constexpr TTabrixOptions kDefaultTabrixOptions = TTabrixOptions::FromMask(244288735u);
// Each mask is read by member position, like the stored settings, so reordering an enumeration
// also changes what new grids start with.
constexpr TTabrixEditorOptions kDefaultEditorOptions = TTabrixEditorOptions::FromMask(0xDF);
constexpr TTabrixEditControlOptions kDefaultEditControlOptions = TTabrixEditControlOptions::FromMask(0x1F);
constexpr TTabrixPrintOptions kDefaultPrintOptions = TTabrixPrintOptions::FromMask(0x0FF4);
constexpr TTabrixSpreadsheetOptions kDefaultSpreadsheetOptions = TTabrixSpreadsheetOptions::FromMask(0x5F);
