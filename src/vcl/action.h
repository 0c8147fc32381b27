// A command of a form: an item of the form's context menu, with a keyboard
// shortcut that works whichever of the form's controls has the focus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "component.h"

namespace vcl {

enum class ShortCut { Copy };  // Ctrl+C

class ActionPeer;

class TAction : public TComponent {
 public:
  TAction(TForm* owner, std::string_view name, std::string_view caption, ShortCut shortCut);
  ~TAction() override;

  std::string Caption() const;
  ShortCut shortCut() const { return m_shortCut; }

  // A disabled command is greyed in the menu, and neither it nor its shortcut
  // runs OnExecute.
  bool Enabled() const;
  void setEnabled(bool enabled);

  std::function<void()> OnExecute;

  // Runs the command as the menu item and the shortcut do: only while enabled.
  void Execute();

  ActionPeer& peer() const { return *m_peer; }

 private:
  ShortCut m_shortCut;
  std::unique_ptr<ActionPeer> m_peer;
};

}  // namespace vcl
