#pragma once
// The format versions at which settings text changed its form, as the reader takes them from the
// "About" key ("v2.3" gives 23000). A text older than one of them is read in the older form.
#include <cstdint>

// Cell texts, formulas and values in sections of their own; absolute column counts; stored
// forms one above the value; cell check boxes; editor options of their own for row heights.
constexpr int64_t kSettingsVersion2_3 = 23000;
// Cell formats in section "Format"; this version alone.
constexpr int64_t kSettingsVersion2_32 = 23200;
// Cell formats in section "Cell.Format"; a width for each side of a cell border.
constexpr int64_t kSettingsVersion2_33 = 23300;
// Absolute row counts.
constexpr int64_t kSettingsVersion3_1 = 31000;
// Cell margins alone; older texts kept a border for text that adds to each of them.
constexpr int64_t kSettingsVersion3_21 = 32100;
// Horizontal alignments in place of text alignments.
constexpr int64_t kSettingsVersion3_43 = 34300;
