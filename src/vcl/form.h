// A top-level window as the forms are designed: caption, outer bounds, and the
// OnCreate / OnShow / OnClose events, with OnShow running before it is drawn.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace vcl {

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(const char* name);

  void setCaption(const QString& caption) { setWindowTitle(caption); }
  QString caption() const { return windowTitle(); }

  // Outer position and size, frame included. Until the window system reports a
  // frame the client area takes the whole size; then it shrinks to fit.
  void setBounds(int left, int top, int outerWidth, int outerHeight);

  bool Visible() const { return isVisible(); }
  // Showing runs OnShow first, so whatever it changes is already in place when
  // the window first appears; setting the state the form already has does nothing.
  void setVisible(bool visible) override;

  // The controls Tab and Shift+Tab move between, in this order; the first that
  // can take the focus has it when the form is shown.
  void setTabStops(std::vector<QWidget*> stops) { m_tabStops = std::move(stops); }

  // A form designed visible shows itself when the application creates it.
  bool designedVisible() const { return m_designedVisible; }

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  // Runs when the window is closed (close button, system menu or close()); the
  // form is hidden afterwards, and closing the main form ends the message loop.
  std::function<void()> OnClose;

 protected:
  void setDesignedVisible(bool visible) { m_designedVisible = visible; }
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void fitOuterSizeToFrame();
  int tabStopHoldingFocus() const;
  bool focusTabStop(int from, int step);

  std::vector<QWidget*> m_tabStops;
  QSize m_outerSize;
  bool m_designedVisible = false;
  bool m_showing = false;
  bool m_frameFitted = false;
};

}  // namespace vcl
