/*
 * Builds a panel as a framed QLabel placed in its form's window and passes it to a LabelPeer,
 * through which the caption is later read and written.
 */
#include "panel.h"

#include <QLabel>
#include <memory>

#include "form.h"
#include "label_peers.h"

namespace vcl {

namespace {

std::unique_ptr<Peer> makePanel(TForm* owner, int left, int top, int width, int height,
                                std::string_view caption) {
  auto* panel = new QLabel(qt::toQString(caption), qt::widgetOf(*owner));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setAlignment(Qt::AlignCenter);
  panel->setIndent(0);
  // Without text interaction the QLabel offers no selection and takes no focus from a click.
  panel->setTextInteractionFlags(Qt::NoTextInteraction);
  panel->setGeometry(left, top, width, height);
  return std::make_unique<qt::LabelPeer>(panel);
}

}  // namespace

TPanel::TPanel(TForm* owner, std::string_view name, int left, int top, int width, int height,
               std::string_view caption)
    : TControl(owner, owner, name, makePanel(owner, left, top, width, height, caption)) {}

}  // namespace vcl
