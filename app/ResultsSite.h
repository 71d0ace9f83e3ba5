#pragma once
// The organiser's results site: the index page's form posts the race code to its page
// "postrace.php". The address is the site's scheme and host, kept beside the program in
// "results_site.txt" between runs; until the organiser sets one, a placeholder stands.
#include <optional>

#include "platform/system/SysTypes.h"

constexpr const char* kPlaceholderResultsSite = "https://results.kestrava.example/";

// The typed address as the program keeps it ("https://results.myclub.org/": the scheme and host
// in small letters, a port when given, and the closing "/"), or nothing when it is no web
// address of a site; then Why says what is wrong.
std::optional<AnsiString> ResultsSiteAddress(const AnsiString& Typed, AnsiString& Why);

// Where the index page's form posts the race code.
inline AnsiString PostAddress(const AnsiString& Site) { return Site + "postrace.php"; }
