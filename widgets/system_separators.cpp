/*
 * Reads the system locale's group and decimal separators as UTF-8 strings.
 */
#include "widgets/system_separators.hpp"

#include <QLocale>

namespace sortilux {

Separators SystemSeparators() {
  const QLocale locale = QLocale::system();
  return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

}  // namespace sortilux
