// The web addresses of the program and the contact address of the about card:
// built-in defaults chosen at build time, each overridable through the environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sortilux {

struct Settings {
  std::string server;        // archive server: serves /lotto/estraz05 and /banner.html
  std::string homePage;      // the program's home page
  std::string donationPage;  // the donation page
  std::string contact;       // contact address shown on the about card
  // The official history of the draws (a zip holding its text, or the text), tried in
  // order; the update uses it when server is empty.
  std::vector<std::string> historyUrls;

  std::string ArchiveUrl() const;  // server + "/lotto/estraz05"
  std::string BannerUrl() const;   // server + "/banner.html"
};

// The addresses of a space-separated list, in order.
std::vector<std::string> SplitAddresses(std::string_view list);

// Built-in defaults, overridden by SORTILUX_SERVER, SORTILUX_HISTORY_URL (a
// space-separated list), SORTILUX_HOME_PAGE and SORTILUX_DONATION_PAGE when set and
// not empty, and by SORTILUX_CONTACT when set (set to nothing, the about card shows no
// contact). The built-in server and contact are empty unless the build chose them.
Settings LoadSettings();

// The program's name: the main window's caption and the title of its message boxes.
inline constexpr const char* kProgramName = "Sortilux Mini 2020";

// The program's version, from the build.
const char* ProgramVersion();

}  // namespace sortilux
