// TControl on Qt: each property read from and written to the control's widget.
#include "control.h"

#include <utility>

#include "form.h"
#include "peer.h"

namespace vcl {

using qt::toQString;
using qt::toStdString;

// The peer must not be null: its widget is named here at once.
TControl::TControl(TForm* owner, TControl* parent, std::string_view name,
                   std::unique_ptr<Peer> peer)
    : TComponent(owner, name), m_parent(parent), m_peer(std::move(peer)) {
  m_peer->widget()->setObjectName(toQString(name));
}

TControl::~TControl() = default;

std::string TControl::Caption() const { return toStdString(m_peer->text()); }
void TControl::setCaption(std::string_view caption) { m_peer->setText(toQString(caption)); }

bool TControl::Enabled() const { return m_peer->widget()->isEnabled(); }
void TControl::setEnabled(bool enabled) { m_peer->widget()->setEnabled(enabled); }

// Not isVisible(): a control on a form not yet shown still counts as visible unless it was hidden
// itself.
bool TControl::Visible() const { return !m_peer->widget()->isHidden(); }
void TControl::setVisible(bool visible) { m_peer->widget()->setVisible(visible); }

std::string TControl::Hint() const { return toStdString(m_peer->widget()->toolTip()); }

// The tooltip is what accessibility tools read as the description.
void TControl::setHint(std::string_view hint) { m_peer->widget()->setToolTip(toQString(hint)); }

// Falls back to the peer's text while no accessible name is set.
std::string TControl::AccessibleName() const {
  const QString name = m_peer->widget()->accessibleName();
  return toStdString(name.isEmpty() ? m_peer->text() : name);
}
void TControl::setAccessibleName(std::string_view name) {
  m_peer->widget()->setAccessibleName(toQString(name));
}

// A form answers with its frame included, in screen coordinates; another control with its place
// inside its parent widget.
Rect TControl::BoundsRect() const {
  const QRect r = m_peer->widget()->isWindow() ? m_peer->widget()->frameGeometry()
                                               : m_peer->widget()->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// Asks whether the widget would show once its window does, so a form can choose its first focus
// while still hidden. A hidden or disabled parent rules the control out too.
bool TControl::CanFocus() const {
  const QWidget* widget = m_peer->widget();
  return widget->isVisibleTo(widget->window()) && widget->isEnabled();
}

// The target may differ from the control's own widget: a radio group passes the focus to an item.
void TControl::SetFocus() { m_peer->focusTarget()->setFocus(Qt::TabFocusReason); }

}  // namespace vcl
