#pragma once
// Looks into PDF files that printing tests write, through the poppler command-line tools.
#include <cstdio>
#include <memory>
#include <string>

namespace pdf_inspection {

inline std::string RunCommand(const std::string& Command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Command.c_str(), "r"), pclose);
  if (!pipe) return std::string();
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

// The number of pages, or -1 when the file is no readable PDF.
inline int PageCount(const std::string& Path) {
  const std::string info = RunCommand("pdfinfo '" + Path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.substr(at + 6));
}

// The text of one page (from 1), or of every page with Page 0.
inline std::string PageText(const std::string& Path, int Page = 0) {
  const std::string range = Page > 0 ? " -f " + std::to_string(Page) + " -l " + std::to_string(Page) : "";
  return RunCommand("pdftotext -layout" + range + " '" + Path + "' - 2>/dev/null");
}

inline bool Contains(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

}  // namespace pdf_inspection
