// The printable sheet of a sistema: its columns laid out in a grid, with the numbers,
// the guarantee and the cost at the head of every page and the page's number at its
// foot. The print dialog sits behind PrintSetup, so that tests print straight to a PDF.
#pragma once

#include <QString>

#include <vector>

class QPrinter;
class QWidget;

namespace sortilux {

// What the head of each page says.
struct SheetHead {
  QString numbers;    // "03 08 12 ..."
  QString guarantee;  // "Garanzia: ambo se escono 2 numeri" / "Sistema integrale"
  QString cost;       // "13 colonne · 13,00 € per estrazione su una ruota"
  QString foot = QStringLiteral("Garanzia verificata da Sortilux su ogni combinazione dei numeri");
};

// Prepares a printer for one print: the system's print dialog in the program.
class PrintSetup {
 public:
  virtual ~PrintSetup() = default;
  // False when the player gave up.
  virtual bool Prepare(QPrinter& printer, QWidget* parent) = 0;
};

class DialogPrintSetup : public PrintSetup {
 public:
  bool Prepare(QPrinter& printer, QWidget* parent) override;
};

// Prints the sheet on the printer; returns the pages printed (0 when the printer could
// not be started).
int PrintSheet(QPrinter& printer, const SheetHead& head, const std::vector<std::vector<int>>& columns);

}  // namespace sortilux
