// Drives the air combat window by its controls' names: its design and
// defaults, every handler and its limits, a series, a second showing, closing.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cmath>
#include <utility>

#include "Quellstone_test.h"
#include "air_combat_odds.h"
#include "replay.h"
#include "window_driver.h"

using windowtest::caption;
using windowtest::click;
using windowtest::copyWithKeys;
using windowtest::isChecked;
using windowtest::toolTip;

namespace {

constexpr std::uint32_t kSeed = 20240601;

const QStringList kFlagBoxes{"BounceCheckBox", "CheckBox1", "ActBomberCheckBox",
                             "CheckBox3",      "CheckBox4", "CheckBox5"};

// Every control that can follow a series, with whether it clears the series
// on display: only the run count buttons do.
void addControlsThatMayClear() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("clears");
  for (const char* control : {"Button1", "Button3", "Button2", "Button6"}) {
    QTest::newRow(control) << control << false;
  }
  for (const QString& box : kFlagBoxes) QTest::newRow(qPrintable(box)) << box << false;
  QTest::newRow("Button4") << "Button4" << true;
  QTest::newRow("Button5") << "Button5" << true;
}

// The tally and checksum panels, active side first.
const QStringList kTallyPanels{"AX2Panel", "AX1Panel", "AAPanel", "ACPanel",     "DX2Panel",
                               "DX1Panel", "DAPanel",  "DCPanel", "ACheckPanel", "DCheckPanel"};

const std::array<std::pair<const char*, const char*>, 9> kSettingDefaults{{
    {"CombatValuePanel", "-1"},
    {"BouncePanel", "on"},
    {"NightPanel", "off"},
    {"HexPanel", "inactive side"},
    {"ActBomberPanel", "bomber"},
    {"InactBomberPanel", "fighter"},
    {"ActNFPanel", "normal"},
    {"InactNFPanel", "normal"},
    {"RunsPanel", "10000"},
}};

QStringList captions(const QStringList& panels) {
  QStringList texts;
  for (const QString& panel : panels) texts << caption(Form1, panel);
  return texts;
}

QString tally(std::int32_t count, std::int32_t runs) {
  return QString::fromStdString(quellstone::TallyText(count, runs));
}

QStringList toolTips() {
  QStringList tips;
  for (const QString& panel : kTallyPanels) tips << toolTip(Form1, panel);
  return tips;
}

// The default series from seed 4711, as quellstone-sim air --seed 4711 --exact reports it.
const QString kCopiedDefaultSeries = QStringLiteral(
    "Quellstone Simulator: air combat\n"
    "Runs\t10000\n"
    "Seed\t4711\n"
    "Combat value (active - inactive)\t-1\n"
    "Bounce combat allowed\ton\n"
    "Night mission\toff\n"
    "Target hex controlled by\tinactive\n"
    "Aircraft - active side\tbomber\n"
    "Aircraft - inactive side\tfighter\n"
    "Active nightfighter\toff\n"
    "Inactive nightfighter\toff\n"
    "\n"
    "Result\tActive side\t%\t±95 %\texact %\tInactive side\t%\t±95 %\texact %\n"
    "Destroyed - pilot killed\t1636\t16.36\t0.73\t16.65\t308\t3.08\t0.34\t3.26\n"
    "Destroyed - pilot survives\t1670\t16.70\t0.73\t16.30\t1814\t18.14\t0.76\t18.24\n"
    "Aborted\t2762\t27.62\t0.88\t28.37\t3168\t31.68\t0.91\t31.33\n"
    "Cleared through\t3932\t39.32\t0.96\t38.68\t4710\t47.10\t0.98\t47.17\n"
    "Checksum\t10000\t100.00\t\t\t10000\t100.00\t\t\n"
    "\n"
    "quellstone-sim air --cv -1 --runs 10000 --bounce on --night off --hex inactive --active "
    "bomber --inactive fighter --active-nf off --inactive-nf off --seed 4711\n");

}  // namespace

class AirCombatWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { m_fixture.initTestCase(); }
  void cleanupTestCase() { m_fixture.cleanupTestCase(); }
  // Every test starts from the program's start: state zero, window created,
  // then shown as the start window shows it, with the generator seeded.
  void init() { m_fixture.init(); }
  void cleanup() { m_fixture.cleanup(); }

  void designBeforeTheWindowIsShown() {
    vcl::Application->DestroyForms();
    airCombatState = {};
    vcl::Application->CreateForm(Form1);
    QVERIFY(!Form1->Visible());
    QCOMPARE(Form1->caption(), QStringLiteral("Quellstone - Air combat simulator"));
    QVERIFY(!Form1->RunButton->isEnabled());
    for (const QString& box : kFlagBoxes) QVERIFY2(!isChecked(Form1, box), qPrintable(box));
    QCOMPARE(Form1->findChildren<vcl::TLabel*>().size(), 18);
    QCOMPARE(Form1->findChildren<vcl::TPanel*>().size(), 20);
    QCOMPARE(Form1->findChildren<vcl::TButton*>().size(), 7);
    QCOMPARE(Form1->findChildren<vcl::TCheckBox*>().size(), 6);
    QCOMPARE(windowtest::controlsOutside(Form1), QStringList{});
    QCOMPARE(caption(Form1, "Label5"), QStringLiteral("Active side's aircraft::"));
    QCOMPARE(caption(Form1, "Label1"), QStringLiteral("Number of test-runs"));
  }

  void tabOrder() {
    const QStringList expected{"RunButton", "CheckBox1", "BounceCheckBox", "Button1",
                               "Button3",   "Button4",   "Button5",        "ActBomberCheckBox",
                               "CheckBox3", "CheckBox4", "CheckBox5",      "Button2",
                               "Button6"};
    // Round the window and back to the first.
    QCOMPARE(windowtest::tabStops(Form1, static_cast<int>(expected.size()) + 1),
             expected + QStringList{"RunButton"});
  }

  void defaults_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("expected");
    for (const auto& [panel, text] : kSettingDefaults) QTest::newRow(panel) << panel << text;
    for (const QString& panel : kTallyPanels)
      QTest::newRow(qPrintable(panel)) << panel << "0 - 0 %";
  }
  void defaults() {
    QFETCH(QString, panel);
    QFETCH(QString, expected);
    QCOMPARE(caption(Form1, panel), expected);
  }

  void defaultControlStates() {
    QVERIFY(Form1->RunButton->isEnabled());
    for (const QString& box : kFlagBoxes) {
      const bool expected = box == "BounceCheckBox" || box == "ActBomberCheckBox";
      QVERIFY2(isChecked(Form1, box) == expected, qPrintable(box));
    }
    QVERIFY(Form1->PercPanel->isHidden());
    QCOMPARE(Form1->PercPanel->caption(), QString());
    QCOMPARE(airCombatState.settings, quellstone::kAirCombatDefaults);
  }

  void showingSeedsTheGeneratorFromTheClock() {
    QVERIFY(windowtest::showingSeedsTheGeneratorFromTheClock(Form1));
  }

  void settingControls_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    const QStringList toSeaArea{"Button2", "Button2"};
    QTest::newRow("combat value down") << none << "Button1" << 1 << "CombatValuePanel"
                                       << "-2";
    QTest::newRow("combat value stops at -9") << none << "Button1" << 12 << "CombatValuePanel"
                                              << "-9";
    QTest::newRow("combat value up") << none << "Button3" << 1 << "CombatValuePanel"
                                     << "0";
    QTest::newRow("combat value stops at +8") << none << "Button3" << 12 << "CombatValuePanel"
                                              << "8";
    QTest::newRow("hex down") << none << "Button2" << 1 << "HexPanel"
                              << "active side";
    QTest::newRow("hex stops at sea area") << none << "Button2" << 4 << "HexPanel"
                                           << "sea area";
    QTest::newRow("hex up from sea area") << toSeaArea << "Button6" << 1 << "HexPanel"
                                          << "active side";
    QTest::newRow("hex stops at inactive side") << none << "Button6" << 3 << "HexPanel"
                                                << "inactive side";
    QTest::newRow("runs down") << none << "Button4" << 1 << "RunsPanel"
                               << "1000";
    QTest::newRow("runs stop at 1") << none << "Button4" << 6 << "RunsPanel"
                                    << "1";
    QTest::newRow("runs up") << none << "Button5" << 1 << "RunsPanel"
                             << "100000";
    QTest::newRow("runs stop at 10000000") << none << "Button5" << 5 << "RunsPanel"
                                           << "10000000";
    QTest::newRow("bounce off") << none << "BounceCheckBox" << 1 << "BouncePanel"
                                << "off";
    QTest::newRow("bounce on again") << none << "BounceCheckBox" << 2 << "BouncePanel"
                                     << "on";
    QTest::newRow("night mission") << none << "CheckBox1" << 1 << "NightPanel"
                                   << "on";
    QTest::newRow("active fighter") << none << "ActBomberCheckBox" << 1 << "ActBomberPanel"
                                    << "fighter";
    QTest::newRow("inactive bomber") << none << "CheckBox3" << 1 << "InactBomberPanel"
                                     << "bomber";
    QTest::newRow("active nightfighter") << none << "CheckBox4" << 1 << "ActNFPanel"
                                         << "nightfighter";
    QTest::newRow("inactive nightfighter") << none << "CheckBox5" << 1 << "InactNFPanel"
                                           << "nightfighter";
  }
  void settingControls() {
    QFETCH(QStringList, setup);
    QFETCH(QString, control);
    QFETCH(int, clicks);
    QFETCH(QString, panel);
    QFETCH(QString, expected);
    for (const QString& first : setup) click(Form1, first);
    click(Form1, control, clicks);
    QCOMPARE(caption(Form1, panel), expected);
  }

  // At a limit the combat value is clamped and shown again; the hex control and
  // the run count do nothing at all, not even a refresh. None touches the tallies.
  void limits_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("clicksToLimit");
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("combat value at -9") << "Button1" << 8 << true;
    QTest::newRow("combat value at +8") << "Button3" << 9 << true;
    QTest::newRow("hex control at sea area") << "Button2" << 2 << false;
    QTest::newRow("hex control at inactive side") << "Button6" << 0 << false;
    QTest::newRow("run count at 1") << "Button4" << 4 << false;
    QTest::newRow("run count at 10000000") << "Button5" << 3 << false;
  }
  void limits() {
    QFETCH(QString, control);
    QFETCH(int, clicksToLimit);
    QFETCH(bool, refreshes);
    click(Form1, control, clicksToLimit);
    airCombatState.tallies = {
        .AX2 = 1, .AX1 = 0, .AA = 0, .AC = 0, .DX2 = 0, .DX1 = 0, .DA = 1, .DC = 0};
    const quellstone::AirCombatState before = airCombatState;
    Form1->AX2Panel->setCaption("untouched");

    click(Form1, control);
    QCOMPARE(airCombatState.settings, before.settings);
    QCOMPARE(airCombatState.tallies, before.tallies);
    QCOMPARE(caption(Form1, "AX2Panel") != "untouched", refreshes);
  }

  // Only the run count buttons clear the last series; every other control leaves it on display.
  void controlsAfterASeries_data() { addControlsThatMayClear(); }
  void controlsAfterASeries() {
    QFETCH(QString, control);
    QFETCH(bool, clears);
    click(Form1, "Button4", 2);  // 100 runs
    click(Form1, "RunButton");
    const QStringList afterSeries = captions(kTallyPanels);
    QVERIFY(airCombatState.tallies != quellstone::AirCombatTallies{});

    click(Form1, control);
    if (clears) {
      QCOMPARE(airCombatState.tallies, quellstone::AirCombatTallies{});
      for (const QString& panel : kTallyPanels) QCOMPARE(caption(Form1, panel), "0 - 0 %");
    } else {
      QCOMPARE(captions(kTallyPanels), afterSeries);
    }
  }

  // The panels show what the engine's plain path gives from the same seed.
  void series_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::newRow("defaults") << QStringList{};
    QTest::newRow("one run") << QStringList{"Button4", "Button4", "Button4", "Button4"};
    QTest::newRow("two fighters at night over the sea")
        << QStringList{"ActBomberCheckBox", "CheckBox1", "CheckBox5", "Button2", "Button2"};
    QTest::newRow("bomber against a fighter, +8, no bounce")
        << QStringList{"BounceCheckBox", "Button3", "Button3", "Button3", "Button3", "Button3",
                       "Button3",        "Button3", "Button3", "Button3", "Button2"};
    QTest::newRow("both bombers") << QStringList{"CheckBox3"};
  }
  void series() {
    QFETCH(QStringList, setup);
    for (const QString& control : setup) click(Form1, control);
    quellstone::AirCombatState reference;
    reference.settings = airCombatState.settings;
    quellstone::LcgRandom random(kSeed);
    quellstone::testing::PlainDice dice(random);
    quellstone::RunTestSeries(reference, dice);

    click(Form1, "RunButton");
    const quellstone::AirCombatTallies& t = reference.tallies;
    const std::int32_t runs = reference.settings.runs;
    const QStringList expected{tally(t.AX2, runs), tally(t.AX1, runs), tally(t.AA, runs),
                               tally(t.AC, runs),  tally(t.DX2, runs), tally(t.DX1, runs),
                               tally(t.DA, runs),  tally(t.DC, runs),  tally(runs, runs),
                               tally(runs, runs)};
    QCOMPARE(captions(kTallyPanels), expected);
    QCOMPARE(caption(Form1, "ACheckPanel"), QString::number(runs) + " - 100 %");
    QVERIFY(Form1->RunButton->isEnabled());
  }

  void bothBombersClearThroughWithoutDice() {
    click(Form1, "CheckBox3");
    click(Form1, "RunButton");
    const QStringList expected{"0 - 0 %",       "0 - 0 %",      "0 - 0 %", "10000 - 100 %",
                               "0 - 0 %",       "0 - 0 %",      "0 - 0 %", "10000 - 100 %",
                               "10000 - 100 %", "10000 - 100 %"};
    QCOMPARE(captions(kTallyPanels), expected);
    QCOMPARE(vcl::RandomGenerator().seed(), kSeed);
  }

  // However the user left the window, showing it again applies the defaults
  // with every box agreeing with its flag.
  void showingAgainRestoresTheDefaults() {
    for (const QString& box : kFlagBoxes) click(Form1, box);
    click(Form1, "Button3");
    click(Form1, "Button2");
    click(Form1, "Button4");
    click(Form1, "RunButton");
    Form1->setVisible(false);
    Form1->setVisible(true);

    for (const auto& [panel, text] : kSettingDefaults) QCOMPARE(caption(Form1, panel), text);
    for (const QString& panel : kTallyPanels) QCOMPARE(caption(Form1, panel), "0 - 0 %");
    QCOMPARE(airCombatState.settings, quellstone::kAirCombatDefaults);
    QVERIFY(isChecked(Form1, "BounceCheckBox"));
    QVERIFY(isChecked(Form1, "ActBomberCheckBox"));
    for (const char* box : {"CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5"}) {
      QVERIFY2(!isChecked(Form1, box), box);
    }
    click(Form1, "CheckBox1");
    QCOMPARE(caption(Form1, "NightPanel"), "on");
  }

  // After a seeded series each tally panel tells its sampled share with the
  // 95 % margin 1.96 sqrt(p (1 - p) / n) beside the engine's exact chance, and
  // a screen reader reads the same as the panel's description.
  void resultTooltips_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("counter");
    const QStringList nightOverTheSea{"ActBomberCheckBox", "CheckBox1", "CheckBox5", "Button2",
                                      "Button2"};
    for (std::size_t i = 0; i < quellstone::kTallyNames.size(); ++i) {
      const QString panel = QString::fromLatin1(quellstone::kTallyNames[i]) + "Panel";
      const int counter = static_cast<int>(i);
      QTest::newRow(qPrintable("defaults " + panel)) << QStringList{} << panel << counter;
      QTest::newRow(qPrintable("night over the sea " + panel))
          << nightOverTheSea << panel << counter;
    }
  }
  void resultTooltips() {
    QFETCH(QStringList, setup);
    QFETCH(QString, panel);
    QFETCH(int, counter);
    for (const QString& control : setup) click(Form1, control);
    click(Form1, "RunButton");

    const auto index = static_cast<quellstone::TallyIndex>(counter);
    const quellstone::AirCombatSettings& settings = airCombatState.settings;
    const std::int32_t count = quellstone::tally(airCombatState.tallies, index);
    const double share = static_cast<double>(count) / settings.runs;
    const double margin = 1.96 * std::sqrt(share * (1 - share) / settings.runs);
    const double exact = quellstone::exactAirCombatOdds(settings).probability(index);
    const QString expected = QString::asprintf("Sampled %.2f %% ± %.2f %%, exact %.2f %%",
                                               100 * share, 100 * margin, 100 * exact);
    QCOMPARE(toolTip(Form1, panel), expected);
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(Form1->findChild<QWidget*>(panel));
    QCOMPARE(reader->text(QAccessible::Description), expected);
    QCOMPARE(reader->text(QAccessible::Name), caption(Form1, panel));
  }

  void checksumTooltips() {
    click(Form1, "Button4");
    click(Form1, "RunButton");
    const QString expected =
        QStringLiteral("The four counts of the column add up to the 1000 runs");
    QCOMPARE(toolTip(Form1, "ACheckPanel"), expected);
    QCOMPARE(toolTip(Form1, "DCheckPanel"), expected);
  }

  void noTooltipsBeforeTheFirstSeries() {
    QCOMPARE(toolTips(), QStringList(kTallyPanels.size(), QString()));
    QVERIFY(!Form1->CopyResultsAction->isEnabled());
  }

  // A tooltip describes the series on display: a changed setting leaves it
  // as it was, a new run count clears it with the tallies.
  void tooltipsAfterASeries_data() { addControlsThatMayClear(); }
  void tooltipsAfterASeries() {
    QFETCH(QString, control);
    QFETCH(bool, clears);
    click(Form1, "RunButton");
    const QStringList afterSeries = toolTips();
    QVERIFY(!afterSeries.contains(QString()));

    click(Form1, control);
    QCOMPARE(toolTips(), clears ? QStringList(kTallyPanels.size(), QString()) : afterSeries);
    QCOMPARE(Form1->CopyResultsAction->isEnabled(), !clears);
  }

  void copyTheDefaultSeries() {
    vcl::RandomGenerator().setSeed(4711);
    click(Form1, "RunButton");
    QCOMPARE(copyWithKeys(Form1), kCopiedDefaultSeries);
  }

  // The command in the copy plays the series on display again, with the same
  // counts, even when the settings have changed since.
  void copiedCommandPlaysTheSeriesAgain_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("afterwards");
    QTest::newRow("defaults") << QStringList{} << QStringList{};
    QTest::newRow("two fighters at night over the sea, 100 runs")
        << QStringList{"ActBomberCheckBox", "CheckBox1", "CheckBox5", "Button2",
                       "Button2",           "Button4",   "Button4"}
        << QStringList{};
    QTest::newRow("combat value -9, settings changed afterwards")
        << QStringList{"Button1", "Button1", "Button1", "Button1",  "Button1",
                       "Button1", "Button1", "Button1", "CheckBox4"}
        << QStringList{"Button3", "BounceCheckBox", "Button6"};
    QTest::newRow("both bombers") << QStringList{"CheckBox3"} << QStringList{"CheckBox3"};
  }
  void copiedCommandPlaysTheSeriesAgain() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, afterwards);
    for (const QString& control : setup) click(Form1, control);
    click(Form1, "RunButton");
    const quellstone::AirCombatTallies shown = airCombatState.tallies;
    for (const QString& control : afterwards) click(Form1, control);

    const QString copied = copyWithKeys(Form1);
    QVERIFY(copied.contains(QStringLiteral("\nSeed\t%1\n").arg(kSeed)));
    QVERIFY2(windowtest::shellReadsAsWords(windowtest::copiedCommand(copied)), qPrintable(copied));
    std::string error;
    const nlohmann::json replayed = windowtest::replayAsJson(copied, error);
    QVERIFY2(!replayed.is_null(), error.c_str());
    for (std::size_t i = 0; i < quellstone::kTallyNames.size(); ++i) {
      const std::string name(quellstone::kTallyNames[i]);
      QCOMPARE(replayed["tallies"][name].get<std::int32_t>(),
               quellstone::tally(shown, static_cast<quellstone::TallyIndex>(i)));
    }
  }

  // Ctrl+C before any series, or after the tallies were cleared, leaves the
  // clipboard alone; the context menu offers the same action.
  void nothingToCopyWithoutASeries() {
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QCOMPARE(copyWithKeys(Form1), QStringLiteral("untouched"));
    click(Form1, "RunButton");
    click(Form1, "Button5");
    QCOMPARE(copyWithKeys(Form1), QStringLiteral("untouched"));
    QCOMPARE(Form1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(Form1->actions().contains(Form1->CopyResultsAction));
    QCOMPARE(Form1->CopyResultsAction->text(), QStringLiteral("Copy results"));
  }

  void closingEndsTheProgram() {
    QCOMPARE(m_fixture.halts(), 0);
    Form1->close();
    QCOMPARE(m_fixture.halts(), 1);
  }

 private:
  windowtest::WindowFixture<TForm1, quellstone::AirCombatState> m_fixture{Form1, airCombatState,
                                                                          kSeed};
};

QTEST_MAIN(AirCombatWindowTest)
#include "air_combat_window_test.moc"
