// What the three windows offer screen readers, the keyboard and the mouse
// beyond their looks: a name for every button, Return and Enter on a focused
// button, and clicks over the whole box of a caption-less check box or of a
// row selector's strip.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"
#include "qt_driver.h"

using qtwindowtest::widgetNamed;
using qtwindowtest::widgetOf;

namespace {

constexpr std::uint32_t kSeed = 4711;

// Shows the named window alone, as the program would, and makes it active.
vcl::TForm* showWindow(const QString& name) {
  vcl::TForm* form = name == "Form1"   ? static_cast<vcl::TForm*>(Form1)
                     : name == "Form2" ? static_cast<vcl::TForm*>(Form2)
                                       : Form3;
  Form3->setVisible(true);  // hides both simulator windows
  if (form != Form3) {
    Form3->setVisible(false);
    form->setVisible(true);
  }
  return qtwindowtest::activate(*form) ? form : nullptr;
}

QString accessibleName(QWidget* control) {
  return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

QString caption(const vcl::TForm* form, const QString& name) {
  const auto* control = dynamic_cast<const vcl::TControl*>(form->FindComponent(name.toStdString()));
  return control != nullptr ? QString::fromStdString(control->Caption()) : QString();
}

}  // namespace

class WindowInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    vcl::Application->Initialize();
    vcl::setHaltHandler([this] { ++m_halts; });
  }
  void cleanupTestCase() { vcl::setHaltHandler({}); }

  // The windows as start-up creates them.
  void init() {
    m_halts = 0;
    vcl::Application->CreateForm(Form3);
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
  }
  void cleanup() {
    vcl::Application->DestroyForms();
    airCombatState = {};
    bombardmentState = {};
  }

  // A screen reader can tell every button, check box and radio button from
  // the others in its window; a panel is read as the text it shows.
  void accessibleNames_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"Form1", "Form2", "Form3"}) QTest::newRow(window) << window;
  }
  void accessibleNames() {
    QFETCH(QString, window);
    vcl::TForm* form = showWindow(window);
    QVERIFY(form != nullptr);
    QSet<QString> names;
    for (QAbstractButton* button : widgetOf(*form)->findChildren<QAbstractButton*>()) {
      const QString name = accessibleName(button);
      QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
      QVERIFY2(!names.contains(name), qPrintable(button->objectName() + ": " + name));
      names.insert(name);
    }
    for (const auto& component : form->Components()) {
      if (const auto* panel = dynamic_cast<const vcl::TPanel*>(component.get())) {
        QCOMPARE(accessibleName(widgetOf(*panel)), QString::fromStdString(panel->Caption()));
      }
    }
  }

  // Return, Enter and Space each press a focused button once; none of them
  // makes it the window's default button.
  void keysPressAFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("watched");  // a panel the press changes; none for Exit
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto& [keyName, key] : keys) {
      QTest::addRow("air Run test %s", keyName) << "Form1"
                                                << "RunButton" << int(key) << "ACheckPanel";
      QTest::addRow("air combat value > %s", keyName)
          << "Form1"
          << "Button3" << int(key) << "CombatValuePanel";
      QTest::addRow("bombardment Run Test %s", keyName)
          << "Form2"
          << "Button1" << int(key) << "BPdestrPaneltotal";
      QTest::addRow("bombardment runs > %s", keyName) << "Form2"
                                                      << "Button3" << int(key) << "RunPanel";
      QTest::addRow("start Exit %s", keyName) << "Form3"
                                              << "Button3" << int(key) << "";
    }
  }
  void keysPressAFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, watched);
    vcl::TForm* form = showWindow(window);
    QVERIFY(form != nullptr);
    vcl::RandomGenerator().setSeed(kSeed);
    auto* target = qobject_cast<QPushButton*>(widgetNamed(form, qPrintable(button)));
    QVERIFY(target != nullptr);
    target->setFocus(Qt::TabFocusReason);
    const QString before = caption(form, watched);

    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);

    if (watched.isEmpty()) {
      QCOMPARE(m_halts, 1);
    } else {
      QVERIFY2(caption(form, watched) != before, qPrintable(before));
      QCOMPARE(m_halts, 0);
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!target->isDefault());
    QVERIFY(!target->autoDefault());
  }

  // With no default button, Return on a check box or a row selector item
  // presses nothing.
  void returnElsewherePressesNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("watched");
    QTest::newRow("air check box") << "Form1"
                                   << "CheckBox1"
                                   << "ACheckPanel";
    QTest::newRow("bombardment check box") << "Form2"
                                           << "InCheckBox3"
                                           << "BPdestrPaneltotal";
    QTest::newRow("row selector") << "Form2"
                                  << "SelRadioGroupItem0"
                                  << "BPdestrPaneltotal";
  }
  void returnElsewherePressesNothing() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, watched);
    vcl::TForm* form = showWindow(window);
    QVERIFY(form != nullptr);
    auto* target = qobject_cast<QAbstractButton*>(widgetNamed(form, qPrintable(control)));
    QVERIFY(target != nullptr);
    target->setFocus(Qt::TabFocusReason);
    const bool checked = target->isChecked();
    const QString before = caption(form, watched);

    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(caption(form, watched), before);
    QCOMPARE(target->isChecked(), checked);
  }

  // A click at the far edge of the box the layout gives a caption-less check
  // box, or anywhere on a row selector item's strip, counts as a click on it.
  void clicksOverTheWholeBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");  // a box: checked afterwards; the selector: its ItemIndex
    QTest::newRow("air bounce box, bottom right") << "Form1"
                                                  << "BounceCheckBox" << QPoint(24, 16) << 0;
    QTest::newRow("air night box, top right") << "Form1"
                                              << "CheckBox1" << QPoint(24, 0) << 1;
    QTest::newRow("air inactive nightfighter box, right") << "Form1"
                                                          << "CheckBox5" << QPoint(24, 8) << 1;
    QTest::newRow("row 1 box 33 wide, bottom right") << "Form2"
                                                     << "InCheckBox1" << QPoint(32, 16) << 1;
    QTest::newRow("row 4 box 25 wide, top right") << "Form2"
                                                  << "InCheckBox4" << QPoint(24, 0) << 1;
    QTest::newRow("selector row 1, top right of its strip")
        << "Form2"
        << "SelRadioGroup" << QPoint(32, 13) << 0;
    QTest::newRow("selector row 5, right of its button")
        << "Form2"
        << "SelRadioGroupItem4" << QPoint(22, 8) << 4;
    QTest::newRow("selector row 10, bottom left of its strip")
        << "Form2"
        << "SelRadioGroup" << QPoint(0, 252) << 9;
    QTest::newRow("selector above the first strip") << "Form2"
                                                    << "SelRadioGroup" << QPoint(16, 12) << -1;
  }
  void clicksOverTheWholeBox() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    vcl::TForm* form = showWindow(window);
    QVERIFY(form != nullptr);
    QWidget* target = widgetNamed(form, qPrintable(control));
    QVERIFY(target != nullptr);

    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    if (auto* box = qobject_cast<QCheckBox*>(target)) {
      QCOMPARE(int(box->isChecked()), expected);
    } else {
      QCOMPARE(Form2->SelRadioGroup->ItemIndex(), expected);
    }
  }

  // Pressed on one row's strip and released on another's, a click selects neither.
  void selectorClickNeedsPressAndReleaseOnOneStrip() {
    QVERIFY(showWindow("Form2") != nullptr);
    QWidget* group = widgetOf(*Form2->SelRadioGroup);
    QTest::mousePress(group, Qt::LeftButton, {}, QPoint(16, 20));
    QTest::mouseRelease(group, Qt::LeftButton, {}, QPoint(16, 44));
    QCOMPARE(Form2->SelRadioGroup->ItemIndex(), -1);
  }

 private:
  int m_halts = 0;
};

QTEST_MAIN(WindowInputTest)
#include "window_input_test.moc"
