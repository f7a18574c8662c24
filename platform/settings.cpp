#include "platform/settings.hpp"

#include <cstdlib>

namespace sortilux {

namespace {

std::string FromEnv(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : std::string(fallback);
}

std::string WithoutTrailingSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string Settings::ArchiveUrl() const { return WithoutTrailingSlash(server) + "/lotto/estraz05"; }
std::string Settings::BannerUrl() const { return WithoutTrailingSlash(server) + "/banner.html"; }

Settings LoadSettings() {
  Settings s;
  s.server = FromEnv("SORTILUX_SERVER", SORTILUX_DEFAULT_SERVER);
  s.homePage = FromEnv("SORTILUX_HOME_PAGE", SORTILUX_DEFAULT_HOME_PAGE);
  s.donationPage = FromEnv("SORTILUX_DONATION_PAGE", SORTILUX_DEFAULT_DONATION_PAGE);
  s.contact = FromEnv("SORTILUX_CONTACT", SORTILUX_DEFAULT_CONTACT);
  return s;
}

const char* ProgramVersion() { return SORTILUX_VERSION; }

}  // namespace sortilux
