/*
 * Builds the program's settings from environment variables, falling back to build-time defaults,
 * and derives the archive and banner addresses from the server.
 */
#include "platform/settings.hpp"

#include <algorithm>
#include <cstdlib>

namespace sortilux {

namespace {

std::string FromEnv(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // An unset variable and an empty one both give the fallback.
  return (v && *v) ? std::string(v) : std::string(fallback);
}

// The contact may be blanked at run time: a variable set to nothing hides it.
std::string FromEnvOrBlank(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // Only an unset variable gives the fallback; an empty one is kept as it is.
  return v ? std::string(v) : std::string(fallback);
}

std::string WithoutTrailingSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string Settings::ArchiveUrl() const { return WithoutTrailingSlash(server) + "/lotto/estraz05"; }
std::string Settings::BannerUrl() const { return WithoutTrailingSlash(server) + "/banner.html"; }

std::vector<std::string> SplitAddresses(std::string_view list) {
  std::vector<std::string> urls;
  std::size_t pos = 0;
  while (pos < list.size()) {
    const std::size_t start = list.find_first_not_of(" \t\n", pos);
    if (start == std::string_view::npos) break;
    // The last address ends at the list's end, where find_first_of gives npos. " a  b\n" yields
    // "a" and "b", and a blank list yields nothing.
    const std::size_t end = std::min(list.find_first_of(" \t\n", start), list.size());
    urls.emplace_back(list.substr(start, end - start));
    pos = end;
  }
  return urls;
}

Settings LoadSettings() {
  Settings s;
  s.server = FromEnv("SORTILUX_SERVER", SORTILUX_DEFAULT_SERVER);
  s.homePage = FromEnv("SORTILUX_HOME_PAGE", SORTILUX_DEFAULT_HOME_PAGE);
  s.donationPage = FromEnv("SORTILUX_DONATION_PAGE", SORTILUX_DEFAULT_DONATION_PAGE);
  s.contact = FromEnvOrBlank("SORTILUX_CONTACT", SORTILUX_DEFAULT_CONTACT);
  s.historyUrls = SplitAddresses(FromEnv("SORTILUX_HISTORY_URL", SORTILUX_DEFAULT_HISTORY_URL));
  return s;
}

const char* ProgramVersion() { return SORTILUX_VERSION; }

}  // namespace sortilux
