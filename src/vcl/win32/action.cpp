#include "action.h"

#include <memory>
#include <string>

#include "form.h"

namespace vcl {

// The Windows backend's object behind a command: its form's window procedure
// offers it in the context menu, and the message loop runs it on its keys.
class ActionPeer {
 public:
  explicit ActionPeer(std::string_view text) : caption(text) {}

  std::string caption;
  bool enabled = true;
};

TAction::TAction(TForm* owner, std::string_view name, std::string_view caption, ShortCut shortCut)
    : TComponent(owner, name),
      m_shortCut(shortCut),
      m_peer(std::make_unique<ActionPeer>(caption)) {}

TAction::~TAction() = default;

std::string TAction::Caption() const { return m_peer->caption; }
bool TAction::Enabled() const { return m_peer->enabled; }
void TAction::setEnabled(bool enabled) { m_peer->enabled = enabled; }

void TAction::Execute() {
  if (m_peer->enabled && OnExecute) OnExecute();
}

}  // namespace vcl
