#pragma once
// The size of the check-box glyph a cell shows: fitting columns and rows reserves room for it
// beside text and pictures, and painting draws it.
constexpr int kCheckBoxGlyphWidth = 13;
constexpr int kCheckBoxGlyphHeight = 13;
