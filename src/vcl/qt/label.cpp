/*
 * Builds a label's QLabel, measuring the text in the form font to fix its size at construction,
 * then leaves it to a LabelPeer.
 */
#include "label.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <memory>

#include "form.h"
#include "label_peers.h"
#include "qt_font.h"

namespace vcl {

namespace {

std::unique_ptr<Peer> makeLabel(TForm* owner, int left, int top, std::string_view text,
                                FontStyle style) {
  auto* label = new QLabel(qt::toQString(text), qt::widgetOf(*owner));
  // Set before measuring, since the metrics below come from the label's font.
  label->setFont(qt::formFont(style));
  label->setMargin(0);
  label->setIndent(0);
  // A glyph may reach past its advance (italics above all); the label covers both.
  const QFontMetrics metrics = label->fontMetrics();
  // right() is the last pixel covered, so adding 1 makes it a width: an advance of 40 with right()
  // at 41 gives 42.
  const int width = std::max(metrics.horizontalAdvance(label->text()),
                             metrics.boundingRect(label->text()).right() + 1);
  label->setGeometry(left, top, width, kTextHeight);
  return std::make_unique<qt::LabelPeer>(label);
}

}  // namespace

TLabel::TLabel(TForm* owner, std::string_view name, int left, int top, std::string_view text,
               FontStyle style)
    : TControl(owner, owner, name, makeLabel(owner, left, top, text, style)) {}

}  // namespace vcl
