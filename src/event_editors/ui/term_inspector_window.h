#pragma once
// 'Vovuv Uzizazo Information': the inspector of a weighted term model. Its
// 'Weights' page lists the terms strongest first, paints the curve of the
// term clicked with, for aspect terms, the efficiency picture of its orb,
// switches terms on and off and turns one into a strategy curve; 'Sort'
// deselects the terms below a weight threshold over their distribution;
// 'Profile' shows the market profile of the objects.
//
// The window is made at start and kept for the run; no command shows it and
// the term set comes from whoever calls SetTermSet.
#include <QPointer>
#include <memory>
#include <vector>

#include "event_editors/term_texts.h"
#include "foundation/drawing/distribution.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}

// The efficiency picture: the box filled blue, x from -orb to orb across its
// upper 75 %. Up to 5 series each as a polyline on its own price range; with
// more, the mean price per whole degree joined by yellow lines; then, for an
// orb other than 0, the degree axis in the lower 25 %.
void DrawTermEfficiency(platform::TCanvas& canvas, const TRect& box,
                        const std::vector<std::unique_ptr<TDataSeries>>& series, double orb);

}  // namespace pendrel

class TNEU_INFOW : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TNEU_INFOW(QWidget* parent = nullptr);

  // The terms the window shows (not owned); null shows none. Refills the
  // weight list.
  void SetTermSet(pendrel::TWeightedTermSet* set);
  pendrel::TWeightedTermSet* TermSet() const { return set_; }

  // 'Weights'
  void FillWeightList();
  // The line's term as the one inspected: its curve, text and, for an
  // aspect term, its efficiency points.
  void ListBox1Click();
  void ListBox1DblClick();
  // "?" activates the selected lines' terms, "@" deactivates them.
  void SetSelectedActive(bool active);
  // The focused line's term as a strategy curve "Vovuv Uzizazo" on 0..1.
  void BitBtn3Click();
  void CheckBox1Click();
  // 'Sort'
  void SortRecalculateClick();
  void ScrollBar1Change();
  void DeselectClick();
  // 'Profile'
  void ProfileRecalculateClick();

  double Threshold() const { return threshold_; }
  const std::vector<std::unique_ptr<pendrel::TDataSeries>>& EfficiencySeries() const {
    return series_;
  }
  const std::array<double, 13>& Profile() const { return profile_; }
  // The term of a list line (1..count), null for none.
  pendrel::TWeightedTerm* TermOfRow(int row) const;

  QTabWidget* PageControl1;
  // 'Weights'
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // "?"
  QPushButton* BitBtn2;  // "@"
  QPushButton* BitBtn3;  // strategy curve
  QPushButton* Button1;  // 'Recalculate'
  QCheckBox* CheckBox1;  // 'View'
  QWidget* Panel1;       // under the list
  QLabel* Label1;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QWidget* Panel2;  // 'Efficiency Test'
  QLabel* Label2;
  pendrel::TFlickerFreePaintBox* PaintBox2;
  // 'Sort'
  QPushButton* Button2;
  QGroupBox* GroupBox1;
  QScrollBar* ScrollBar1;
  pendrel::TFlickerFreePaintBox* PaintBox4;
  QPushButton* Button4;  // 'Deselect'
  // 'Profile'
  QPushButton* Button3;
  QLabel* Label3;
  pendrel::TFlickerFreePaintBox* PaintBox3;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildWeightsPage();
  QWidget* BuildSortPage();
  QWidget* BuildProfilePage();
  void PaintCurve(pendrel::platform::TCanvas& canvas);
  void PaintEfficiency(pendrel::platform::TCanvas& canvas);
  void PaintDistribution(pendrel::platform::TCanvas& canvas);
  void PaintProfile(pendrel::platform::TCanvas& canvas);

  pendrel::TWeightedTermSet* set_ = nullptr;
  int inspected_ = 0;  // term number, 0 for none
  double orb_ = 0;     // of the term clicked last
  std::vector<std::unique_ptr<pendrel::TDataSeries>> series_;
  double largest_ = 0;
  double threshold_ = 0;
  bool distribution_filled_ = false;
  pendrel::TDistribution distribution_;
  bool profile_computed_ = false;
  std::array<double, 13> profile_{};
};

namespace pendrel {

// The start-up row "TNEU_INFOW" makes the window through the registry.
void RegisterTermInspectorWindow();

}  // namespace pendrel
