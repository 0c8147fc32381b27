// The Qt backend's object behind a control: the widget that shows it, which
// the peer deletes with itself, and what differs between the kinds of widget.
#pragma once

#include <QString>
#include <QWidget>

#include "control.h"

namespace vcl {

class Peer {
 public:
  explicit Peer(QWidget* widget) : m_widget(widget) {}
  virtual ~Peer() { delete m_widget; }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  QWidget* widget() const { return m_widget; }

  virtual QString text() const { return {}; }
  virtual void setText(const QString& /*text*/) {}
  // The widget that takes the focus when the control is given it.
  virtual QWidget* focusTarget() const { return m_widget; }

 private:
  QWidget* m_widget;
};

namespace qt {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text) { return text.toStdString(); }

// The widget a control is shown by, for this backend's own tests.
inline QWidget* widgetOf(const TControl& control) { return control.peer().widget(); }

}  // namespace qt
}  // namespace vcl
