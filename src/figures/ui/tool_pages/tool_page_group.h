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
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "figures/primitive.h"
#include "platform/text_codec_qt.h"

class QPlainTextEdit;
class QTabWidget;

// What the page groups use of the Charting Tool window (TWW_Primitive,
// which implements it): the window builds and keeps its groups, and they
// reach it through this alone.
class TToolWindowPages {
 public:
  // The page of the figure kind `kind`.
  virtual QWidget* Page(int kind) const = 0;
  // The figure being edited; null before one is set.
  virtual pendrel::TPrimitive* Figure() const = 0;
  // True while the window sets its controls from the figure.
  virtual bool Filling() const = 0;
  // The figures edited together with this one.
  virtual const std::vector<pendrel::TPrimitive*>& FigureGroup() const = 0;
  // Repaints the chart.
  virtual void Repaint() = 0;
  // The harmonics stack the counters' pages push to and choose from.
  virtual std::vector<std::string>& HarmonicsStack() = 0;
  // The planetary lines' steps: the memo, and its "Ok" that takes them.
  virtual QPlainTextEdit* StepsMemo() const = 0;
  virtual void ApplySteps() = 0;

 protected:
  ~TToolWindowPages() = default;
};

class TToolPageGroup {
 public:
  explicit TToolPageGroup(TToolWindowPages& window) : window_(window) {}
  virtual ~TToolPageGroup() = default;
  TToolPageGroup(const TToolPageGroup&) = delete;
  TToolPageGroup& operator=(const TToolPageGroup&) = delete;

  // Sets the bound controls (below) from the figure, then runs ShowFigure;
  // the window blocks every write-back meanwhile (Edited() is null).
  void Fill(pendrel::TPrimitive& figure);
  // Sets the group's other controls from the figure.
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

  // Controls bound to one field each: Fill sets them from the figure and
  // every change writes the field and repaints.
  QCheckBox* BindCheck(QCheckBox* box, bool pendrel::TPrimitive::*field);
  // Item index i is field value i.
  template <class Field>
  QComboBox* BindIndex(QComboBox* combo, Field pendrel::TPrimitive::*field) {
    fillers_.push_back([combo, field](const pendrel::TPrimitive& figure) {
      combo->setCurrentIndex(static_cast<int>(figure.*field));
    });
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, field](int index) {
      pendrel::TPrimitive* figure = Edited();
      if (!figure || index < 0) return;
      figure->*field = static_cast<Field>(index);
      Repaint();
    });
    return combo;
  }
  QSpinBox* BindSpin(QSpinBox* spin, std::int32_t pendrel::TPrimitive::*field);
  // An edit that shows a text field and writes it when `ok` is pressed; it
  // takes no more characters than the field holds.
  template <std::size_t Room>
  QLineEdit* BindTextOnOk(QLineEdit* edit, QAbstractButton* ok,
                          pendrel::TShortText<Room> pendrel::TPrimitive::*field) {
    edit->setMaxLength(static_cast<int>(Room));
    fillers_.push_back([edit, field](const pendrel::TPrimitive& figure) {
      edit->setText(pendrel::platform::ToQt((figure.*field).str()));
    });
    QObject::connect(ok, &QAbstractButton::clicked, ok, [this, edit, field] {
      pendrel::TPrimitive* figure = Edited();
      if (!figure) return;
      figure->*field = pendrel::platform::FromQt(edit->text());
      Repaint();
    });
    return edit;
  }

  TToolWindowPages& window_;

 private:
  std::vector<std::function<void(const pendrel::TPrimitive&)>> fillers_;
};

// Makes a page control ignore the user's clicks, wheel and keys on its
// tabs; the program still sets its page.
void RefusePageChanges(QTabWidget* pages);
