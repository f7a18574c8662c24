// The web addresses of the program and the contact address of the about card:
// built-in defaults chosen at build time, each overridable through the environment.
#pragma once

#include <string>

namespace sortilux {

struct Settings {
  std::string server;        // archive server: serves /lotto/estraz05 and /banner.html
  std::string homePage;      // the program's home page
  std::string donationPage;  // the donation page
  std::string contact;       // contact address shown on the about card

  std::string ArchiveUrl() const;  // server + "/lotto/estraz05"
  std::string BannerUrl() const;   // server + "/banner.html"
};

// Built-in defaults, overridden by SORTILUX_SERVER, SORTILUX_HOME_PAGE,
// SORTILUX_DONATION_PAGE and SORTILUX_CONTACT when set and not empty.
Settings LoadSettings();

// The program's name: the main window's caption and the title of its message boxes.
inline constexpr const char* kProgramName = "Sortilux Mini 2020";

// The program's version, from the build.
const char* ProgramVersion();

}  // namespace sortilux
