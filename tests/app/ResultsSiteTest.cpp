// The results site's address as the organiser types it: a web site's scheme and host, or refused.
#include <gtest/gtest.h>

#include "app/ResultsSite.h"

TEST(ResultsSiteTest, AWebSitesAddressIsKeptInOneSpellingAndAnythingElseIsRefused) {
  struct TCase {
    const char* Typed;
    // The address kept; null when refused, and then words of the reason.
    const char* Kept;
    const char* Why;
  };
  const TCase cases[] = {
      {"https://results.myclub.org", "https://results.myclub.org/", nullptr},
      {"  https://results.myclub.org/  ", "https://results.myclub.org/", nullptr},
      {"HTTP://Results.MyClub.ORG:8080/", "http://results.myclub.org:8080/", nullptr},
      {"https://localhost", "https://localhost/", nullptr},
      {"https://192.168.1.20:8443", "https://192.168.1.20:8443/", nullptr},
      {"", nullptr, "begins with https:// or http://"},
      {"results.myclub.org", nullptr, "begins with https:// or http://"},
      {"ftp://results.myclub.org/", nullptr, "begins with https:// or http://"},
      {"javascript:alert(1)", nullptr, "begins with https:// or http://"},
      {"https://results.myclub.org/races/", nullptr, "the form posts to its page postrace.php"},
      {"https://results.myclub.org/postrace.php", nullptr, "the form posts to its page postrace.php"},
      {"https://results.myclub.org/?club=1", nullptr, "the form posts to its page postrace.php"},
      {"https://results.myclub.org#top", nullptr, "the form posts to its page postrace.php"},
      {"https://", nullptr, "is not the name of a web site"},
      {"https://my club.org", nullptr, "is not the name of a web site"},
      {"https://results..org", nullptr, "is not the name of a web site"},
      {"https://-results.org", nullptr, "is not the name of a web site"},
      {"https://organiser@results.org", nullptr, "is not the name of a web site"},
      {"https://\"><script>.org", nullptr, "is not the name of a web site"},
      {"https://results.org:0", nullptr, "is not the name of a web site"},
      {"https://results.org:65536", nullptr, "is not the name of a web site"},
      {"https://results.org:", nullptr, "is not the name of a web site"},
  };
  for (const TCase& c : cases) {
    // Adds the typed text to every failure in this pass, so the failing row can be told apart.
    SCOPED_TRACE(c.Typed);
    AnsiString why;
    const std::optional<AnsiString> kept = ResultsSiteAddress(c.Typed, why);
    if (c.Kept != nullptr) {
      EXPECT_EQ(kept, AnsiString(c.Kept));
    } else {
      // gtest builds the streamed message only when the expectation fails, that is only when kept
      // holds a value, so the dereference never touches an empty optional.
      EXPECT_FALSE(kept.has_value()) << *kept;
      EXPECT_NE(why.find(c.Why), AnsiString::npos) << why;
      // Each refusal must also show an example address to follow, whatever group it falls in.
      EXPECT_NE(why.find("https://results.myclub.org/"), AnsiString::npos) << "an example to follow: " << why;
    }
  }
  // PostAddress adds the page name directly, which relies on a kept address always ending in "/".
  EXPECT_EQ(PostAddress("https://results.myclub.org/"), "https://results.myclub.org/postrace.php");
}
