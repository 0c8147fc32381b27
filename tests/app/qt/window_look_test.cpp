// The three windows as Qt shows them: the order in which they appear, the start
// window's frame and fonts, that no control clips its text, what accessibility
// tools read from a result panel, Ctrl+C and the context menu, and the focus
// of "Run Test" while its series runs.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <functional>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"
#include "Quellstonetest.h"
#include "qt_driver.h"

using qtwindowtest::widgetNamed;
using qtwindowtest::widgetOf;

namespace {

// Records, in order, each time a form's window is shown or hidden.
class ShowHideLog : public QObject {
 public:
  ShowHideLog() { qApp->installEventFilter(this); }
  ~ShowHideLog() override { qApp->removeEventFilter(this); }

  QStringList entries;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool show = event->type() == QEvent::Show;
    if ((show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      entries << watched->objectName() + (show ? " shown" : " hidden");
    }
    return false;
  }
};

// Starts the program as main() does and plays `user` inside its message loop.
int runProgram(const std::function<void()>& user) {
  vcl::Application->Post([&user] {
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

// Ctrl+C in the form, made the active window; the clipboard's text afterwards.
QString copyWithKeys(const vcl::TForm& form) {
  if (!qtwindowtest::activate(form)) return QStringLiteral("<window not active>");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  return QGuiApplication::clipboard()->text();
}

// What a screen reader reads of each result panel, description and name,
// against the panel's hint and caption.
void checkPanelsReadAsShown(const vcl::TForm& form) {
  for (const auto& component : form.Components()) {
    const auto* panel = dynamic_cast<const vcl::TPanel*>(component.get());
    if (panel == nullptr) continue;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widgetOf(*panel));
    QCOMPARE(reader->text(QAccessible::Description), QString::fromStdString(panel->Hint()));
    QCOMPARE(reader->text(QAccessible::Name), QString::fromStdString(panel->Caption()));
  }
}

// Records "Run Test"'s enabled state, and the overall points total beside it,
// each time the state changes.
class EnabledWatcher : public QObject {
 public:
  QStringList changes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
      changes << QStringLiteral("%1 %2").arg(
          enabled ? "enabled" : "disabled",
          QString::fromStdString(Form2->BPdestrPaneltotal->Caption()));
    }
    return false;
  }
};

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    vcl::setHaltHandler([] {});
  }
  void cleanup() { vcl::setHaltHandler({}); }

  void startUpShowsTheStartWindowAloneAfterTheBombardmentWindowsDefaults() {
    ShowHideLog log;
    QStringList onceStarted;
    runProgram([&] { onceStarted = log.entries; });
    QCOMPARE(onceStarted, (QStringList{"Form2 shown", "Form2 hidden", "Form3 shown"}));
  }

  void startWindowHasItsDesignedFrameFontsAndNoDefaultButton() {
    runProgram([] {
      QCOMPARE(widgetOf(*Form3)->frameGeometry(), QRect(149, 132, 354, 262));
      QVERIFY(widgetOf(*Form3->Label1)->font().bold());
      QVERIFY(widgetOf(*Form3->Label2)->font().italic());
      for (vcl::TButton* button : {Form3->Button1, Form3->Button2, Form3->Button3}) {
        auto* push = qobject_cast<QPushButton*>(widgetOf(*button));
        QVERIFY(!push->isDefault() && !push->autoDefault());
      }
      QVERIFY(qtwindowtest::activate(*Form3));
      QCOMPARE(QApplication::focusWidget(), widgetOf(*Form3->Button1));
      for (vcl::TButton* next : {Form3->Button2, Form3->Button3, Form3->Button1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), widgetOf(*next));
      }
    });
  }

  void noWindowClipsAText() {
    runProgram([] {
      for (vcl::TForm* form : std::initializer_list<vcl::TForm*>{Form1, Form2, Form3}) {
        for (QWidget* control : widgetOf(*form)->findChildren<QWidget*>()) {
          const bool hasText = qobject_cast<QAbstractButton*>(control) != nullptr ||
                               qobject_cast<QLabel*>(control) != nullptr;
          if (!hasText || textOf(control).isEmpty()) continue;
          const int needed = control->fontMetrics().horizontalAdvance(textOf(control));
          QVERIFY2(needed <= textRoom(control),
                   qPrintable(QStringLiteral("%1.%2: \"%3\" needs %4 px, has %5")
                                  .arg(widgetOf(*form)->objectName(), control->objectName(),
                                       textOf(control))
                                  .arg(needed)
                                  .arg(textRoom(control))));
        }
      }
    });
  }

  // Screen readers read a result panel's tooltip as its description, and its
  // caption as its name; Ctrl+C copies what the menu's "Copy results" copies.
  void resultPanelsReadAndCopyAsShown_data() {
    QTest::addColumn<QString>("simulatorButton");
    QTest::addColumn<QString>("runButton");
    QTest::newRow("air combat") << "Button1"
                                << "RunButton";
    QTest::newRow("bombardment") << "Button2"
                                 << "Button1";
  }
  void resultPanelsReadAndCopyAsShown() {
    QFETCH(QString, simulatorButton);
    QFETCH(QString, runButton);
    runProgram([&] {
      qtwindowtest::mouseClick(
          *dynamic_cast<vcl::TControl*>(Form3->FindComponent(simulatorButton.toStdString())));
      vcl::TForm* form = Form1->Visible() ? static_cast<vcl::TForm*>(Form1) : Form2;
      auto* copy = dynamic_cast<vcl::TAction*>(form->FindComponent("CopyResultsAction"));
      QWidget* window = widgetOf(*form);
      QCOMPARE(window->contextMenuPolicy(), Qt::ActionsContextMenu);
      QCOMPARE(window->actions().size(), 1);
      QCOMPARE(window->actions().first()->text(), QStringLiteral("Copy results"));

      QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
      QCOMPARE(copyWithKeys(*form), QStringLiteral("untouched"));
      qtwindowtest::mouseClick(
          *dynamic_cast<vcl::TControl*>(form->FindComponent(runButton.toStdString())));
      checkPanelsReadAsShown(*form);
      copy->Execute();
      const QString copied = QGuiApplication::clipboard()->text();
      QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
      QCOMPARE(copyWithKeys(*form), copied);
      QVERIFY(copied.startsWith(QStringLiteral("Quellstone Simulator: ")));
    });
  }

  // "Run Test" is disabled from before the first roll until after the refresh,
  // and keeps the keyboard focus, so that a second key press runs again.
  void runTestIsDisabledWhileASeriesRunsAndKeepsTheFocus() {
    runProgram([] {
      qtwindowtest::mouseClick(*Form3->Button2);
      QWidget* run = widgetOf(*Form2->Button1);
      EnabledWatcher watcher;
      QVERIFY(qtwindowtest::activate(*Form2));
      run->setFocus();
      run->installEventFilter(&watcher);
      QTest::keyClick(run, Qt::Key_Space);
      run->removeEventFilter(&watcher);
      const QString total = QString::fromStdString(Form2->BPdestrPaneltotal->Caption());
      QVERIFY(total != "0.0");
      QCOMPARE(watcher.changes, (QStringList{"disabled 0.0", "enabled " + total}));
      QCOMPARE(QApplication::focusWidget(), run);
    });
  }
};

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
