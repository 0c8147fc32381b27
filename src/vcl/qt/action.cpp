/*
 * Puts a command on a form as a QAction. The constructor makes the action a child of the form's
 * window, wires its trigger to OnExecute and hands it to the peer, which the accessors go through
 * afterwards. Menu, shortcut and Execute therefore meet in one signal, and the enabled state lives
 * in the action alone.
 */
#include "action.h"

#include <QAction>
#include <QKeySequence>

#include "form.h"
#include "peer.h"

namespace vcl {

// The Qt backend's object behind a command: the action in its form's menu.
class ActionPeer {
 public:
  explicit ActionPeer(QAction* action) : m_action(action) {}
  // Deleting the action also takes it off the window, so the window does not delete it a second
  // time.
  ~ActionPeer() { delete m_action; }
  ActionPeer(const ActionPeer&) = delete;
  ActionPeer& operator=(const ActionPeer&) = delete;

  QAction* action() const { return m_action; }

 private:
  QAction* m_action;
};

namespace {

QKeySequence keysOf(ShortCut shortCut) {
  switch (shortCut) {
    case ShortCut::Copy: return QKeySequence::Copy;
  }
  return {};
}

}  // namespace

TAction::TAction(TForm* owner, std::string_view name, std::string_view caption, ShortCut shortCut)
    : TComponent(owner, name), m_shortCut(shortCut) {
  QWidget* window = qt::widgetOf(*owner);
  auto* action = new QAction(qt::toQString(caption), window);
  action->setObjectName(qt::toQString(name));
  action->setShortcut(keysOf(shortCut));
  // Whichever control has the focus: none of them takes the keys itself.
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, action, [this] {
    if (OnExecute) OnExecute();
  });
  // Needed for both the shortcut and the context menu, which lists the window's own actions.
  window->addAction(action);
  window->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_peer = std::make_unique<ActionPeer>(action);
}

TAction::~TAction() = default;

std::string TAction::Caption() const { return m_peer->action()->text().toStdString(); }
bool TAction::Enabled() const { return m_peer->action()->isEnabled(); }
void TAction::setEnabled(bool enabled) { m_peer->action()->setEnabled(enabled); }
// A disabled action ignores trigger(), so OnExecute does not run then.
void TAction::Execute() { m_peer->action()->trigger(); }

}  // namespace vcl
