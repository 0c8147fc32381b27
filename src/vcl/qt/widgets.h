// The Qt widgets behind the controls, where a plain Qt widget behaves unlike
// the designed control: buttons that take Return, caption-less check boxes
// that take a click anywhere in their box, radio groups, and forms.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

#include "peer.h"

class QButtonGroup;

namespace vcl {
class TForm;
}

namespace vcl::qt {

// The peer of a push button, check box or radio button, placed in its parent.
std::unique_ptr<Peer> makeButtonPeer(QAbstractButton* button, int left, int top, int width,
                                     int height);

class PushButton : public QPushButton {
 public:
  PushButton(const QString& caption, QWidget* parent);

  // A button disabled while it has the focus, as a run button is during its own
  // series, takes the focus back when enabled, so a second key press runs again.
  // Its form calls this as Qt moves the focus away from the disabled button.
  void regainFocusWhenEnabled() { m_regainFocus = true; }

 protected:
  void changeEvent(QEvent* event) override;
  // Return and Enter press a focused button as Space does; no button becomes
  // a default button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_regainFocus = false;
};

class CheckBox : public QCheckBox {
 public:
  CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

 protected:
  bool hitButton(const QPoint& pos) const override;
};

class RadioFrame : public QFrame {
 public:
  RadioFrame(QWidget* parent, int designedItemCount);

  QButtonGroup* group() const { return m_group; }
  // Places the item in the frame, by its index, and adds it to the group.
  void addItem(QRadioButton* item, int index);
  int itemCount() const { return static_cast<int>(m_items.size()); }
  QRadioButton* item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

 protected:
  // The group takes the focus as one stop and hands it to its selected item.
  void focusInEvent(QFocusEvent* event) override;
  // An item answers a click anywhere on its strip across the group, the row it
  // stands for, not only on its indicator.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The item whose strip holds the point, or -1.
  int itemAt(QPoint pos) const;

  QButtonGroup* m_group;
  std::vector<QRadioButton*> m_items;
  int m_designedItemCount;
  int m_pressedItem = -1;
};

// A top-level window. Its close button closes the form, and Tab follows the
// form's own tab order.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form);

  // Outer size, frame included. Until the window system reports a frame the
  // client area takes the whole size; then it shrinks to fit.
  void setOuterBounds(int left, int top, int outerWidth, int outerHeight);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void fitOuterSizeToFrame();

  TForm& m_form;
  QSize m_outerSize;
  bool m_frameFitted = false;
};

}  // namespace vcl::qt
