#pragma once
// One group of pages of the Charting Tool window, built in a source of its
// own. A group makes its controls on the window's pages when the window is
// made, sets them from the figure when the window opens, and writes every
// change straight into the figure. The window keeps its groups, calls their
// ShowFigure step in page order and their UpdateControls step on its timer.
//
// A new group: derive from TToolPageGroup, build the controls in the
// constructor on Page(kind), and add one AddPageGroup line to the window's
// constructor.
#include <QWidget>

#include "figures/line_styles.h"

class QAbstractButton;
class QTabWidget;
class TWW_Primitive;

namespace pendrel {
class TPrimitive;
}

class TToolPageGroup {
 public:
  explicit TToolPageGroup(TWW_Primitive& window) : window_(window) {}
  virtual ~TToolPageGroup() = default;
  TToolPageGroup(const TToolPageGroup&) = delete;
  TToolPageGroup& operator=(const TToolPageGroup&) = delete;

  // Sets the group's controls from the figure; the window blocks every
  // write-back while this runs (Edited() is null).
  virtual void ShowFigure(pendrel::TPrimitive& figure) = 0;
  // Enables controls by the state of others; the window's timer calls it.
  virtual void UpdateControls() {}

 protected:
  // The page of the figure kind `kind`.
  QWidget* Page(int kind) const;
  // The figure being edited, or null while the window fills its controls
  // (so a control set from the figure does not write it back) or before a
  // figure is set.
  pendrel::TPrimitive* Edited() const;
  // The figure whatever the window is doing (for reading).
  pendrel::TPrimitive* Figure() const;
  void Repaint() const;
  // A button that opens the line-style dialog on `field` of the figure and
  // repaints whatever the dialog's result.
  void ConnectLineStyle(QAbstractButton* button, pendrel::TLineStyle pendrel::TPrimitive::*field);

  TWW_Primitive& window_;
};

// Makes a page control ignore the user's clicks, wheel and keys on its
// tabs; the program still sets its page.
void RefusePageChanges(QTabWidget* pages);
