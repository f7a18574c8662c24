// The real message boxes: Qt's own texts in Italian, and each window's boxes handed
// on to the fakes of the tests unchanged.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/qt_services.hpp"
#include "platform/qt_translations.hpp"
#include "test_support.hpp"

using namespace sortilux;

TEST(QtTranslations, MessageBoxButtonsReadSiAndNo) {
  ASSERT_TRUE(LoadItalianQtTranslations(*qApp)) << "qtbase_it.qm not found (Debian: qt6-translations-l10n)";
  // A question box as QtDialogs::AskYesNo builds it, shown without waiting on it.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Exit !"), QStringLiteral("VUOI USCIRE ?"),
                  QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  box.show();
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QString::fromUtf8("Sì"));
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
  box.hide();
}
