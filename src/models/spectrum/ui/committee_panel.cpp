// The Spectrum Analyzer's committee panel: the periodogram handed to the
// 'Spectrum Committee' window under a name, or a run of periodograms at
// learning borders stepped over the last part of the history.
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "models/spectrum/analyzer_options.h"
#include "models/spectrum/ui/committee_window.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"

using pendrel::platform::ToQt;

namespace {

// Both the "Vary LBC" labels and the names of a run's components are made here, so the same moment
// reads alike in both.
std::string DateText(const pendrel::TTime_Set& history, double moment) {
  std::string text;
  history.TimeToText(0, false, moment, false, true, false, text);
  return text;
}

// Moves the program's LBC back where a committee run found it, and tells the
// windows, however the run ends: a finished run, a break, or a failed
// recalculation would otherwise leave every window on a shifted border.
class TCommitteeRunGuard {
 public:
  // The profile pointer is copied now because the window may be gone by the time the destructor
  // needs it.
  TCommitteeRunGuard(RUR_S29N1& window, double lbc)
      : window_(&window), profile_(window.Profile), lbc_(lbc) {}
  ~TCommitteeRunGuard() {
    // The profile outlives the window.
    profile_->SetLbc(lbc_);
    // Sent after SetLbc, so that a window reading the LBC in answer to the message finds the
    // restored value.
    pendrel::BroadcastToForms(RUR_S29N1::kModelWindowMessage, RUR_S29N1::kLbcMovedCode, 0);
    pendrel::BroadcastToForms(RUR_S29N1::kRepaintChartMessage, RUR_S29N1::kLbcMovedCode, 0);
    // The run serves the event queue, during which the window can be deleted; the QPointer is then
    // null and there are no controls left to reset.
    if (window_ == nullptr) return;
    window_->SpeedButton19->setEnabled(false);
    window_->GroupBox14A->show();
  }
  // A copy would restore the LBC and send the messages a second time.
  TCommitteeRunGuard(const TCommitteeRunGuard&) = delete;
  TCommitteeRunGuard& operator=(const TCommitteeRunGuard&) = delete;

 private:
  QPointer<RUR_S29N1> window_;
  pendrel::TPredictorProfile* profile_;
  double lbc_;
};

}  // namespace

void RUR_S29N1::BuildCommitteePanel() {
  GroupBox10 = new QGroupBox("Spectrum Committee", Panel10);
  GroupBox10->setObjectName("GroupBox10");
  auto* grid = new QGridLayout(GroupBox10);
  SpeedButton14 = pendrel::Named(new QPushButton("Open", GroupBox10), "SpeedButton14");
  SpeedButton14->setToolTip("Spectrum Committee");
  SpeedButton15 = pendrel::Named(new QPushButton("Add", GroupBox10), "SpeedButton15");
  SpeedButton15->setToolTip("Add To Spectrum Committee");
  SpeedButton17 = pendrel::Named(new QPushButton("Hide", GroupBox10), "SpeedButton17");
  BitBtnClearCom = pendrel::Named(new QPushButton("Clear", GroupBox10), "BitBtnClearCom");
  grid->addWidget(SpeedButton14, 0, 0);
  grid->addWidget(SpeedButton15, 0, 1);
  grid->addWidget(BitBtnClearCom, 0, 2);
  grid->addWidget(SpeedButton17, 0, 3);
  SpeedButton18 = pendrel::Named(new QPushButton("Many", GroupBox10), "SpeedButton18");
  SpeedButton19 = pendrel::Named(new QPushButton("Break", GroupBox10), "SpeedButton19");
  SpeedButton19->setEnabled(false);
  grid->addWidget(SpeedButton18, 1, 0);
  grid->addWidget(SpeedButton19, 1, 1);
  grid->addWidget(new QLabel("N=", GroupBox10), 1, 2);
  SpinEdit11 = pendrel::NamedSpin(GroupBox10, "SpinEdit11", 2, 50, 4);
  grid->addWidget(SpinEdit11, 1, 3);
  grid->addWidget(new QLabel("Use", GroupBox10), 2, 0);
  SpinEdit12 = pendrel::NamedSpin(GroupBox10, "SpinEdit12", 5, 95, 30);
  grid->addWidget(SpinEdit12, 2, 1);
  grid->addWidget(new QLabel("% price history before LBC", GroupBox10), 2, 2, 1, 2);
  GroupBox14A = new QGroupBox("Vary LBC", GroupBox10);
  GroupBox14A->setObjectName("GroupBox14A");
  auto* vary = new QVBoxLayout(GroupBox14A);
  Label28 = pendrel::Named(new QLabel(GroupBox14A), "Label28");
  Label29 = pendrel::Named(new QLabel(GroupBox14A), "Label29");
  Label30 = pendrel::Named(new QLabel(GroupBox14A), "Label30");
  for (QLabel* label : {Label28, Label29, Label30}) vary->addWidget(label);
  grid->addWidget(GroupBox14A, 3, 0, 1, 4);
  Memo1 = new QPlainTextEdit(
      "To create Spectrum Commitee, you should have some price bars before LBC.", GroupBox10);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setMaximumHeight(48);
  grid->addWidget(Memo1, 4, 0, 1, 4);
  GroupBox10->hide();
  // The cast is unchecked: Panel10 must already have a QVBoxLayout when this method is called, and
  // likewise Panel8 a QHBoxLayout further down.
  auto* column = static_cast<QVBoxLayout*>(Panel10->layout());
  // Inserted one place before the end, which keeps the column's last item last.
  column->insertWidget(column->count() - 1, GroupBox10);

  SpeedButton16 = pendrel::Named(new QPushButton("SC", Panel8), "SpeedButton16");
  SpeedButton16->setToolTip("Spectrum Committee Panel");
  static_cast<QHBoxLayout*>(Panel8->layout())->addWidget(SpeedButton16);

  connect(SpeedButton16, &QPushButton::clicked, this, [this] { GroupBox10->show(); });
  connect(SpeedButton17, &QPushButton::clicked, this, [this] { GroupBox10->hide(); });
  // The committee window is looked up at each click and may be absent, in which case the click
  // does nothing. raise() matters when the window is already shown but covered by others.
  connect(SpeedButton14, &QPushButton::clicked, this, [] {
    if (TWSp_Committee* committee = pendrel::SpectrumCommittee()) {
      committee->show();
      committee->raise();
    }
  });
  connect(BitBtnClearCom, &QPushButton::clicked, this, [] {
    if (TWSp_Committee* committee = pendrel::SpectrumCommittee()) committee->SpeedButton2Click();
  });
  connect(SpeedButton15, &QPushButton::clicked, this, [this] { SpeedButton15Click(); });
  connect(SpeedButton18, &QPushButton::clicked, this, [this] { SpeedButton18Click(); });
  connect(SpeedButton19, &QPushButton::clicked, this, [this] { SpeedButton19Click(); });
  // Connected once both boxes exist, since UpdateVaryLbcLabels reads the two values together
  // whichever of them changed.
  for (QSpinBox* box : {SpinEdit11, SpinEdit12})
    connect(box, &QSpinBox::valueChanged, this, [this] { UpdateVaryLbcLabels(); });
}

void RUR_S29N1::CommitteeSpectrum(pendrel::TQoraDoubleAndDoubleList& pairs) const {
  // The namespace must be written out: inside the class the plain name finds this method and hides
  // the free function.
  pendrel::CommitteeSpectrum(Calc.Spectrum, Calc.Periods, MetricIndex, BarLength(), Metric.Step,
                             pairs);
}

// Proposes a name from the loaded file without its folder: "data\gold.txt" becomes "data/gold.txt"
// and then "gold.txt". With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the
// whole name is kept. For kOtherMetric the metric's description and a colon go in front.
std::string RUR_S29N1::CommitteeName() const {
  std::string name = Dynamic != nullptr ? Dynamic->History().LoadedFile : std::string();
  std::replace(name.begin(), name.end(), '\\', '/');
  name = name.substr(name.find_last_of('/') + 1);
  if (MetricIndex == pendrel::kOtherMetric)
    name = pendrel::TMetric::Describe(MetricSettings) + ": " + name;
  return name;
}

// Adds the spectrum now held in Calc under a name the user can change; with no spectrum or an
// empty name nothing is added.
void RUR_S29N1::SpeedButton15Click() {
  if (Calc.Spectrum.Count() == 0) return;
  const std::string name =
      pendrel::platform::InputBox("Spectrum Name", "Type Name", CommitteeName());
  if (name.empty()) return;
  pendrel::TQoraDoubleAndDoubleList pairs;
  CommitteeSpectrum(pairs);
  if (TWSp_Committee* committee = pendrel::SpectrumCommittee())
    committee->AddComponent(pairs, name);
}

// Repeats the analysis at N learning borders and adds one component for each. Every pass moves the
// LBC shared through the profile, so other windows follow along during the run.
void RUR_S29N1::SpeedButton18Click() {
  if (Dynamic == nullptr || Profile == nullptr || Dynamic->History().BarCount() == 0) return;
  // Read before the LBC is moved: it is both the end of the stepped range and the value the guard
  // puts back.
  const double end = Profile->Lbc();
  if (pendrel::IsMissing(end)) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  GroupBox14A->hide();
  // Bars are numbered from 1, so these are the first and last bars of the history; the empty
  // history was turned away above.
  const double start = pendrel::CommitteeStart(
      history.Bar(1)->Moment, history.Bar(history.BarCount())->Moment, SpinEdit12->value());
  CommitteeBreak = false;
  SpeedButton19->setEnabled(true);
  // Created after the early returns and before the first SetLbc, so it restores in exactly those
  // runs that may have moved the border.
  const TCommitteeRunGuard restore(*this, end);
  // Read once, so changing the box while the queue is served does not alter the borders of a run
  // in progress.
  const std::int32_t n = SpinEdit11->value();
  for (std::int32_t i = 0; i < n; ++i) {
    Profile->SetLbc(pendrel::CommitteeBorder(start, end, i, n));
    // The order of the steps in a pass matters: the border moves, the windows are told, the queue
    // is served, and only then is the spectrum renewed. CommitteeSpectrum reads Calc, so called
    // any earlier it would store the previous border's spectrum under the new LBC name.
    pendrel::BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
    pendrel::BroadcastToForms(kRepaintChartMessage, kLbcMovedCode, 0);
    ServeQueue(3);
    SpeedButton2Click();
    ServeQueue();
    pendrel::TQoraDoubleAndDoubleList pairs;
    CommitteeSpectrum(pairs);
    if (TWSp_Committee* committee = pendrel::SpectrumCommittee())
      committee->AddComponent(pairs, "LBC=" + DateText(history, Profile->Lbc()));
    // Tested at the end of the pass, so the pass during which the break arrives still adds its
    // component.
    if (CommitteeBreak) break;
  }
  // Only a run that reached its last border marks its resolution; after a break the components
  // already added stay, without the mark.
  if (!CommitteeBreak)
    if (TWSp_Committee* committee = pendrel::SpectrumCommittee())
      committee->MarkedPeriods.Add(pendrel::CommitteeResolutionDays(start, end, n));
}

// Shows in advance what a run would cover, from the same start, end and N that SpeedButton18Click
// uses, so a change to the range there must be made here too. With no history or a missing LBC the
// labels keep their former text.
void RUR_S29N1::UpdateVaryLbcLabels() {
  if (Dynamic == nullptr || Profile == nullptr || Dynamic->History().BarCount() == 0) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  const double start = pendrel::CommitteeStart(
      history.Bar(1)->Moment, history.Bar(history.BarCount())->Moment, SpinEdit12->value());
  const double end = Profile->Lbc();
  if (pendrel::IsMissing(end)) return;
  Label28->setText(ToQt("from " + DateText(history, start)));
  Label29->setText(ToQt("to " + DateText(history, end)));
  Label30->setText(ToQt(
      "resolution=" +
      pendrel::PeriodToStr(0, pendrel::CommitteeResolutionDays(start, end, SpinEdit11->value()))));
}
