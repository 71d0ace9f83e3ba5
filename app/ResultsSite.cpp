/*
 * Checks a typed results-site address and reduces it to the form the program keeps.
 * ResultsSiteAddress trims the text, requires an http or https scheme, drops one closing "/" and
 * rejects any path, query or fragment. It then splits host and port at the first ":" and tests
 * them with IsHost and IsPort. The first failure sets Why and returns nothing.
 */
#include "app/ResultsSite.h"

#include <algorithm>

#include "platform/system/TextConvert.h"

namespace {

constexpr int kHighestPort = 65535;

// Only small letters are accepted, since the host is lowered before it is tested.
bool IsHostLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-'; }

// A host name: labels of letters, digits and hyphens, none empty or beginning or ending with "-".
bool IsHost(const AnsiString& Host) {
  size_t start = 0;
  // The loop runs once past the last dot, so the final label is checked too, and a name ending in
  // "." fails on its empty label.
  while (start <= Host.size()) {
    const size_t dot = std::min(Host.find('.', start), Host.size());
    const AnsiString label = Host.substr(start, dot - start);
    if (label.empty() || label.front() == '-' || label.back() == '-' ||
        !std::all_of(label.begin(), label.end(), IsHostLetter)) {
      return false;
    }
    start = dot + 1;
  }
  return true;
}

bool IsPort(const AnsiString& Port) {
  // Allowing at most five digits keeps std::stoi within range; "0" and numbers above 65535 then
  // fail the range test.
  if (Port.empty() || Port.size() > 5 ||
      !std::all_of(Port.begin(), Port.end(), [](char C) { return C >= '0' && C <= '9'; })) {
    return false;
  }
  const int number = std::stoi(Port);
  return number >= 1 && number <= kHighestPort;
}

}  // namespace

std::optional<AnsiString> ResultsSiteAddress(const AnsiString& Typed, AnsiString& Why) {
  const AnsiString text = Trim(Typed);
  const AnsiString example = " such as https://results.myclub.org/";
  const size_t schemeEnd = text.find("://");
  const AnsiString scheme = LowerCase(text.substr(0, schemeEnd == AnsiString::npos ? 0 : schemeEnd));
  if (scheme != "http" && scheme != "https") {
    Why = "A web address begins with https:// or http://," + example + ".";
    return std::nullopt;
  }
  AnsiString rest = text.substr(schemeEnd + 3);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find_first_of("/?#") != AnsiString::npos) {
    Why = "Give the site's address alone," + example + ": the form posts to its page postrace.php.";
    return std::nullopt;
  }
  const size_t colon = rest.find(':');
  const AnsiString host = LowerCase(rest.substr(0, colon));
  const AnsiString port = colon == AnsiString::npos ? AnsiString() : rest.substr(colon + 1);
  if (!IsHost(host) || (colon != AnsiString::npos && !IsPort(port))) {
    Why = "\"" + rest + "\" is not the name of a web site," + example + ".";
    return std::nullopt;
  }
  return scheme + "://" + host + (port.empty() ? "" : ":" + port) + "/";
}
