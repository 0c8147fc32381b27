// Drives the strategic bombardment window by its controls' names: its design
// and defaults, the row and run-count buttons with their guards, the intercepted
// boxes and options, a series, a second showing, closing.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <utility>
#include <vector>

#include "Quellstone_stratbomb.h"
#include "bombardment_odds.h"
#include "replay.h"
#include "window_driver.h"

using quellstone::kTargetRows;
using windowtest::caption;
using windowtest::click;
using windowtest::copyWithKeys;
using windowtest::isChecked;
using windowtest::toolTip;

namespace {

constexpr std::uint32_t kSeed = 987654321;

QString numbered(const char* prefix, int r) {
  return QString::fromLatin1(prefix) + QString::number(r);
}

// Every panel that shows a mean, rows first, then the totals line.
QStringList resultPanels() {
  QStringList panels;
  for (int r = 1; r <= kTargetRows; ++r) {
    panels << numbered("BPdestrPanel", r) << numbered("FacDestrPanel", r)
           << numbered("DestrPanel", r);
  }
  return panels << "BPdestrPaneltotal"
                << "FacDestrPanelTotal"
                << "DestrPanelTotal";
}

QStringList captions(const QStringList& panels) {
  QStringList texts;
  for (const QString& panel : panels) texts << caption(Form2, panel);
  return texts;
}

// What every result panel shows with no results: 0.0, or "-" in the total
// columns while the repair cost is left out.
QStringList clearedResults(bool repairCostIncluded) {
  QStringList texts;
  for (const QString& panel : resultPanels()) {
    texts << (!repairCostIncluded && panel.startsWith("Destr") ? "-" : "0.0");
  }
  return texts;
}

QStringList lineTexts(const quellstone::BombardmentLineTexts& line) {
  return {QString::fromStdString(line.points), QString::fromStdString(line.factories),
          QString::fromStdString(line.total)};
}

// The defaults as the window shows them, panel by panel.
std::vector<std::pair<QString, QString>> defaultCaptions() {
  std::vector<std::pair<QString, QString>> shown{{"RunPanel", "10000"}};
  for (int r = 1; r <= kTargetRows; ++r) {
    const std::int32_t sf = quellstone::kDefaultStrategicFactors[static_cast<std::size_t>(r - 1)];
    shown.emplace_back(numbered("SFPanel", r), QString::number(sf));
    shown.emplace_back(numbered("FacPanel", r), "1");
  }
  for (const QString& panel : resultPanels()) shown.emplace_back(panel, "0.0");
  return shown;
}

void selectRow(int r) { click(Form2, numbered("SelRadioGroupItem", r - 1)); }

QStringList toolTips() {
  QStringList tips;
  for (const QString& panel : resultPanels()) tips << toolTip(Form2, panel);
  return tips;
}

// A result column's sums and its exact odds, by the prefix of its panels' names.
struct ResultColumnOf {
  const char* prefix;
  const quellstone::ResultColumn quellstone::BombardmentState::*sums;
  quellstone::FigureOdds quellstone::BombardmentLineOdds::*odds;
  const char* key;  // in quellstone-sim's JSON
};

constexpr ResultColumnOf kResultColumns[] = {
    {"BPdestrPanel", &quellstone::BombardmentState::BPdestr,
     &quellstone::BombardmentLineOdds::points, "BPdestr"},
    {"FacDestrPanel", &quellstone::BombardmentState::FacDestr,
     &quellstone::BombardmentLineOdds::factories, "FacDestr"},
    {"DestrPanel", &quellstone::BombardmentState::Destr, &quellstone::BombardmentLineOdds::total,
     "Destr"},
};

// The default series from seed 4711, as quellstone-sim bomb --seed 4711 --exact reports it.
const QString kCopiedDefaultSeries = QStringLiteral(
    "Quellstone Simulator: strategic bombardment\n"
    "Runs\t10000\n"
    "Seed\t4711\n"
    "Allow factory destruction\ton\n"
    "Include factory repair cost (4 pt.)\ton\n"
    "\n"
    "Row\tSF\tFac\tIntercepted\tPoints\t±95 %\texact\tFactories\t±95 %\texact\tTotal\t±95 "
    "%\texact\n"
    "1\t1\t1\tno\t0.404\t0.010\t0.4\t0.000\t0.000\t0.0\t0.404\t0.010\t0.4\n"
    "2\t2\t1\tno\t0.505\t0.010\t0.5\t0.000\t0.000\t0.0\t0.505\t0.010\t0.5\n"
    "3\t4\t1\tno\t0.596\t0.010\t0.6\t0.000\t0.000\t0.0\t0.596\t0.010\t0.6\n"
    "4\t7\t1\tno\t0.695\t0.009\t0.7\t0.101\t0.006\t0.1\t1.098\t0.027\t1.1\n"
    "5\t10\t1\tno\t0.804\t0.008\t0.8\t0.199\t0.008\t0.2\t1.600\t0.034\t1.6\n"
    "6\t14\t1\tno\t0.897\t0.006\t0.9\t0.303\t0.009\t0.3\t2.109\t0.038\t2.1\n"
    "7\t19\t1\tno\t1.000\t0.000\t1.0\t0.394\t0.010\t0.4\t2.578\t0.038\t2.6\n"
    "8\t25\t1\tno\t1.000\t0.000\t1.0\t0.492\t0.010\t0.5\t2.969\t0.039\t3.0\n"
    "9\t25\t1\tno\t1.000\t0.000\t1.0\t0.502\t0.010\t0.5\t3.010\t0.039\t3.0\n"
    "10\t0\t1\tno\t0.000\t0.000\t0.0\t0.000\t0.000\t0.0\t0.000\t0.000\t0.0\n"
    "Total\t\t\t\t6.901\t0.021\t6.9\t1.992\t0.021\t2.0\t14.867\t0.090\t14.9\n"
    "\n"
    "quellstone-sim bomb --runs 10000 --sf 1,2,4,7,10,14,19,25,25,0 --fac 1,1,1,1,1,1,1,1,1,1 "
    "--intercepted 0,0,0,0,0,0,0,0,0,0 --factory-destruction on --repair-cost on --seed 4711\n");

// Fewer runs, row 2 intercepted, row 3 with 23 factors and 3 factories, no
// factory destruction.
const QStringList kChangedSetup{"Button2", "InCheckBox2",   "SelRadioGroupItem2",
                                "Button9", "Button9",       "Button9",
                                "Button9", "Button5",       "Button7",
                                "Button7", "FacDesCheckBox"};

// Records Button1's enabled state, and the overall points total beside it,
// each time the state changes.
class EnabledWatcher : public QObject {
 public:
  QStringList changes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
      changes << QStringLiteral("%1 %2").arg(enabled ? "enabled" : "disabled",
                                             caption(Form2, "BPdestrPaneltotal"));
    }
    return false;
  }
};

}  // namespace

class BombardmentWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { m_fixture.initTestCase(); }
  void cleanupTestCase() { m_fixture.cleanupTestCase(); }
  // The window is designed visible: creating it shows it and applies the defaults.
  void init() { m_fixture.init(); }
  void cleanup() { m_fixture.cleanup(); }

  void design() {
    QVERIFY(Form2->Visible());
    QCOMPARE(Form2->caption(), QStringLiteral("Quellstone Strategic Bombardment"));
    QCOMPARE(Form2->findChildren<vcl::TLabel*>().size(), 12);
    QCOMPARE(Form2->findChildren<vcl::TPanel*>().size(), 5 * kTargetRows + 4);
    QCOMPARE(Form2->findChildren<vcl::TCheckBox*>().size(), 2 + kTargetRows);
    QCOMPARE(Form2->findChildren<vcl::TButton*>().size(), 9);
    QCOMPARE(windowtest::controlsOutside(Form2), QStringList{});
    QCOMPARE(caption(Form2, "Label1"), QStringLiteral("Number of test-runs:"));
    QCOMPARE(Form2->FacDesCheckBox->text(), QStringLiteral("Allow factory destruction"));
    QCOMPARE(Form2->InclFacCheckBox->text(), QStringLiteral("Include factory repair cost (4 pt.)"));
  }

  // Each row's controls and its radio button share one line, 24 pixels apart.
  void rowsLineUp_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("boxWidth");
    for (int r = 1; r <= kTargetRows; ++r) {
      QTest::addRow("row %d", r) << r << (r == 4 || r == 7 || r == 8 ? 25 : 33);
    }
  }
  void rowsLineUp() {
    QFETCH(int, row);
    QFETCH(int, boxWidth);
    const int top = 136 + 24 * (row - 1);
    const TargetRowControls& controls = Form2->row(row);
    for (const QWidget* control : {static_cast<const QWidget*>(controls.SFPanel),
                                   static_cast<const QWidget*>(controls.InCheckBox),
                                   static_cast<const QWidget*>(controls.FacPanel),
                                   static_cast<const QWidget*>(controls.BPdestrPanel),
                                   static_cast<const QWidget*>(controls.FacDestrPanel),
                                   static_cast<const QWidget*>(controls.DestrPanel)}) {
      QCOMPARE(control->y(), top);
      QCOMPARE(control->height(), 17);
    }
    QCOMPARE(controls.InCheckBox->width(), boxWidth);
    QCOMPARE(controls.InCheckBox->objectName(), numbered("InCheckBox", row));
    const QRadioButton* item = Form2->SelRadioGroup->item(row - 1);
    QCOMPARE(item->mapTo(Form2, QPoint(0, 0)).y(), top);
  }

  void tabOrder() {
    QStringList expected{"Button1", "Button2", "Button3", "FacDesCheckBox", "InclFacCheckBox"};
    for (int r = 1; r <= kTargetRows; ++r) expected << numbered("InCheckBox", r);
    expected << "SelRadioGroup"
             << "Button4"
             << "Button5"
             << "Button6"
             << "Button7"
             << "Button8"
             << "Button9"
             << "Button1";
    QCOMPARE(windowtest::tabStops(Form2, static_cast<int>(expected.size())), expected);
  }

  void defaults() {
    checkDefaultsShown();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Form2->SelRadioGroup->ItemIndex(), -1);
  }

  void showingSeedsTheGeneratorFromTheClock() {
    QVERIFY(windowtest::showingSeedsTheGeneratorFromTheClock(Form2));
  }

  // A row's factors and factories move within 0..25 and 0..5; at a limit the
  // button does nothing, not even a refresh.
  void adjustButtons_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("factories");  // else the strategic factors
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("<< from 10") << 5 << false << 10 << "Button4" << 5;
    QTest::newRow("<< from 3 stops at 0") << 1 << false << 3 << "Button4" << 0;
    QTest::newRow("<< at 0") << 10 << false << 0 << "Button4" << 0;
    QTest::newRow("< from 1") << 2 << false << 1 << "Button5" << 0;
    QTest::newRow("< at 0") << 10 << false << 0 << "Button5" << 0;
    QTest::newRow("> from 24") << 3 << false << 24 << "Button8" << 25;
    QTest::newRow("> at 25") << 8 << false << 25 << "Button8" << 25;
    QTest::newRow(">> from 19") << 7 << false << 19 << "Button9" << 24;
    QTest::newRow(">> from 22 stops at 25") << 4 << false << 22 << "Button9" << 25;
    QTest::newRow(">> at 25") << 9 << false << 25 << "Button9" << 25;
    QTest::newRow("factories < from 1") << 6 << true << 1 << "Button6" << 0;
    QTest::newRow("factories < at 0") << 6 << true << 0 << "Button6" << 0;
    QTest::newRow("factories > from 4") << 1 << true << 4 << "Button7" << 5;
    QTest::newRow("factories > at 5") << 10 << true << 5 << "Button7" << 5;
  }
  void adjustButtons() {
    QFETCH(int, row);
    QFETCH(bool, factories);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, expected);
    std::int32_t quellstone::BombardmentTarget::*field =
        factories ? &quellstone::BombardmentTarget::Fac : &quellstone::BombardmentTarget::SF;
    bombardmentState.target(row).*field = start;
    ShowBombardment();
    selectRow(row);
    auto untouched = bombardmentState.targets;
    untouched[static_cast<std::size_t>(row - 1)].*field = expected;
    Form2->DestrPanelTotal->setCaption("untouched");

    click(Form2, button);
    QVERIFY(bombardmentState.targets == untouched);
    const QString panel = numbered(factories ? "FacPanel" : "SFPanel", row);
    QCOMPARE(caption(Form2, panel), QString::number(expected));
    QCOMPARE(caption(Form2, "DestrPanelTotal") != "untouched", expected != start);
  }

  void adjustButtonsNeedASelectedRow_data() {
    QTest::addColumn<QString>("button");
    for (const char* button : {"Button4", "Button5", "Button8", "Button9", "Button6", "Button7"}) {
      QTest::newRow(button) << button;
    }
  }
  void adjustButtonsNeedASelectedRow() {
    QFETCH(QString, button);
    const auto targets = bombardmentState.targets;
    Form2->DestrPanelTotal->setCaption("untouched");
    click(Form2, button);
    QVERIFY(bombardmentState.targets == targets);
    QCOMPARE(caption(Form2, "DestrPanelTotal"), "untouched");
  }

  // A new run count clears the last series and shows it cleared, whichever the
  // repair cost option; at the limits the buttons do nothing at all.
  void runCountButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicksToStart");
    QTest::addColumn<bool>("repairCostIncluded");
    QTest::addColumn<QString>("expectedRuns");
    QTest::newRow("down") << "Button2" << 0 << true << "1000";
    QTest::newRow("up, repair cost left out") << "Button3" << 0 << false << "100000";
    QTest::newRow("down at 1") << "Button2" << 4 << true << "1";
    QTest::newRow("up at 10000000") << "Button3" << 3 << true << "10000000";
  }
  void runCountButtons() {
    QFETCH(QString, button);
    QFETCH(int, clicksToStart);
    QFETCH(bool, repairCostIncluded);
    QFETCH(QString, expectedRuns);
    click(Form2, button, clicksToStart);
    const bool atLimit = clicksToStart > 0;
    if (atLimit) {
      bombardmentState.BPdestr[3] = 7;  // a result to keep
    } else {
      click(Form2, "Button1");
    }
    Form2->InclFacCheckBox->setChecked(repairCostIncluded);
    const quellstone::BombardmentState before = bombardmentState;
    const QStringList shownBefore = captions(resultPanels());

    click(Form2, button);
    QCOMPARE(caption(Form2, "RunPanel"), expectedRuns);
    if (atLimit) {
      QCOMPARE(bombardmentState.BPdestr, before.BPdestr);
      QCOMPARE(captions(resultPanels()), shownBefore);
    } else {
      QCOMPARE(captions(resultPanels()), clearedResults(repairCostIncluded));
    }
    QVERIFY(bombardmentState.targets == before.targets);
  }

  void interceptedBoxFlipsItsRowWithoutARefresh_data() {
    QTest::addColumn<int>("row");
    for (int r = 1; r <= kTargetRows; ++r) QTest::addRow("row %d", r) << r;
  }
  void interceptedBoxFlipsItsRowWithoutARefresh() {
    QFETCH(int, row);
    Form2->DestrPanelTotal->setCaption("untouched");
    click(Form2, numbered("InCheckBox", row));
    for (int r = 1; r <= kTargetRows; ++r) {
      QCOMPARE(bombardmentState.target(r).Intercepted, r == row ? 1 : 0);
    }
    QVERIFY(isChecked(Form2, numbered("InCheckBox", row)));
    QCOMPARE(caption(Form2, "DestrPanelTotal"), "untouched");
    click(Form2, numbered("InCheckBox", row));
    QCOMPARE(bombardmentState.target(row).Intercepted, 0);
  }

  // Leaving out the repair cost shows at the next refresh, not before, and a
  // refused adjustment is no refresh.
  void repairCostOptionShowsAtTheNextRefresh() {
    click(Form2, "Button2");
    click(Form2, "Button1");
    const QStringList afterSeries = captions(resultPanels());
    click(Form2, "InclFacCheckBox");
    QCOMPARE(captions(resultPanels()), afterSeries);
    selectRow(10);
    click(Form2, "Button5");  // row 10 has no factors to lose
    QCOMPARE(captions(resultPanels()), afterSeries);

    click(Form2, "Button8");
    const QStringList shown = captions(resultPanels());
    for (int i = 0; i < shown.size(); ++i) {
      const bool total = resultPanels()[i].startsWith("Destr");
      QCOMPARE(shown[i], total ? QStringLiteral("-") : afterSeries[i]);
    }
  }

  // The panels show the means of the engine's plain path from the same seed.
  void series_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::newRow("defaults") << QStringList{};
    QTest::newRow("one run") << QStringList{"Button2", "Button2", "Button2", "Button2"};
    QTest::newRow("no factory destruction") << QStringList{"FacDesCheckBox"};
    QTest::newRow("repair cost left out") << QStringList{"InclFacCheckBox"};
    QTest::newRow("intercepted rows 2, 5 and 8")
        << QStringList{"InCheckBox2", "InCheckBox5", "InCheckBox8"};
    QTest::newRow("more factories in row 9")
        << QStringList{"SelRadioGroupItem8", "Button7", "Button7", "Button7", "Button7"};
  }
  void series() {
    QFETCH(QStringList, setup);
    for (const QString& control : setup) click(Form2, control);
    quellstone::BombardmentState reference = bombardmentState;
    quellstone::LcgRandom random(kSeed);
    quellstone::testing::PlainDice dice(random);
    quellstone::RunBombardment(reference, dice, Form2->FacDesCheckBox->Checked());
    const auto figures =
        quellstone::DeriveBombardmentFigures(reference, Form2->InclFacCheckBox->Checked());

    click(Form2, "Button1");
    QStringList expected;
    for (std::size_t slot = 1; slot <= kTargetRows; ++slot) expected << lineTexts(figures[slot]);
    expected << lineTexts(figures[0]);
    QCOMPARE(captions(resultPanels()), expected);
    QVERIFY(Form2->Button1->isEnabled());
    if (!Form2->FacDesCheckBox->Checked()) {
      for (int r = 1; r <= kTargetRows; ++r)
        QCOMPARE(caption(Form2, numbered("FacDestrPanel", r)), "0.0");
    }
    if (reference.Runs == 1) {
      for (const QString& shown : expected) QVERIFY(shown.endsWith(".0") || shown == "-");
    }
  }

  // "Run Test" is disabled from before the first roll until after the refresh,
  // and keeps the keyboard focus, so that a second key press runs again.
  void runTestIsDisabledWhileASeriesRuns() {
    EnabledWatcher watcher;
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->Button1->setFocus();
    Form2->Button1->installEventFilter(&watcher);
    QTest::keyClick(Form2->Button1, Qt::Key_Space);
    Form2->Button1->removeEventFilter(&watcher);
    const QString total = caption(Form2, "BPdestrPaneltotal");
    QVERIFY(total != "0.0");
    QCOMPARE(watcher.changes, (QStringList{"disabled 0.0", "enabled " + total}));
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);
  }

  // However the user left the window, showing it again applies the defaults:
  // every intercepted box unchecked and every flag 0. The selection stays.
  void showingAgainRestoresTheDefaults() {
    for (const char* box :
         {"InCheckBox2", "InCheckBox5", "InCheckBox7", "FacDesCheckBox", "InclFacCheckBox"}) {
      click(Form2, box);
    }
    selectRow(3);
    click(Form2, "Button9");
    click(Form2, "Button6");
    click(Form2, "Button3");
    click(Form2, "Button1");
    Form2->setVisible(false);
    Form2->setVisible(true);

    checkDefaultsShown();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Form2->SelRadioGroup->ItemIndex(), 2);
    click(Form2, "InCheckBox7");
    QCOMPARE(bombardmentState.target(7).Intercepted, 1);
  }

  // After a seeded series each result panel tells its sampled mean per run
  // with the 95 % margin 1.96 s / sqrt(n), s the exact standard deviation of
  // one run, beside the engine's exact mean; a screen reader reads the same.
  void resultTooltips_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("slot");  // 0 for the totals line
    QTest::addColumn<int>("column");
    for (int slot = 0; slot <= kTargetRows; ++slot) {
      for (int column = 0; column < 3; ++column) {
        QTest::addRow("defaults, %s %d", kResultColumns[column].prefix, slot)
            << QStringList{} << slot << column;
        QTest::addRow("changed, %s %d", kResultColumns[column].prefix, slot)
            << kChangedSetup << slot << column;
      }
    }
  }
  void resultTooltips() {
    QFETCH(QStringList, setup);
    QFETCH(int, slot);
    QFETCH(int, column);
    for (const QString& control : setup) click(Form2, control);
    click(Form2, "Button1");

    const ResultColumnOf& of = kResultColumns[column];
    const QString panel =
        slot == 0 ? resultPanels()[3 * kTargetRows + column] : numbered(of.prefix, slot);
    const std::int32_t runs = bombardmentState.Runs;
    const auto exact = quellstone::exactBombardmentOdds(bombardmentState.targets,
                                                        Form2->FacDesCheckBox->Checked());
    const quellstone::FigureOdds& odds = exact[static_cast<std::size_t>(slot)].*of.odds;
    const double mean =
        static_cast<double>((bombardmentState.*of.sums)[static_cast<std::size_t>(slot)]) / runs;
    const QString expected = QString::asprintf(
        "Sampled %.3f ± %.3f per run, exact %.1f", mean,
        1.96 * std::sqrt(static_cast<double>(odds.varianceHundredths) / 100.0 / runs),
        static_cast<double>(odds.meanTenths) / 10);
    QCOMPARE(toolTip(Form2, panel), expected);
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(Form2->findChild<QWidget*>(panel));
    QCOMPARE(reader->text(QAccessible::Description), expected);
    QCOMPARE(reader->text(QAccessible::Name), caption(Form2, panel));
  }

  void noTooltipsBeforeTheFirstSeries() {
    QCOMPARE(toolTips(), QStringList(resultPanels().size(), QString()));
    QVERIFY(!Form2->CopyResultsAction->isEnabled());
  }

  // The tooltips describe the series on display while its rows change; a new
  // run count clears them with the results; a total column showing "-" says why.
  void tooltipsAfterASeries() {
    click(Form2, "Button1");
    const QStringList afterSeries = toolTips();
    QVERIFY(!afterSeries.contains(QString()));
    selectRow(3);
    click(Form2, "Button8");
    click(Form2, "InCheckBox5");
    QCOMPARE(toolTips(), afterSeries);

    click(Form2, "InclFacCheckBox");
    click(Form2, "Button8");
    QCOMPARE(caption(Form2, "DestrPanelTotal"), "-");
    for (int i = 0; i < afterSeries.size(); ++i) {
      const bool total = resultPanels()[i].startsWith("Destr");
      QCOMPARE(toolTips()[i],
               total ? "No total: the factory repair cost is not included" : afterSeries[i]);
    }

    click(Form2, "Button3");
    QCOMPARE(toolTips(), QStringList(resultPanels().size(), QString()));
    QVERIFY(!Form2->CopyResultsAction->isEnabled());
  }

  void copyTheDefaultSeries() {
    vcl::RandomGenerator().setSeed(4711);
    click(Form2, "Button1");
    QCOMPARE(copyWithKeys(Form2), kCopiedDefaultSeries);
  }

  // The command in the copy plays the series on display again, with the same
  // sums, even when the rows have changed since.
  void copiedCommandPlaysTheSeriesAgain_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("afterwards");
    QTest::newRow("defaults") << QStringList{} << QStringList{};
    QTest::newRow("changed rows, no factory destruction") << kChangedSetup << QStringList{};
    QTest::newRow("rows changed afterwards")
        << QStringList{"InCheckBox7"}
        << QStringList{"SelRadioGroupItem0", "Button9", "Button7", "InCheckBox1", "FacDesCheckBox"};
    QTest::newRow("repair cost left out")
        << QStringList{"InclFacCheckBox"} << QStringList{"SelRadioGroupItem0", "Button9"};
  }
  void copiedCommandPlaysTheSeriesAgain() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, afterwards);
    for (const QString& control : setup) click(Form2, control);
    click(Form2, "Button1");
    for (const QString& control : afterwards) click(Form2, control);
    const quellstone::BombardmentState shown = bombardmentState;

    const QString copied = copyWithKeys(Form2);
    QVERIFY(copied.contains(QStringLiteral("\nSeed\t%1\n").arg(kSeed)));
    QVERIFY2(windowtest::shellReadsAsWords(windowtest::copiedCommand(copied)), qPrintable(copied));
    std::string error;
    const nlohmann::json replayed = windowtest::replayAsJson(copied, error);
    QVERIFY2(!replayed.is_null(), error.c_str());
    const bool totals = Form2->InclFacCheckBox->Checked();
    for (int slot = 0; slot <= kTargetRows; ++slot) {
      const nlohmann::json& line =
          slot == 0 ? replayed["total"] : replayed["rows"][static_cast<std::size_t>(slot - 1)];
      for (const ResultColumnOf& of : kResultColumns) {
        const nlohmann::json& sum = line[of.key];
        if (!totals && of.sums == &quellstone::BombardmentState::Destr) {
          QVERIFY(sum.is_null());
          continue;
        }
        QCOMPARE(sum.get<std::int32_t>(), (shown.*of.sums)[static_cast<std::size_t>(slot)]);
      }
    }
  }

  // Ctrl+C before any series, or after the results were cleared, leaves the
  // clipboard alone; the context menu offers the same action.
  void nothingToCopyWithoutASeries() {
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QCOMPARE(copyWithKeys(Form2), QStringLiteral("untouched"));
    click(Form2, "Button1");
    click(Form2, "Button2");
    QCOMPARE(copyWithKeys(Form2), QStringLiteral("untouched"));
    QCOMPARE(Form2->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(Form2->actions().contains(Form2->CopyResultsAction));
    QCOMPARE(Form2->CopyResultsAction->text(), QStringLiteral("Copy results"));
  }

  void closingEndsTheProgram() {
    QCOMPARE(m_fixture.halts(), 0);
    Form2->close();
    QCOMPARE(m_fixture.halts(), 1);
  }

 private:
  // The panels, option boxes and intercepted boxes as the defaults leave them.
  void checkDefaultsShown() {
    for (const auto& [panel, shown] : defaultCaptions()) QCOMPARE(caption(Form2, panel), shown);
    QVERIFY(Form2->FacDesCheckBox->Checked());
    QVERIFY(Form2->InclFacCheckBox->Checked());
    for (int r = 1; r <= kTargetRows; ++r) {
      QVERIFY(!Form2->row(r).InCheckBox->Checked());
      QCOMPARE(bombardmentState.target(r).Intercepted, 0);
    }
  }

  windowtest::WindowFixture<TForm2, quellstone::BombardmentState> m_fixture{Form2, bombardmentState,
                                                                            kSeed};
};

QTEST_MAIN(BombardmentWindowTest)
#include "bombardment_window_test.moc"
