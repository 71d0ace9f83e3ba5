#include "platform/office/OdsText.h"

#include <algorithm>
#include <cstring>

#include "platform/office/ZipFile.h"

namespace {
// Spans inside spans: no program nests them this deep.
constexpr int kMaxTextDepth = 32;
// A run of spaces is no longer than the longest text a cell holds.
constexpr int kMaxSpaceRun = 32767;
// Runs of spaces can make a short file hold a text of any length: one cell's text stops here.
constexpr size_t kMaxTextBytes = size_t{16} * 1024 * 1024;

bool Named(const pugi::xml_node& Node, const char* Name) { return std::strcmp(Node.name(), Name) == 0; }

void Collect(const pugi::xml_node& Node, int Depth, const TZipFile& Zip, AnsiString& Text) {
  if (Depth > kMaxTextDepth) Zip.Malformed("a text nests its parts too deeply");
  for (pugi::xml_node child : Node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      Text += child.value();
    else if (Named(child, "text:s"))
      Text.append(static_cast<size_t>(std::clamp(child.attribute("text:c").as_int(1), 1, kMaxSpaceRun)), ' ');
    else if (Named(child, "text:tab"))
      Text += '\t';
    else if (Named(child, "text:line-break"))
      Text += '\n';
    else if (!Named(child, "office:annotation") && !Named(child, "text:note"))
      Collect(child, Depth + 1, Zip, Text);
    if (Text.size() > kMaxTextBytes) Zip.Malformed("a cell's text is longer than a cell can hold");
  }
}
}  // namespace

AnsiString OdsParagraphsText(const pugi::xml_node& Owner, const TZipFile& Zip) {
  AnsiString text;
  bool first = true;
  for (pugi::xml_node paragraph : Owner.children()) {
    if (!Named(paragraph, "text:p") && !Named(paragraph, "text:h")) continue;
    if (!first) text += '\n';
    first = false;
    Collect(paragraph, 0, Zip, text);
  }
  return text;
}
