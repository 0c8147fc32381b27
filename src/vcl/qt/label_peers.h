// The peers of the controls that show text in a QLabel: labels and panels.
#pragma once

#include <QLabel>

#include "peer.h"

namespace vcl::qt {

class LabelPeer : public Peer {
 public:
  explicit LabelPeer(QLabel* label) : Peer(label), m_label(label) {}

  QString text() const override { return m_label->text(); }
  void setText(const QString& text) override { m_label->setText(text); }

 private:
  QLabel* m_label;
};

}  // namespace vcl::qt
