// Rich-text seeds as the program's RTF writer writes them: texts with fonts, colours, styles,
// alignment, escapes and characters beyond 8 bits, read by a rich edit and written back.
#include "fuzz/seeds/SeedWriter.h"
#include "platform/controls/RichEdit.h"

void WriteRichTextSeeds(TSeedWriter& Seeds) {
  const char* const sources[] = {
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fswiss Liberation Serif;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\f0\\fs20 Plain {\\b bold} {\\i italic} {\\ul under} {\\strike gone}\\par"
      "\\qc\\cf1 centred red\\par\\qr\\cf2\\f1\\fs32 right blue\\par\\ql\\cf0 tab\\tab end}",
      "{\\rtf1 Caf\\'e9 \\u8364? \\u-10179?\\u-8704? \\{braces\\} back\\\\slash\\line next}",
      "{\\rtf1{\\*\\generator unknown;}{\\info{\\title t}}\\pard\\plain one\\par two\\par\\par}",
  };
  int index = 0;
  for (const char* source : sources) {
    TRichEdit edit(nullptr);
    edit.SetRTF(source);
    Seeds.Add("rich_text_fuzzer", "written-" + std::to_string(index++), edit.GetRTF());
  }
  TRichEdit typed(nullptr);
  typed.SetText(u"Typed \u00e9\u4e2d\u00df\r\nsecond line\ttab");
  Seeds.Add("rich_text_fuzzer", "typed", typed.GetRTF());
}
