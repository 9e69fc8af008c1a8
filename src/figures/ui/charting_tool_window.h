#pragma once
// "Charting Tool": the modal editor of one figure. One page per figure
// kind, chosen by the figure and never by the user; every control writes
// its field into the figure at once and repaints the chart, so closing the
// window undoes nothing. The bottom panel locks the figure, stores its
// settings as its kind's defaults, and opens the Precise group, which moves
// one anchor by small steps with the arrow buttons or sets its price.
// TWW_Primitive::ShowFigure runs it; its pages are built, filled and
// written back by the page groups of tool_pages/.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "figures/ui/tool_pages/tool_page_group.h"

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QTimeEdit;
class QGroupBox;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TEnhRombButtons;
class TNumInp;

namespace pendrel {
class TPrimitive;
}

class TWW_Primitive : public QDialog, public TToolWindowPages {
  Q_OBJECT
 public:
  explicit TWW_Primitive(QWidget* parent = nullptr);
  ~TWW_Primitive() override;

  // Opens the window on the figure. `delete_caption` "Delete" or "Cancel"
  // shows that button; empty hides it. `group`: figures edited together
  // with this one (may be empty). True when the window was closed by that
  // button, false on OK, Escape or closing.
  static bool ShowFigure(pendrel::TPrimitive& figure, QWidget* chart,
                         const std::string& delete_caption,
                         const std::vector<pendrel::TPrimitive*>& group, double price_per_pixel,
                         double time_per_pixel);

  // Fills the window from the figure (what ShowFigure does before showing).
  void SetFigure(pendrel::TPrimitive& figure, QWidget* chart, const std::string& delete_caption,
                 const std::vector<pendrel::TPrimitive*>& group, double price_per_pixel,
                 double time_per_pixel);
  // The Scale group's caption and value from the slope of a two-anchor
  // figure; nothing changes when its two times are equal.
  void UpdateIncline();
  // "2D_Stack.ini" in the "Ini" folder of the program folder.
  static std::string StackFileName();

  // What the page groups work on.
  QWidget* Page(int kind) const override;
  pendrel::TPrimitive* Figure() const override { return figure_; }
  // True while SetFigure sets the controls from the figure.
  bool Filling() const override { return filling_; }
  QWidget* Chart() const { return chart_; }
  const std::vector<pendrel::TPrimitive*>& FigureGroup() const override { return group_; }
  double PricePerPixel() const { return price_per_pixel_; }
  double TimePerPixel() const { return time_per_pixel_; }
  // Repaints the chart.
  void Repaint() override;
  std::vector<std::string>& HarmonicsStack() override { return StackList; }
  QPlainTextEdit* StepsMemo() const override { return Memo2; }
  void ApplySteps() override;
  // The timer's step: every page group enables its controls.
  void UpdateControlStates();
  // The page group of that type, or null.
  template <class Group>
  Group* PageGroup() const {
    for (const auto& group : page_groups_)
      if (auto* found = dynamic_cast<Group*>(group.get())) return found;
    return nullptr;
  }

  bool DeleteRequested = false;
  std::vector<std::string> StackList;

  QTabWidget* PageControl1;
  QToolButton* SpeedButton16;  // Precise group on/off
  QCheckBox* CheckBox13;       // Locked
  QPushButton* BitBtn1;        // OK
  QPushButton* BitBtn2;        // Delete / Cancel
  QPushButton* BitBtn8;        // save as default
  QGroupBox* GroupBox17;       // Precise
  QComboBox* ComboBox19;       // anchor
  QComboBox* ComboBox20;       // step
  TEnhRombButtons* RombButtons;
  TNumInp* NumInp6;
  QPushButton* BitBtn38;  // Price
  QDateEdit* DateTimePicker1;
  QTimeEdit* DateTimePicker2;
  QPushButton* BitBtn39;  // Data
  QPlainTextEdit* Memo2;  // steps of the planetary lines
  QPushButton* BitBtn46;  // steps Ok
  QGroupBox* GroupBox11;  // Scale
  TNumInp* NumInp_GannAngle_Ratio;
  QPushButton* BitBtn30;  // Scale OK
  QTimer* Timer1;

 private:
  // The chosen anchor's price and time, nullptr for "Anchor #6" (the figure
  // has five anchors).
  double* AnchorPrice() const;
  double* AnchorTime() const;
  double StepFactor() const;
  void MovePrice(double pixels);
  void MoveTime(double pixels);
  void SaveAsDefault();
  void ApplyScale();
  void ApplyDate();
  void RebuildSteps();

  template <class Group>
  void AddPageGroup() {
    page_groups_.push_back(std::make_unique<Group>(*this));
  }

  std::vector<std::unique_ptr<TToolPageGroup>> page_groups_;
  bool filling_ = false;
  pendrel::TPrimitive* figure_ = nullptr;
  std::vector<pendrel::TPrimitive*> group_;
  QPointer<QWidget> chart_;
  double price_per_pixel_ = 0;
  double time_per_pixel_ = 0;
};
