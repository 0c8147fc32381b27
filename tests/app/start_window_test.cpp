// The program's start-up and its start window, driven as a user drives them:
// which window is visible when, what the buttons open, and how the program ends.
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"
#include "Quellstonetest.h"

namespace {

// Records, in order, each time a form is shown or hidden.
class ShowHideLog : public QObject {
 public:
  ShowHideLog() { qApp->installEventFilter(this); }
  ~ShowHideLog() override { qApp->removeEventFilter(this); }

  QStringList entries;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool show = event->type() == QEvent::Show;
    if ((show || event->type() == QEvent::Hide) && qobject_cast<vcl::TForm*>(watched) != nullptr) {
      entries << watched->objectName() + (show ? " shown" : " hidden");
    }
    return false;
  }
};

// Starts the program as main() does and plays `user` inside its message loop
// once the start window is up; the loop then ends if the user did not end it.
int runProgram(const std::function<void()>& user) {
  QTimer::singleShot(0, [&user] {
    user();
    if (!vcl::Application->Terminated()) vcl::Application->Terminate();
  });
  return QuellstoneMain();
}

int textRoom(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  }
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
  }
  return qobject_cast<QFrame*>(control)->contentsRect().width();
}

QString textOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return qobject_cast<QLabel*>(control)->text();
}

}  // namespace

class StartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_halts = 0;
    vcl::setHaltHandler([this] { ++m_halts; });
  }
  void cleanup() { vcl::setHaltHandler({}); }

  void startUpLeavesTheStartWindowAloneWithTheBombardmentDefaultsApplied() {
    ShowHideLog log;
    const int exitCode = runProgram([] {
      QCOMPARE(vcl::Application->MainForm(), Form3);
      QVERIFY(Form3->Visible());
      QVERIFY(!Form1->Visible());
      QVERIFY(!Form2->Visible());
      // The bombardment window showed itself with its defaults when it was
      // created, and was hidden again before the start window appeared.
      QCOMPARE(Form2->RunPanel->caption(), QStringLiteral("10000"));
      QVERIFY(Form2->FacDesCheckBox->Checked());
      QVERIFY(Form2->InclFacCheckBox->Checked());
    });
    QCOMPARE(log.entries, (QStringList{"Form2 shown", "Form2 hidden", "Form3 shown"}));
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_halts, 0);
  }

  void startWindowIsLaidOutAsDesigned() {
    runProgram([] {
      QCOMPARE(Form3->caption(), QStringLiteral("Quellstone probability simulator"));
      QCOMPARE(Form3->frameGeometry(), QRect(149, 132, 354, 262));
      QVERIFY(Form3->Label1->font().bold());
      QCOMPARE(Form3->Label1->text(), QStringLiteral("Quellstone Probability Simulator"));
      QCOMPARE(Form3->Label1->pos(), QPoint(32, 32));
      QVERIFY(Form3->Label2->font().italic());
      QVERIFY(Form3->Label2->text().contains(QRegularExpression("[^ ]  -  [^ ]")));
      QCOMPARE(Form3->Label2->pos(), QPoint(120, 64));

      const struct {
        vcl::TButton* button;
        QRect geometry;
        const char* text;
      } buttons[] = {
          {Form3->Button1, {32, 136, 129, 25}, "Air Combat - one vs. one"},
          {Form3->Button2, {184, 136, 129, 25}, "Strategic Bombardment"},
          {Form3->Button3, {136, 176, 75, 25}, "Exit"},
      };
      for (const auto& expected : buttons) {
        QCOMPARE(expected.button->geometry(), expected.geometry);
        QCOMPARE(expected.button->text(), QString::fromLatin1(expected.text));
        QVERIFY(!expected.button->isDefault() && !expected.button->autoDefault());
      }

      QVERIFY(QTest::qWaitForWindowActive(Form3));
      QCOMPARE(QApplication::focusWidget(), Form3->Button1);
      for (vcl::TButton* next : {Form3->Button2, Form3->Button3, Form3->Button1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
      }
    });
  }

  void noWindowClipsAText() {
    runProgram([] {
      for (vcl::TForm* form : std::initializer_list<vcl::TForm*>{Form1, Form2, Form3}) {
        for (QWidget* control : form->findChildren<QWidget*>()) {
          const bool hasText = qobject_cast<QAbstractButton*>(control) != nullptr ||
                               qobject_cast<QLabel*>(control) != nullptr;
          if (!hasText || textOf(control).isEmpty()) continue;
          const int needed = control->fontMetrics().horizontalAdvance(textOf(control));
          QVERIFY2(needed <= textRoom(control),
                   qPrintable(QStringLiteral("%1.%2: \"%3\" needs %4 px, has %5")
                                  .arg(form->objectName(), control->objectName(), textOf(control))
                                  .arg(needed)
                                  .arg(textRoom(control))));
        }
      }
    });
  }

  void simulatorButtonReplacesTheStartWindowForGood_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("air combat") << "Button1"
                                << "Form1"
                                << "Quellstone - Air combat simulator";
    QTest::newRow("bombardment") << "Button2"
                                 << "Form2"
                                 << "Quellstone Strategic Bombardment";
  }
  void simulatorButtonReplacesTheStartWindowForGood() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    int haltsOnClose = -1;
    const int exitCode = runProgram([&] {
      auto* simulator = window == "Form1" ? static_cast<vcl::TForm*>(Form1) : Form2;
      QTest::mouseClick(Form3->findChild<QPushButton*>(button), Qt::LeftButton);

      QVERIFY(!Form3->Visible());
      QVERIFY(simulator->Visible());
      QCOMPARE(Form1->Visible(), simulator == Form1);
      QCOMPARE(Form2->Visible(), simulator == Form2);
      QCOMPARE(simulator->caption(), caption);
      QCOMPARE(m_halts, 0);

      simulator->close();
      haltsOnClose = m_halts;
      QVERIFY(!Form3->Visible());
    });
    QCOMPARE(haltsOnClose, 1);
    QCOMPARE(exitCode, 0);
  }

  void airCombatWindowOpensWithItsDefaults() {
    runProgram([] {
      QVERIFY(!Form1->RunButton->isEnabled());
      QTest::mouseClick(Form3->Button1, Qt::LeftButton);
      QVERIFY(Form1->RunButton->isEnabled());
      QCOMPARE(Form1->RunsPanel->caption(), QStringLiteral("10000"));
    });
  }

  void bombardmentWindowOpensWithItsDefaultsAgain() {
    runProgram([] {
      Form2->Button3->click();
      Form2->InclFacCheckBox->setChecked(false);
      QCOMPARE(Form2->RunPanel->caption(), QStringLiteral("100000"));

      QTest::mouseClick(Form3->Button2, Qt::LeftButton);

      QCOMPARE(Form2->RunPanel->caption(), QStringLiteral("10000"));
      QVERIFY(Form2->InclFacCheckBox->Checked());
    });
  }

  void exitHaltsTheProgram() {
    runProgram([this] {
      QTest::mouseClick(Form3->Button3, Qt::LeftButton);
      QCOMPARE(m_halts, 1);
    });
  }

  void closingTheStartWindowEndsTheProgram() {
    bool endedByClosing = false;
    const int exitCode = runProgram([&endedByClosing] {
      Form3->close();
      endedByClosing = vcl::Application->Terminated();
    });
    QVERIFY(endedByClosing);
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_halts, 0);
    QCOMPARE(Form3, nullptr);
    QCOMPARE(Form1, nullptr);
    QCOMPARE(Form2, nullptr);
  }

 private:
  int m_halts = 0;
};

QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"
