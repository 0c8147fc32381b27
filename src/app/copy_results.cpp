#include "copy_results.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <utility>

QAction* addCopyResults(vcl::TForm* form, std::function<std::string()> text) {
  auto* action = new QAction(QStringLiteral("Copy results"), form);
  action->setObjectName(QStringLiteral("CopyResultsAction"));
  action->setShortcut(QKeySequence::Copy);
  // Whichever control has the focus: none of them copies anything itself.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setEnabled(false);
  QObject::connect(action, &QAction::triggered, form, [text = std::move(text)] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text()));
  });
  form->addAction(action);
  form->setContextMenuPolicy(Qt::ActionsContextMenu);
  return action;
}
