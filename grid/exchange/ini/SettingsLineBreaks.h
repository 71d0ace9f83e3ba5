#pragma once
// Line breaks inside the texts of the grid's settings text. Each line of that text holds one key,
// so no saved text may hold a line break: each one is written as the grid's line-break tag
// (ExportTag) followed by a code in angle brackets: "<13>" a CR, "<10>" a LF, "<n>" the character
// of code n, "<>" the tag's own text. In typed values the tag alone stands for CR LF, as it always
// has; in every other text the tag alone is just the tag's text, as such texts were always written.
// A text without line breaks and without the tag is written unchanged. Tag is never empty.

// The text with its line breaks (and the tag's own text) written as codes.
template <class TText>
TText EncodeLineBreaks(const TText& Text, const TText& Tag, bool TagIsCrLf);
// True when EncodeLineBreaks leaves the text as it is.
template <class TText>
bool NeedsNoLineBreakCodes(const TText& Text, const TText& Tag);
// The text back, exactly as it was encoded (a text without the tag is handed back as it came).
template <class TText>
TText DecodeLineBreaks(TText Text, const TText& Tag, bool TagIsCrLf);
