/*
 * Adapts the shared Composite Box window to the older rules and runs its weight searches inside
 * the program's progress window. The constructor reworks the controls built by RUR_S22NNN_SumNew3;
 * OptimizeClick then refreshes which menu items are enabled and opens the menu. A search handler
 * brings the Box up to date, calls StartProgressRun, runs an optimizer from ProgressOptimizer and
 * finishes with EndProgressRun. The optimizing_ flag, held between those two calls, refuses a
 * second search while the first one pumps events.
 */
#include "models/composite/ui/older_composite_box_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/term_lists.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "price/indicators/indicator_settings.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"

namespace {

constexpr char kOptimizationCaption[] = "Optimization ...";

}  // namespace

RUR_S22NNN_SumNew1::RUR_S22NNN_SumNew1(QWidget* parent)
    : RUR_S22NNN_SumNew3(parent, pendrel::OlderCompositeBoxRules()) {
  setObjectName("RUR_S22NNN_SumNew1");
  keeps_target_file_ = false;
  open_folder_.clear();
  report_watermark_ = true;
  Box().Target = pendrel::DefaultPriceIndex();
  // Hiding here is not enough by itself: TimerTick repeats it after the base tick.
  for (QWidget* w : {static_cast<QWidget*>(BitBtn8), static_cast<QWidget*>(BitBtn15)}) {
    w->setVisible(false);
    w->setEnabled(false);
  }
  BitBtn1->setText("Del");
  BitBtn3->setText("Del Uncheck.");
  BitBtn3->setToolTip(QString());
  BitBtn9->setToolTip("To Events Clipboard as FAM model");
  BitBtn14->setText("Edit");
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  NumInp1->SetValue(2);
  QFont glyphs(pendrel::platform::kGlyphFontName);
  glyphs.setPixelSize(13);
  CheckListBox1->setFont(glyphs);
  CheckListBox1->setStyleSheet("QListWidget::item { height: 15px; }");

  BitBtnBreak = new QPushButton("Break", GroupBox3);
  BitBtnBreak->setObjectName("BitBtnBreak");
  BitBtnBreak->setVisible(false);
  // Relies on the base constructor having given GroupBox3 a layout.
  GroupBox3->layout()->addWidget(BitBtnBreak);
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] { BreakRequested = true; });
  connect(PopupMenu1, &QMenu::aboutToHide, BitBtnBreak, &QWidget::hide);
}

void RUR_S22NNN_SumNew1::showEvent(QShowEvent* event) {
  BreakRequested = false;
  RUR_S22NNN_SumNew3::showEvent(event);
}

void RUR_S22NNN_SumNew1::TimerTick() {
  RUR_S22NNN_SumNew3::TimerTick();
  BitBtn8->setVisible(false);
  BitBtn15->setVisible(false);
}

// Counts the bars behind each item and enables it only above the minimum. With a minimum of 15, l
// = 100 and v = 116 leave 15 bars strictly between them, so the verify item stays off; v = 117
// leaves 16 and turns it on. Without a profile both bars are 1 and the three intervals count as
// empty.
void RUR_S22NNN_SumNew1::EnableOptimizeItems() {
  const std::int32_t least = pendrel::RunOptions().MinCorrelationPoints;
  std::int32_t l = 1, v = 1;
  if (profile_ != nullptr) {
    l = profile_->LbcTableBar();
    v = profile_->VerifyEndTableBar();
  }
  pendrel::TCompositeBoxModel& box = Box();
  const std::int32_t n = box.Points();
  const std::int32_t from = std::clamp(box.ProfitFrom, 1, n), to = std::clamp(box.ProfitTo, 1, n);
  // The selected interval is judged by target values, not by length: missing points are skipped,
  // and a start after the end counts none.
  std::int32_t targets = 0;
  for (std::int32_t i = from; i <= to; ++i)
    if (!pendrel::IsMissing(box.TargetCurve().GetValue(i))) ++targets;
  const auto enable = [this](const char* name, bool on) {
    if (QAction* action = PopupMenu1->findChild<QAction*>(name)) action->setEnabled(on);
  };
  enable("OPtimizeCorrelationonVERIFYinterval1", v - l - 1 > least);
  enable("OptimizeCorrelationonTRAININGVALIDATE1", v - 1 > least);
  enable("OptimizeCorrelationonTRAINING1", l - 1 > least);
  enable("SimpleOPtimization1", l - 1 > least);
  enable("OptimizeCorrelationonSELECTED1", targets > least);
  enable("OPtimizeProfitonSELCTEDinterval1", targets > least);
  enable("RandomizeWeights1", true);
}

void RUR_S22NNN_SumNew1::OptimizeClick() {
  if (optimizing_) return;
  BitBtnBreak->setVisible(true);
  EnableOptimizeItems();
  // Lets the button and the new item states be painted before the menu appears; user input is held
  // back, so no click is handled in between.
  for (int pass = 0; pass < 4; ++pass)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // "Break" goes when the menu does.
  PopupMenu1->popup(QCursor::pos());
}

pendrel::TBoxOptimizer RUR_S22NNN_SumNew1::ProgressOptimizer() {
  pendrel::TBoxOptimizationHooks hooks;
  // Negative percentages are ignored and large ones capped, so the cast to eight bits cannot wrap:
  // 130 shows as 100.
  hooks.Progress = [](std::int32_t percent) {
    if (percent >= 0) pendrel::SetProgress(static_cast<std::uint8_t>(std::min(percent, 100)));
  };
  hooks.Repaint = [this] { RepaintAll(); };
  hooks.Step = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  hooks.Aborted = [] { return pendrel::ProgressAborted(); };
  return pendrel::TBoxOptimizer(Box(), std::move(hooks));
}

// A true result must be followed by EndProgressRun, or optimizing_ stays set and later searches
// are refused.
bool RUR_S22NNN_SumNew1::StartProgressRun() {
  if (optimizing_ || table_ == nullptr) return false;
  optimizing_ = true;
  pendrel::ShowProgress(kOptimizationCaption, " ", true);
  return true;
}

void RUR_S22NNN_SumNew1::EndProgressRun() {
  optimizing_ = false;
  RefreshTermList();
  pendrel::CreateProgressWindow();
  RepaintAll();
}

void RUR_S22NNN_SumNew1::OptimizeCorrelationClick(std::int32_t box_kind) {
  if (optimizing_ || table_ == nullptr) return;
  {
    // Blocked so that changing the row triggers no handler; the interval is stored and the sum
    // recalculated once, explicitly, below.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(box_kind);
  }
  Box().IntervalKind = box_kind;
  RecalculateSum();
  // A correlation that cannot be computed leaves the selection as it is.
  if (pendrel::IsMissing(Box().Correlation) || !StartProgressRun()) return;
  ProgressOptimizer().CorrelationByInversions(box_kind);
  EndProgressRun();
}

void RUR_S22NNN_SumNew1::OptimizeProfitClick() {
  if (optimizing_ || table_ == nullptr) return;
  ReadControls();
  pendrel::TCompositeBoxModel& box = Box();
  const bool shown = box.ShowBuySell;
  // The marks are switched on just for this trial, so that Profit is computed whatever the user
  // has chosen to show.
  box.ShowBuySell = true;
  box.ComputeBuySell();
  const bool any = box.Profit != 0;
  box.ShowBuySell = shown;
  // Only a profit of exactly zero stops here; a loss still starts the search. The marks are
  // computed again because the trial ran with a different ShowBuySell.
  if (!any) {
    box.ComputeBuySell();
    return;
  }
  if (!StartProgressRun()) return;
  ProgressOptimizer().ProfitByInversions();
  box.ComputeBuySell();
  EndProgressRun();
}

void RUR_S22NNN_SumNew1::SimpleOptimizationClick() {
  BreakRequested = false;
  ReadControls();
  if (!StartProgressRun()) return;
  ProgressOptimizer().SimpleOptimization();
  EndProgressRun();
}

void RUR_S22NNN_SumNew1::RandomizeWeightsClick() {
  Box().RandomizeWeights();
  RecalculateSum();
  RefreshTermList();
  pendrel::CreateProgressWindow();
  PaintBox1->update();
}

void RUR_S22NNN_SumNew1::EventsToClipboardClick() {
  pendrel::TermsToEventsClipboard(Box().Terms, false);
}
