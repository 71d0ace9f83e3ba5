#pragma once
// Looks into PDF files that printing tests write, through the poppler command-line tools.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// One page rendered at Dpi dots per inch into a PPM image beside the PDF file; the image's path.
inline std::string RenderPage(const std::string& Path, int Page, int Dpi) {
  const std::string page = std::to_string(Page), image = Path + "-page" + page;
  RunCommand("pdftoppm -singlefile -r " + std::to_string(Dpi) + " -f " + page + " -l " + page + " '" + Path + "' '" +
             image + "'");
  return image + ".ppm";
}

// The height in points of the first word of a page that reads Word; -1 when there is none.
inline double WordHeight(const std::string& Path, int Page, const std::string& Word) {
  const std::string page = std::to_string(Page);
  const std::string boxes = RunCommand("pdftotext -bbox -f " + page + " -l " + page + " '" + Path + "' - 2>/dev/null");
  const size_t end = boxes.find(">" + Word + "</word>");
  const size_t start = end == std::string::npos ? end : boxes.rfind("<word ", end);
  if (start == std::string::npos) return -1;
  auto attribute = [&](const std::string& Name) {
    return std::stod(boxes.substr(boxes.find(Name + "=\"", start) + Name.size() + 2));
  };
  return attribute("yMax") - attribute("yMin");
}

// The left and right edges in points of every word of a page that reads Word, in page order.
inline std::vector<std::pair<double, double>> WordSpans(const std::string& Path, int Page, const std::string& Word) {
  const std::string page = std::to_string(Page);
  const std::string boxes = RunCommand("pdftotext -bbox -f " + page + " -l " + page + " '" + Path + "' - 2>/dev/null");
  std::vector<std::pair<double, double>> spans;
  for (size_t end = boxes.find(">" + Word + "</word>"); end != std::string::npos;
       end = boxes.find(">" + Word + "</word>", end + 1)) {
    const size_t start = boxes.rfind("<word ", end);
    auto attribute = [&](const std::string& Name) {
      return std::stod(boxes.substr(boxes.find(Name + "=\"", start) + Name.size() + 2));
    };
    spans.emplace_back(attribute("xMin"), attribute("xMax"));
  }
  return spans;
}

inline bool Contains(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

}  // namespace pdf_inspection
