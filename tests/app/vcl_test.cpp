// The toolkit layer's promises that the windows rely on: when show and close
// handlers run, how check boxes report changes, and that controls fit their text.
#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include "vcl.h"

namespace {

// A hidden form that records its events.
class ProbeForm : public vcl::TForm {
  Q_OBJECT

 public:
  // Each handler appends its own word to the list, so a test can compare the exact sequence of
  // events with the one it expects.
  ProbeForm() : TForm("ProbeForm") {
    OnCreate = [this] { events << QStringLiteral("create"); };
    OnShow = [this] {
      events << QStringLiteral("show");
      visibleDuringShow = isVisible();
    };
    OnClose = [this] { events << QStringLiteral("close"); };
  }

  QStringList events;
  // Starts true so that a test expecting false fails if OnShow never ran; only the handler can
  // overwrite it.
  bool visibleDuringShow = true;
};

// The variable has to be declared ahead of the class because the OnShow handler in the constructor
// compares it with this.
class VisibleForm;
VisibleForm* visibleForm = nullptr;

// A form designed visible: it shows itself when created.
class VisibleForm : public vcl::TForm {
  Q_OBJECT

 public:
  VisibleForm() : TForm("VisibleForm") {
    setDesignedVisible(true);
    // Holds true only if the variable passed to CreateForm already points to this form when OnShow
    // runs, so handlers may use the global.
    OnShow = [this] { variableFilledDuringShow = (visibleForm == this); };
  }

  bool variableFilledDuringShow = false;
};

// CreateForm fills these globals, and the closing test expects them to be null again once Run has
// returned.
ProbeForm* probeForm = nullptr;
ProbeForm* otherForm = nullptr;

// Asks the current style where it draws the indicator, in the button's own coordinates, which is
// what QTest::mouseClick expects. Radio buttons and check boxes have separate style elements,
// hence the cast.
QPoint indicatorCentre(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  return button->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                       &option, button)
      .center();
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. initTestCase runs once before them all, cleanup after each test and each
// row.
class VclTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vcl::Application->Initialize(); }
  // The forms are global and would otherwise carry over into the next test. The halt handler is
  // reset because one test installs a lambda that refers to its own local counter.
  void cleanup() {
    vcl::Application->DestroyForms();
    vcl::setHaltHandler({});
  }

  // The expected count is 1 when the action changes the state and 0 when it leaves it alone,
  // whether code or the user acts.
  void checkBoxRunsOnClickOncePerChange_data() {
    QTest::addColumn<bool>("initiallyChecked");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expectedClicks");
    QTest::addColumn<bool>("expectedChecked");
    QTest::newRow("code checks an unchecked box") << false << "check" << 1 << true;
    QTest::newRow("code unchecks a checked box") << true << "uncheck" << 1 << false;
    QTest::newRow("code checks a checked box") << true << "check" << 0 << true;
    QTest::newRow("code unchecks an unchecked box") << false << "uncheck" << 0 << false;
    QTest::newRow("user clicks an unchecked box") << false << "click" << 1 << true;
    QTest::newRow("user clicks a checked box") << true << "click" << 1 << false;
  }
  void checkBoxRunsOnClickOncePerChange() {
    QFETCH(bool, initiallyChecked);
    QFETCH(QString, action);
    QFETCH(int, expectedClicks);
    QFETCH(bool, expectedChecked);
    vcl::Application->CreateForm(probeForm);
    auto* box = new vcl::TCheckBox(probeForm, "CheckBox1", 8, 8, 25, 17);
    // Set before OnClick is attached, so that preparing an initially checked box is not counted as
    // a change.
    box->setChecked(initiallyChecked);
    int clicks = 0;
    box->OnClick = [&clicks] { ++clicks; };
    probeForm->setVisible(true);

    if (action == "click") {
      // Aims at the indicator, since without a position QTest would click the middle of the
      // widget.
      QTest::mouseClick(box, Qt::LeftButton, {}, indicatorCentre(box));
    } else {
      box->setChecked(action == "check");
    }

    QCOMPARE(clicks, expectedClicks);
    QCOMPARE(box->Checked(), expectedChecked);
  }

  void formShowRunsBeforeTheFormIsVisibleAndOnlyWhenHidden() {
    vcl::Application->CreateForm(probeForm);
    QCOMPARE(probeForm->events, QStringList{"create"});
    QVERIFY(!probeForm->Visible());

    // Of the five calls from here on, only the first and the last turn a hidden form visible, so
    // "show" is recorded twice. The repeated calls add nothing, and hiding with setVisible(false)
    // does not record "close".
    probeForm->setVisible(true);
    probeForm->setVisible(true);
    QVERIFY(probeForm->Visible());
    QVERIFY(!probeForm->visibleDuringShow);
    probeForm->setVisible(false);
    probeForm->setVisible(false);
    probeForm->setVisible(true);

    QCOMPARE(probeForm->events, (QStringList{"create", "show", "show"}));
  }

  void createFormMakesTheFirstFormMainAndShowsFormsDesignedVisible() {
    vcl::Application->CreateForm(probeForm);
    vcl::Application->CreateForm(visibleForm);

    QCOMPARE(vcl::Application->MainForm(), probeForm);
    QVERIFY(!probeForm->Visible());
    QVERIFY(visibleForm->Visible());
    QVERIFY(visibleForm->variableFilledDuringShow);
  }

  void closingTheMainFormEndsTheLoopAndDestroysTheForms() {
    vcl::Application->CreateForm(probeForm);
    vcl::Application->CreateForm(otherForm);
    ProbeForm* main = probeForm;
    bool otherClosedQuietly = false;
    // Queued now, but run only when the event loop inside Run starts. The captured locals stay
    // alive because Run returns before the test function does.
    QTimer::singleShot(0, [&] {
      otherForm->setVisible(true);
      otherForm->close();
      // Closing a form other than the main one must hide it and run its OnClose without ending the
      // application. The result goes into a variable because a failing QVERIFY inside the lambda
      // leaves only the lambda.
      otherClosedQuietly = !otherForm->Visible() && !vcl::Application->Terminated() &&
                           otherForm->events.contains("close");
      // The test itself never shows the main form, so this expects Run to have done it.
      QVERIFY(main->Visible());
      main->close();
      // The form must still exist just after close, as its events are read here; the variables are
      // checked for null only after Run has returned.
      QCOMPARE(main->events.last(), QStringLiteral("close"));
      QVERIFY(vcl::Application->Terminated());
    });

    vcl::Application->Run();

    QVERIFY(otherClosedQuietly);
    QCOMPARE(probeForm, nullptr);
    QCOMPARE(otherForm, nullptr);
    QCOMPARE(vcl::Application->MainForm(), nullptr);
  }

  void haltRunsTheReplacementHandler() {
    int halts = 0;
    vcl::setHaltHandler([&halts] { ++halts; });
    vcl::Halt();
    QCOMPARE(halts, 1);
  }

  void labelsShowTheirWholeText_data() {
    // The style travels as an int, a type Qt Test can store in a column as it is, and is cast back
    // when the label is made.
    QTest::addColumn<int>("style");
    QTest::newRow("regular") << static_cast<int>(vcl::FontStyle::Regular);
    QTest::newRow("bold") << static_cast<int>(vcl::FontStyle::Bold);
    QTest::newRow("italic") << static_cast<int>(vcl::FontStyle::Italic);
  }
  void labelsShowTheirWholeText() {
    QFETCH(int, style);
    const QString text = QStringLiteral("Quellstone Probability Simulator");
    vcl::Application->CreateForm(probeForm);
    auto* label =
        new vcl::TLabel(probeForm, "Label1", 32, 32, text, static_cast<vcl::FontStyle>(style));

    const QFontMetrics metrics(label->font());
    QCOMPARE(label->objectName(), QStringLiteral("Label1"));
    QCOMPARE(label->height(), 13);
    QVERIFY(label->height() >= metrics.height());
    QVERIFY(label->width() >= metrics.horizontalAdvance(text));
    // Slanted glyphs can reach beyond the horizontal advance, so the painted extent is checked
    // too. QRect::right() is the last pixel inside the rectangle, hence a strict comparison: a
    // right edge of 180 needs a width of at least 181.
    QVERIFY(label->width() > metrics.boundingRect(text).right());
    QCOMPARE(label->font().bold(), style == static_cast<int>(vcl::FontStyle::Bold));
    QCOMPARE(label->font().italic(), style == static_cast<int>(vcl::FontStyle::Italic));
    QCOMPARE(label->font().pixelSize(), 11);
  }

  void radioGroupItemsStartUnselectedAndStandLevelWithTheRows() {
    vcl::Application->CreateForm(probeForm);
    auto* group = new vcl::TRadioGroup(probeForm, "SelRadioGroup", 40, 120, 33, 265, 10);
    probeForm->setVisible(true);
    QCOMPARE(group->ItemIndex(), -1);

    // Rows of 17 pixels start at 136 and stand 24 apart; each item sits level with its row.
    for (int index = 0; index < 10; ++index) {
      const int rowCentre = 136 + 24 * index + 8;
      // An item's geometry is relative to the group, so its centre is mapped to the form before
      // comparing. Row 0 has its centre at 136 + 8 = 144 and row 9 at 136 + 216 + 8 = 360; one
      // pixel either way is allowed.
      const int itemCentre = group->mapTo(probeForm, group->item(index)->geometry().center()).y();
      QVERIFY2(qAbs(itemCentre - rowCentre) <= 1, qPrintable(QString::number(index)));
    }

    QTest::mouseClick(group->item(3), Qt::LeftButton, {}, indicatorCentre(group->item(3)));
    QCOMPARE(group->ItemIndex(), 3);
    QTest::mouseClick(group->item(9), Qt::LeftButton, {}, indicatorCentre(group->item(9)));
    QCOMPARE(group->ItemIndex(), 9);
    // An index of -1 must clear the selection again, even after the user has picked an item.
    group->setItemIndex(-1);
    QCOMPARE(group->ItemIndex(), -1);
  }

  void tabMovesTheFocusInTheListedOrder() {
    vcl::Application->CreateForm(probeForm);
    auto* first = new vcl::TButton(probeForm, "Button1", 0, 0, 10, 10, "1");
    auto* disabled = new vcl::TButton(probeForm, "Button2", 0, 20, 10, 10, "2");
    auto* last = new vcl::TButton(probeForm, "Button3", 0, 40, 10, 10, "3");
    auto* group = new vcl::TRadioGroup(probeForm, "SelRadioGroup", 0, 60, 33, 100, 3);
    auto* box = new vcl::TCheckBox(probeForm, "CheckBox1", 0, 170, 25, 17);
    disabled->setEnabled(false);
    // The listed order differs from the order of creation, so the test cannot pass on Qt's default
    // order. The disabled button is listed between last and first and must be skipped in both
    // directions.
    vcl::setTabOrder({box, group, last, disabled, first});
    probeForm->setVisible(true);
    // QApplication::focusWidget() is null until a window of the application is active, and the tab
    // helper below sends its keys to that widget.
    QVERIFY(QTest::qWaitForWindowActive(probeForm));
    QCOMPARE(QApplication::focusWidget(), box);

    const auto tab = [](Qt::KeyboardModifiers modifiers = {}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
      return QApplication::focusWidget();
    };
    // With nothing selected, the group is entered at its first item; the next Tab leaves the group
    // instead of moving to its second item.
    QCOMPARE(tab(), group->item(0));
    QCOMPARE(tab(), last);
    QCOMPARE(tab(), first);
    QCOMPARE(tab(), box);
    QCOMPARE(tab(Qt::ShiftModifier), first);

    // The radio group is one stop: the focus comes back to its selected item.
    group->setItemIndex(2);
    QCOMPARE(tab(Qt::ShiftModifier), last);
    QCOMPARE(tab(Qt::ShiftModifier), group->item(2));
  }

  void buttonsRunOnClickAndAreNeverDefault() {
    vcl::Application->CreateForm(probeForm);
    auto* button = new vcl::TButton(probeForm, "RunButton", 8, 8, 81, 33, "Run test");
    int clicks = 0;
    button->OnClick = [&clicks] { ++clicks; };
    probeForm->setVisible(true);

    QTest::mouseClick(button, Qt::LeftButton);
    button->setEnabled(false);
    // The second click meets a disabled button and must not reach OnClick, so the count stays at
    // 1.
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(clicks, 1);
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->isDefault());
  }

  // Whether or not its window is active: Qt moves the focus on either way.
  void buttonDisabledDuringItsOwnClickKeepsTheFocus_data() {
    QTest::addColumn<bool>("activeWindow");
    QTest::newRow("active window") << true;
    QTest::newRow("inactive window") << false;
  }
  void buttonDisabledDuringItsOwnClickKeepsTheFocus() {
    QFETCH(bool, activeWindow);
    vcl::Application->CreateForm(probeForm);
    auto* run = new vcl::TButton(probeForm, "Button1", 8, 8, 65, 25, "Run Test");
    auto* other = new vcl::TButton(probeForm, "Button2", 8, 40, 17, 25, "<");
    vcl::setTabOrder({run, other});
    bool focusMovedMeanwhile = false;
    // Disabling the focused button makes Qt pass the focus to another widget, and enabling it
    // again does not by itself bring the focus back. The flag proves that the focus really moved,
    // so the final check cannot pass merely because nothing happened.
    run->OnClick = [&] {
      run->setEnabled(false);
      focusMovedMeanwhile = probeForm->focusWidget() != run;
      run->setEnabled(true);
    };
    probeForm->setVisible(true);
    if (activeWindow) QVERIFY(QTest::qWaitForWindowActive(probeForm));
    // Asks the form rather than QApplication, because a window remembers its focus widget even
    // while it is inactive.
    QCOMPARE(probeForm->focusWidget(), run);

    QTest::keyClick(run, Qt::Key_Space);

    QVERIFY(focusMovedMeanwhile);
    QCOMPARE(probeForm->focusWidget(), run);
    // Disabling and enabling a button that does not hold the focus must leave the focus where it
    // is.
    other->setEnabled(false);
    other->setEnabled(true);
    QCOMPARE(probeForm->focusWidget(), run);
  }

  void panelsShowTheirCaptionCentredInARaisedFrame() {
    vcl::Application->CreateForm(probeForm);
    auto* panel = new vcl::TPanel(probeForm, "RunsPanel", 256, 296, 65, 25);
    panel->setCaption(QStringLiteral("10000"));

    QCOMPARE(panel->caption(), QStringLiteral("10000"));
    QCOMPARE(panel->geometry(), QRect(256, 296, 65, 25));
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
  }
};

// Supplies main() with a QApplication, which widgets need. The generated moc file is included
// below because classes with Q_OBJECT are defined in this source file rather than in a header.
QTEST_MAIN(VclTest)
#include "vcl_test.moc"
