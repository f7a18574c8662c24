// Qt's own texts (the buttons of message boxes, the entries of text boxes' menus) in
// Italian, the program's language whatever the desktop's.
#pragma once

class QCoreApplication;

namespace sortilux {

// Installs Qt's Italian translations (qtbase_it.qm from Qt's translations folder) on
// app; the translator lives as long as app. False when they cannot be found: Qt's
// texts then stay in English.
bool LoadItalianQtTranslations(QCoreApplication& app);

}  // namespace sortilux
