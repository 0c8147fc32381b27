// The controls the forms are built from. Each is created on its form at its
// designed place with its designed name, which is also its Qt objectName.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "font.h"

class QButtonGroup;
class QKeyEvent;
class QMouseEvent;
class QRadioButton;

namespace vcl {

// Fixed text that sizes itself to its text; kTextHeight pixels high.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
         FontStyle style = FontStyle::Regular);
};

// A raised, framed, read-only field with centred text that the program writes.
class TPanel : public QLabel {
  Q_OBJECT

 public:
  TPanel(QWidget* parent, const char* name, int left, int top, int width, int height,
         const QString& caption = {});

  void setCaption(const QString& caption) { setText(caption); }
  QString caption() const { return text(); }
};

class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(QWidget* parent, const char* name, int left, int top, int width, int height,
          const QString& caption);

  std::function<void()> OnClick;

  // A button disabled while it has the focus, as a run button is during its own
  // series, takes the focus back when enabled, so a second key press runs again.
  // Its form calls this as Qt moves the focus away from the disabled button.
  void regainFocusWhenEnabled() { m_regainFocus = true; }

 protected:
  void changeEvent(QEvent* event) override;
  // Return and Enter press a focused button as Space does, as push buttons do
  // on the platform the windows come from; no button becomes a default button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_regainFocus = false;
};

// OnClick runs exactly once for every change of the checked state, whether the
// user clicked or the program called setChecked; setting the state the box
// already has runs nothing.
class TCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  TCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height,
            const QString& caption = {});

  bool Checked() const { return isChecked(); }

  std::function<void()> OnClick;

 protected:
  // Without a caption, the whole box the layout gives it takes a click, not
  // only the small indicator.
  bool hitButton(const QPoint& pos) const override;
};

// A framed column of radio buttons without captions, spread evenly over the
// group's height. ItemIndex is -1 until an item is selected.
class TRadioGroup : public QFrame {
  Q_OBJECT

 public:
  TRadioGroup(QWidget* parent, const char* name, int left, int top, int width, int height,
              int itemCount);

  int ItemIndex() const;
  void setItemIndex(int index);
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
  int m_pitch = 0;
  int m_pressedItem = -1;
};

// Sets the order in which Tab moves the keyboard focus through the controls of
// their form; a radio group is one stop, its arrow keys move between its items.
void setTabOrder(std::initializer_list<QWidget*> controls);

}  // namespace vcl
