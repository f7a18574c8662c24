// "Il mio metodo" driven as a player drives it: formulas typed with their value on the
// latest draw, a refused formula with its reason, the casi against the core, their
// order, copy and export, and the method's numbers taken by La mia giocata; and the
// families of formulas in "Metodi a confronto".
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "archive/draw_texts.hpp"
#include "lab/families.hpp"
#include "lab/formula.hpp"
#include "lab/lab_texts.hpp"
#include "lab/metodo.hpp"
#include "lab_fixture.hpp"
#include "lab_window_fixture.hpp"
#include "widgets/export_file_chooser.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

class FixedChooser : public ExportFileChooser {
 public:
  QString ChooseExportFile(QWidget*, const QString&) override { return path; }
  QString path;
};

class MetodoTest : public LabWindowTest {
 protected:
  void OpenOnMetodo() {
    Open(EightDrawRecords());
    Find<QTabWidget>("Schede")->setCurrentIndex(2);
  }
  // Types into the formula box `box` (from 1) as a player does, over what it held.
  void Type(int box, const char* text) {
    auto* edit = Find<QLineEdit>(("Formula" + std::to_string(box)).c_str());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
};

// The latest of the eight draws has BARI 7 1 2 3 4 and no ROMA.
TEST_F(MetodoTest, AFormulaTypedShowsItsValueOnTheLatestDraw) {
  OpenOnMetodo();
  const struct {
    const char* formula;
    const char* value;
  } cases[] = {{"BA1 + BA2", "= 8"},    {"ba1-BA2", "= 6"},    {"bari2 - 4", "= 87"}, {"diam(BA1)", "= 52"},
               {"vert(BA1)", "= 70"},   {"compl(BA5)", "= 86"}, {"(BA1 + 83) + 1", "= 1"},
               {"RM1", "–"}};  // ROMA is not drawn in it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    Type(1, c.formula);
    EXPECT_EQ(Text("Valore1"), QString::fromUtf8(c.value));
    EXPECT_TRUE(Find<QLabel>("Motivo1")->isHidden());
  }
  // A second box: its own value; the method plays both.
  Find<QPushButton>("AggiungiFormula")->click();
  Type(1, "BA1 + BA2");
  Type(2, "diam(BA1)");
  EXPECT_EQ(Text("Valore2"), "= 52");
  EXPECT_EQ(window->CurrentMetodo().formulas.size(), 2U);
  EXPECT_EQ(Text("CicliMetodo"), QString::number(window->MetodoReport().play.cycles));
  EXPECT_EQ(state.MetodoNumbers, (std::vector<int>{8, 52}));
  // Removing the first leaves the second as the first.
  Find<QPushButton>("TogliFormula1")->click();
  EXPECT_EQ(window->FormulaTexts(), QStringList{"diam(BA1)"});
  EXPECT_EQ(Text("Valore1"), "= 52");
  EXPECT_FALSE(Find<QPushButton>("TogliFormula1")->isEnabled());
  // Ten boxes at most.
  for (int i = 0; i < 12; ++i) Find<QPushButton>("AggiungiFormula")->click();
  EXPECT_EQ(window->FormulaTexts().size(), lab::kMaxFormulas);
  EXPECT_FALSE(Find<QPushButton>("AggiungiFormula")->isEnabled());
}

TEST_F(MetodoTest, ARefusedFormulaSaysWhyAndWhereAndPlaysNothing) {
  OpenOnMetodo();
  Find<QPushButton>("AggiungiFormula")->click();
  Type(1, "BA1");
  for (const char* bad : {"BA1 + ", "XY1", "BA6", "BA1 + (NA2", "91"}) {
    SCOPED_TRACE(bad);
    Type(2, bad);
    const lab::FormulaReading core = lab::ReadFormula(bad);
    ASSERT_FALSE(core.formula);
    auto* reason = Find<QLabel>("Motivo2");
    EXPECT_FALSE(reason->isHidden());
    EXPECT_EQ(reason->text().toStdString(), lab::FormulaProblemText(core));
    EXPECT_TRUE(reason->text().contains(QStringLiteral("carattere %1").arg(core.position)));
    EXPECT_EQ(Text("Valore2"), "–");
    EXPECT_EQ(Text("CicliMetodo"), "–");
    EXPECT_TRUE(window->MetodoReport().casi.empty());
    EXPECT_TRUE(state.MetodoNumbers.empty());
    EXPECT_FALSE(Find<QLabel>("AvvisoMetodo")->isHidden());
  }
  // Mended, it plays.
  Type(2, "BA2");
  EXPECT_TRUE(Find<QLabel>("Motivo2")->isHidden());
  EXPECT_FALSE(window->MetodoReport().casi.empty());
}

// Over the eight draws, "7" and "BA2" played as estratto on BARI for 2 colpi up to the
// 6th draw: from base 1, 07 11 misses on draws 2 and 4; from base 4, 07 51 wins on draw
// 5 with its 7; from base 5, 07 08 misses on draw 6, the last of the range.
TEST_F(MetodoTest, TheCasiAreTheCoresSortedCopiedAndExported) {
  OpenOnMetodo();
  Find<QPushButton>("AggiungiFormula")->click();
  Type(1, "7");
  Type(2, "BA2");
  Find<QSpinBox>("ColpiMetodo")->setValue(2);
  auto* to = Find<QSpinBox>("AllaEstrazioneMetodo");
  to->setValue(6);
  const lab::MetodoReport core = lab::PlayMetodo(TableOf(EightDrawRecords()), window->CurrentMetodo());
  ASSERT_EQ(core.casi.size(), 3U);
  auto* view = Find<QTableView>("Casi");
  const QAbstractItemModel* model = view->model();
  const auto row = [&](int r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
    return cells;
  };
  const QString date1 = QString::fromLatin1(SpacedDate(TableOf(EightDrawRecords()).Date(1)).c_str());
  EXPECT_EQ(row(0), (QStringList{"1", date1, "07 11", "negativo"}));
  EXPECT_EQ(row(1).mid(2), (QStringList{"07 51", "al 1° colpo"}));
  EXPECT_EQ(row(2).mid(2), (QStringList{"07 08", "in corso"}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(row(r)[0].toInt(), core.casi[static_cast<std::size_t>(r)].base);
  EXPECT_EQ(Find<QTabWidget>("RisultatiMetodo")->tabText(1), "I casi: 3");

  // By outcome: the win first, then the negative one, then the one going on.
  view->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);
  EXPECT_EQ(row(0)[3], "al 1° colpo");
  EXPECT_EQ(row(1)[3], "negativo");
  EXPECT_EQ(row(2)[3], "in corso");
  // Ctrl+C copies the chosen rows as shown, under the column names.
  view->selectRow(1);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Base\tData\tNumeri\tEsito\r\n1\t%1\t07 11\tnegativo\r\n").arg(date1));
  // The CSV is the tool's.
  FixedChooser chooser;
  chooser.path = QString::fromStdString((dir.path() / "casi.csv").string());
  window->SetExportFileChooser(&chooser);
  Find<QPushButton>("EsportaCasi")->click();
  EXPECT_EQ(ReadFile(dir.path() / "casi.csv"), lab::MetodoCsv(core));
}

TEST_F(MetodoTest, TheNumbersOfTheLatestDrawGoToLaMiaGiocata) {
  OpenOnMetodo();
  auto* take = Find<QPushButton>("DalMetodo");
  EXPECT_FALSE(take->isEnabled());
  window->SetFormulaTexts({"BA1 + BA2", "diam(BA1)", "BA1 + 1"});
  EXPECT_EQ(state.MetodoNumbers, (std::vector<int>{8, 52}));
  EXPECT_TRUE(Text("NumeriUltima").contains("08 52"));
  EXPECT_TRUE(take->isEnabled());
  EXPECT_TRUE(take->toolTip().contains("08 52"));
  take->click();
  EXPECT_EQ(Find<QTabWidget>("Schede")->currentIndex(), 0);
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{8, 52}));
  // A formula with no value on the latest draw offers nothing.
  window->SetFormulaTexts({"RM1"});
  EXPECT_TRUE(state.MetodoNumbers.empty());
  EXPECT_FALSE(take->isEnabled());
}

TEST_F(MetodoTest, TheFamiliesOfFormulasRunWithTheirOwnColumns) {
  Open(EightDrawRecords());
  Find<QTabWidget>("Schede")->setCurrentIndex(1);
  auto* family = Find<QComboBox>("Famiglia");
  auto* wheel = Find<QComboBox>("RuotaMetodi");
  wheel->setCurrentIndex(kWheelCount - 1);  // NAZIONALE, before a family of formulas
  WaitForTheRun();
  const struct {
    lab::Family family;
    const char* last;  // the heading of the strategy's last column
  } cases[] = {{lab::Family::Somme, "B"}, {lab::Family::Differenze, "B"}, {lab::Family::Costante, "k"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(lab::FamilyName(c.family)));
    family->setCurrentIndex(static_cast<int>(c.family));
    EXPECT_EQ(Find<QSpinBox>("ColpiMetodi")->value(), 9);
    // NAZIONALE is not theirs: BARI instead, and NAZIONALE greyed.
    EXPECT_EQ(wheel->currentIndex(), 0);
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(wheel->model())->item(kWheelCount - 1)->isEnabled());
    WaitForTheRun();
    const lab::FamilyResult core = lab::RunFamily(TableOf(EightDrawRecords()), {c.family, 0, 9, 1, 8});
    auto* table = Find<QTableView>("Metodi");
    ASSERT_EQ(table->model()->rowCount(), static_cast<int>(core.rows.size()));
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), c.last);
    for (int r : {0, 1, 100}) {
      const lab::StrategyRow& s = core.rows[static_cast<std::size_t>(r)];
      const QString third = c.family == lab::Family::Costante ? QString::number(s.k)
                                                              : QString::fromStdString(lab::PositionName(s.b));
      EXPECT_EQ(table->model()->index(r, 0).data().toString(), "BARI");
      EXPECT_EQ(table->model()->index(r, 1).data().toString().toStdString(), lab::PositionName(s.a));
      EXPECT_EQ(table->model()->index(r, 2).data().toString(), third);
    }
    EXPECT_EQ(Text("Frase").toStdString(), lab::FamilySentence(core));
  }
  // Back to a family of numbers: its own colpi, NAZIONALE again.
  family->setCurrentIndex(static_cast<int>(lab::Family::Spia));
  EXPECT_EQ(Find<QSpinBox>("ColpiMetodi")->value(), 3);
  EXPECT_TRUE(qobject_cast<QStandardItemModel*>(wheel->model())->item(kWheelCount - 1)->isEnabled());
  WaitForTheRun();
}

}  // namespace
