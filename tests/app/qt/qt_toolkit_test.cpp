// The toolkit layer on Qt, where its promises rest on Qt's own behaviour: real
// mouse clicks and key presses, fonts and text metrics, frames and focus.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "qt_driver.h"
#include "tab_order_probe.h"
#include "vcl.h"

using qtwindowtest::widgetOf;

namespace {

// Puts single controls on an otherwise empty form, sends them real mouse and key events through
// QTest, and checks the outcome on the vcl control and on the Qt widget behind it. A new form is
// made before each test and destroyed after it, so controls and focus don't carry over from one
// test to the next. Tests that click or type show the form first, and those that depend on the
// active window activate it too. Slots ending in _data supply the rows for the test of the same
// name.
class ProbeForm : public vcl::TForm {
 public:
  ProbeForm() : TForm("ProbeForm") {}
};

// Null until init() passes it to CreateForm. The form is gone after cleanup(), so a test must not
// keep it or its controls for later.
ProbeForm* probeForm = nullptr;

}  // namespace

// Qt Test finds the tests through the private slots: initTestCase() runs once, init() and
// cleanup() around every test and every data row.
class QtToolkitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vcl::Application->Initialize(); }
  void init() { vcl::Application->CreateForm(probeForm); }
  void cleanup() { vcl::Application->DestroyForms(); }

  void aMouseClickOnACheckBoxRunsOnClickOnce() {
    auto* box = new vcl::TCheckBox(probeForm, "CheckBox1", 8, 8, 25, 17);
    int clicks = 0;
    box->OnClick = [&clicks] { ++clicks; };
    probeForm->setVisible(true);
    qtwindowtest::mouseClick(*box);
    // A click on a check box both toggles it and counts as a click; a count of 2 would mean that
    // both were passed on.
    QCOMPARE(clicks, 1);
    QVERIFY(box->Checked());
  }

  void labelsShowTheirWholeText_data() {
    // The column's name and type have to match the QFETCH in the test.
    QTest::addColumn<int>("style");
    QTest::newRow("regular") << static_cast<int>(vcl::FontStyle::Regular);
    QTest::newRow("bold") << static_cast<int>(vcl::FontStyle::Bold);
    QTest::newRow("italic") << static_cast<int>(vcl::FontStyle::Italic);
  }
  void labelsShowTheirWholeText() {
    QFETCH(int, style);
    const QString text = QStringLiteral("Quellstone Probability Simulator");
    auto* label = new vcl::TLabel(probeForm, "Label1", 32, 32, text.toStdString(),
                                  static_cast<vcl::FontStyle>(style));
    QWidget* widget = widgetOf(*label);

    const QFontMetrics metrics(widget->font());
    QCOMPARE(widget->objectName(), QStringLiteral("Label1"));
    QCOMPARE(widget->height(), 13);
    QVERIFY(widget->height() >= metrics.height());
    QVERIFY(widget->width() >= metrics.horizontalAdvance(text));
    // Slanted letters can reach beyond the advance width, so the drawn bounds are checked too.
    // right() is the last pixel inside the rectangle, hence the strict comparison.
    QVERIFY(widget->width() > metrics.boundingRect(text).right());
    QCOMPARE(widget->font().bold(), style == static_cast<int>(vcl::FontStyle::Bold));
    QCOMPARE(widget->font().italic(), style == static_cast<int>(vcl::FontStyle::Italic));
    QCOMPARE(widget->font().pixelSize(), 11);
  }

  void mouseClicksSelectRadioItems() {
    auto* group = new vcl::TRadioGroup(probeForm, "SelRadioGroup", 40, 120, 33, 265, 10);
    probeForm->setVisible(true);
    // Items count from 0, so this is the fourth of ten; the next click takes the last one.
    qtwindowtest::mouseClick(group->Item(3));
    QCOMPARE(group->ItemIndex(), 3);
    qtwindowtest::mouseClick(group->Item(9));
    QCOMPARE(group->ItemIndex(), 9);
  }

  void tabKeysMoveTheFocusInTheListedOrder() {
    const auto [first, disabled, last, group, box] = windowtest::addTabOrderProbe(probeForm);
    probeForm->setVisible(true);
    QVERIFY(qtwindowtest::activate(*probeForm));
    QCOMPARE(QApplication::focusWidget(), widgetOf(*box));

    // Sends the key to whichever widget has the focus now and returns the one that has it
    // afterwards, so the calls below form a chain and their order matters.
    const auto tab = [](Qt::KeyboardModifiers modifiers = {}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
      return QApplication::focusWidget();
    };
    // With no item selected, Tab enters the group at its first item.
    QCOMPARE(tab(), widgetOf(group->Item(0)));
    QCOMPARE(tab(), widgetOf(*last));
    QCOMPARE(tab(), widgetOf(*first));
    QCOMPARE(tab(), widgetOf(*box));
    QCOMPARE(tab(Qt::ShiftModifier), widgetOf(*first));
    // Once an item is selected the group is entered there, also backwards: the second Shift+Tab
    // lands on item 2 and not on item 0.
    group->setItemIndex(2);
    QCOMPARE(tab(Qt::ShiftModifier), widgetOf(*last));
    QCOMPARE(tab(Qt::ShiftModifier), widgetOf(group->Item(2)));
  }

  void buttonsAreNeverDefault() {
    auto* button = new vcl::TButton(probeForm, "RunButton", 8, 8, 81, 33, "Run test");
    auto* widget = qobject_cast<QPushButton*>(widgetOf(*button));
    QVERIFY(widget != nullptr);
    // In a dialog Qt lets Enter press an auto-default button, so both properties have to be off.
    QVERIFY(!widget->autoDefault());
    QVERIFY(!widget->isDefault());
  }

  // Whether or not its window is active: Qt moves the focus on either way.
  void buttonDisabledDuringItsOwnClickKeepsTheFocus_data() {
    QTest::addColumn<bool>("activeWindow");
    QTest::newRow("active window") << true;
    QTest::newRow("inactive window") << false;
  }
  void buttonDisabledDuringItsOwnClickKeepsTheFocus() {
    QFETCH(bool, activeWindow);
    auto* run = new vcl::TButton(probeForm, "Button1", 8, 8, 65, 25, "Run Test");
    auto* other = new vcl::TButton(probeForm, "Button2", 8, 40, 17, 25, "<");
    probeForm->setTabOrder({run, other});
    bool focusMovedMeanwhile = false;
    // Qt moves the focus away from a widget that gets disabled, so enabling it again is not enough
    // to bring the focus back.
    run->OnClick = [&] {
      run->setEnabled(false);
      focusMovedMeanwhile = probeForm->ActiveControl() != run;
      run->setEnabled(true);
    };
    probeForm->setVisible(true);
    if (activeWindow) QVERIFY(qtwindowtest::activate(*probeForm));
    QCOMPARE(probeForm->ActiveControl(), run);

    QTest::keyClick(widgetOf(*run), Qt::Key_Space);

    // Confirms that the focus did leave during the click; otherwise the next check would prove
    // nothing.
    QVERIFY(focusMovedMeanwhile);
    QCOMPARE(probeForm->ActiveControl(), run);
    // Disabling a button without the focus must not pull the focus to it when it is enabled again.
    other->setEnabled(false);
    other->setEnabled(true);
    QCOMPARE(probeForm->ActiveControl(), run);
  }

  void panelsShowTheirCaptionCentredInARaisedFrame() {
    auto* panel = new vcl::TPanel(probeForm, "RunsPanel", 256, 296, 65, 25, "10000");
    auto* label = qobject_cast<QLabel*>(widgetOf(*panel));
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), QStringLiteral("10000"));
    QCOMPARE(label->geometry(), QRect(256, 296, 65, 25));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->frameShadow(), QFrame::Raised);
    // A panel only shows text, so it must not take the focus by click or by Tab.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }
};

// Makes the main function with an application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(QtToolkitTest)
#include "qt_toolkit_test.moc"
