// The index page beside the race file: links to the results pages of the races run and the form
// that posts the race code to the organiser's results site, whose address the organiser sets.
#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/HtmlText.h"
#include "app/ResultsSite.h"
#include "platform/classes/StringList.h"
#include "platform/controls/MessageBox.h"
#include "platform/system/Exceptions.h"

namespace {

constexpr const char* kInputRows[] = {
    "<tr valign=\"top\"><td>Race Title</td><td><input type=\"text\" name=\"q[race_title]\" value=\"\" "
    "size=\"40\"></td></tr>",
    "<tr valign=\"top\"><td>Your Name</td><td><input type=\"text\" name=\"q[name]\" value=\"\" size=\"40\"></td></tr>",
    "<tr valign=\"top\"><td>Email Address</td><td><input type=\"text\" name=\"q[email]\" value=\"\" "
    "size=\"40\"></td></tr>",
    "<tr valign=\"top\"><td>Notify Emails<br />(optional,one address per line)</td><td><textarea "
    "name=\"q[emails]\" cols=\"50\" rows=\"12\"></textarea></td></tr>",
    "<tr valign=\"top\"><td>Race Code<br />(Do Not Edit!)</td><td><textarea name=\"q[code]\" cols=\"50\" "
    "rows=\"12\">"};

constexpr const char* kFormEnd[] = {
    "</textarea></td></tr>", "<tr><td>&nbsp;</td><td><input type=\"submit\" name=\"foo\" value=\"Submit\" /></td></tr>",
    "</table>", "</form>"};

AnsiString Link(const AnsiString& PageFile, const char* Text) {
  return "<li><a href=\"" + HtmlEscape(UrlFileName(PageFile)) + "\" target=\"_blank\">" + Text + "</a></li>";
}

}  // namespace

void TForm1::WriteIndexPage() {
  // The pages lie together beside the race file, so the links name the files alone.
  const AnsiString name = ExtractFileName(RaceFileName);
  TStrings& page = *Memo1->GetLines();
  Memo1->SetText(HeaderDeclaringUtf8(Memo2->GetText()));
  page.Add("<h3>Kestrava Race Results</h3>");
  page.Add("<ul>");
  if (CheckBox4->GetChecked()) page.Add(Link(name + "-15k_results.html", "Dunmere 15K Challenge Results"));
  if (CheckBox3->GetChecked()) page.Add(Link(name + "-10k_results.html", "Kestrava 10K Results"));
  if (CheckBox2->GetChecked()) page.Add(Link(name + "-5k_results.html", "Kestrava 5K Results"));
  page.Add("</ul>");
  page.Add("<hr />");
  page.Add("<h3>Post To Web</h3>");
  page.Add("<form method=\"post\" action=\"" + HtmlEscape(PostAddress(FResultsSite)) + "\">");
  page.Add("<table border=\"0\" cellspacing=\"0\" cellpadding=\"3\">");
  for (const char* line : kInputRows) page.Add(line);
  page.Add(IdEncoderMIME1->Encode(Memo4->GetText()));
  for (const char* line : kFormEnd) page.Add(line);
  page.Add(Memo3->GetText());
  PublishPage(IndexPagePath());
}

AnsiString TForm1::IndexPagePath() const { return RaceFileName + "-index.html"; }

void TForm1::LoadResultsSite() {
  FResultsSite = kPlaceholderResultsSite;
  // A missing or unreadable file, or one that names no web address, leaves the placeholder.
  try {
    TStringList kept;
    kept.LoadFromFile(FResultsSiteRecord.PathToRead());
    AnsiString why;
    if (kept.GetCount() > 0) FResultsSite = ResultsSiteAddress(kept.Get(0), why).value_or(FResultsSite);
  } catch (const EFOpenError&) {}
  Edit105->SetText(FResultsSite);
}

void TForm1::TakeTypedResultsSite() {
  const AnsiString typed = Edit105->GetText();
  if (typed == FResultsSite) return;
  AnsiString why;
  const std::optional<AnsiString> site = ResultsSiteAddress(typed, why);
  if (!site) {
    Edit105->SetText(FResultsSite);
    ShowMessageBox("\"" + typed + "\" is not the address of a web site. " + why + "\nThe results are still posted to " +
                       FResultsSite + ".",
                   kProgramName, MB_OK | MB_ICONERROR);
    return;
  }
  if (*site != FResultsSite) {
    TStringList kept;
    kept.Add(*site);
    FResultsSite = *site;
    const AnsiString failure = FResultsSiteRecord.Write([&](const AnsiString& File) { kept.SaveToFile(File); });
    if (!failure.empty()) {
      ShowMessageBox("The results are posted to " + FResultsSite +
                         " from now on, but the address could not be kept for the next start (" + failure + ").",
                     kProgramName, MB_OK | MB_ICONWARNING);
    }
  }
  Edit105->SetText(FResultsSite);
}

void TForm1::Edit105Exit(TObject*) { TakeTypedResultsSite(); }

void TForm1::Edit105KeyPress(TObject*, char16_t& Key) {
  if (Key == u'\r') TakeTypedResultsSite();
}
