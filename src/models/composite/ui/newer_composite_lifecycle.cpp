// The newer composite window's life: its first show and first
// calculation, the recalculation entry, the 300 ms control states, the
// options file, the close and the end; and its projection on the main
// chart.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/cycles/planetary_phases.h"
#include "astro_kernel/series/position_series.h"
#include "astro_kernel/ui/series_drawing.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/newer_composite_window.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "shell/run_options.h"
#include "shell/ui/event_editor_hooks.h"

namespace {

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

// Sends one of the window codes to the program's forms, with 0 as the second parameter. The code
// is narrowed to 16 bits, so a value above 65535 would arrive changed.
void Broadcast(int code) {
  pendrel::BroadcastToForms(kModelWindowMessage, static_cast<std::uint16_t>(code), 0);
}

// The kinds without a harmonic: "Decl", "Geo Lat" and "Helio Lat".
bool KindWithoutHarmonic(int item) {
  // These are positions in ComboBox5, so reordering its entries means changing the numbers here.
  // Recalculate sets ComboBox6 to its first entry and disables it for these kinds.
  return item == 3 || item == 4 || item == 7;
}

// The object comes from the item's data, not from its position. An empty box or an item without
// data gives 0, which a caller cannot tell from an item whose data is 0.
int DataOf(const QComboBox& box) {
  return box.currentData().isValid() ? box.currentData().toInt() : 0;
}

}  // namespace

RUR_S22_NewNew::~RUR_S22_NewNew() {
  // The tick reads the controls and the model, so it is stopped before anything is torn down.
  Timer1->stop();
  delete CompositeBoxWindow.data();
  pendrel::WriteDiagramColors();
  // Set ahead of the broadcasts below: a repaint they cause can still ask for the projection, and
  // DrawProjection draws nothing under this tag.
  Tag = kModelWindowClosingTag;
  // A window the user closed says it is gone here; otherwise the base's
  // end does.
  if (Closing != 0) {
    Broadcast(kLayoutPanelsCode);
    Broadcast(kRepaintCode);
    if (MouseOwnerWindow() == this) Broadcast(kMouseBackCode);
  }
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

// ---- showing

void RUR_S22_NewNew::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // A show event comes each time the window is shown again, but FormShow builds the model and
  // resets settings, so it may run just once. The flag is raised before the call because FormShow
  // serves the event queue, where another show event could arrive.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

// The order of the steps matters. The model must exist before the zone points are collected, as
// CollectZonePoints returns without one, and the saved defaults are read after the starting values
// they override. The first calculation comes last, once the controls hold what ReadOptions will
// copy.
void RUR_S22_NewNew::FormShow() {
  if (TServePanel* panel = ServePanel()) panel->ColorShape->installEventFilter(this);
  ComboBox3->setCurrentIndex(pendrel::kDependingOnPeriod);
  // A count of 0 marks the next collection as the first one, on which CollectZonePoints copies the
  // two zone display flags into CheckBox10 and CheckBox11.
  Zones.ZoneRunCount = 0;
  LastLbcCell = -1;

  pendrel::ObjectSet active;
  if (Dynamic() != nullptr) Dynamic()->GetActiveObjects(active);
  ReportObjects.Clear();
  // Of the table's active objects only 0 to 14 and 30 can enter the report: an active 20 is left
  // out, an active 30 is taken. Without a table nothing is active and the set stays empty.
  for (int object = 0; object <= 30; ++object)
    if ((object <= 14 || object == 30) && active.Contains(object)) ReportObjects.Add(object);
  ReportOptionsWindow->Table = Dynamic();
  ReportOptionsWindow->CheckBox6->setEnabled(Dynamic() != nullptr &&
                                             Dynamic()->History().IsIntraday());
  ReportOptionsWindow->ShowObjects();

  NumInp3->SetValue(pendrel::CompositeSettings().Alpha);
  pendrel::ComputePhaseValues(pendrel::ProgramCharts()[0]);
  FillAccuracies();
  ComboBox8->setCurrentIndex(pendrel::kAutoAdjustTarget);
  // The diagrams and the curves, over the table handed over.
  model_ = std::make_unique<pendrel::TNewerCompositeModel>(Dynamic(), Profile());
  // A value far beyond any correlation, so that it cannot pass for a result before the first
  // calculation.
  model_->CompositeCorrelation = 1e10;
  // The model gets a pointer to this window's zones, so points collected and settings changed
  // later reach it without being handed over again.
  model_->Zones = &Zones;
  FillObjectBoxes();
  {
    const QSignalBlocker quiet(ComboBox5);
    ComboBox5->setCurrentIndex(0);
  }
  FillHarmonics();
  {
    // The dialog gets the harmonics in the order of ComboBox6, because BitBtn3Click later uses a
    // row of the dialog's list as an index of that box.
    std::vector<std::string> harmonics;
    for (int item = 0; item < ComboBox6->count(); ++item)
      harmonics.push_back(ComboBox6->itemText(item).toStdString());
    ReportOptionsWindow->SetHarmonicItems(harmonics);
  }

  SpeedButton8Click();
  DragRect[0] = -1000;
  model_->ResetBuySellRange();
  ComboBox9->setCurrentIndex(0);
  ComboBox10->setCurrentIndex(pendrel::Program().VerificationShare == 0 ? pendrel::kIntervalC
                                                                        : pendrel::kIntervalB);
  // The zigzag settings are copied into the zone settings by CollectZonePoints below, so they have
  // to be loaded before that call.
  Zigzag = pendrel::SharedZigzagSettings();
  if (ComboBox7->currentIndex() < 0) {
    const QSignalBlocker quiet(ComboBox7);
    ComboBox7->setCurrentIndex(0);
  }
  CollectZonePoints();

  // Both arrays are indexed by the line constants that also number the entries of CheckListBox1,
  // so their order has to follow those constants.
  LineColors = {Shape1->BrushColor(),
                pendrel::platform::clBlack,
                0x008000,
                0x804000,
                pendrel::platform::clBlack,
                pendrel::platform::clBlack,
                pendrel::platform::clBlack};
  LineWidths = {2, 1, 1, 1, 1, 1, 1};
  {
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->SetChecked(kBoxLine, true);
    CheckListBox1->SetChecked(kCompositeLine, true);
  }
  NumInp8->setEnabled(ComboBox11->currentIndex() == pendrel::kDependingOnPeriod);
  // The steps above put Accuracy (whose list they fill), Alignment and
  // alpha to their starting values over what the creation read: the saved
  // defaults are read again so that these three hold, and the alpha shown
  // is the one the calculation takes.
  if (!pendrel::platform::FindFileIgnoringCase(DefaultOptionsPath()).empty()) {
    LoadOptions(DefaultOptionsPath());
    pendrel::CompositeSettings().Alpha = NumInp3->Value();
  }

  {
    // Both flags stay raised to the end of this block, because WaitWhileBusy serves the event
    // queue. While recalculating_ is set, Recalculate returns at once and closeEvent refuses to
    // close.
    const pendrel::TBusyScope busy(pendrel::RunOptions().MainBusyFlag);
    const pendrel::TBusyScope running(recalculating_);
    ReadOptions();
    model_->CalculateComposite();
    WaitWhileBusy();
    if (model_ != nullptr) model_->ComputeBuySellPoints();
    CompositeBoxWindow = nullptr;
    ShowTargetText();
    LoadTemplates();
  }
  ShowResults();
  NumInp4->SetValue(pendrel::CompositeSettings().ManualHarmonic);
  // The period is the tropical year divided by the harmonic: 1 gives about 365.24 days and 4 gives
  // about 91.31.
  Label17->setText(pendrel::platform::ToQt(
      "Period for Sun harmonic=" +
      pendrel::PeriodToStr(
          0, pendrel::kTropicalYearDays / pendrel::CompositeSettings().ManualHarmonic)));
}

// ---- calculation

bool RUR_S22_NewNew::Calculating() const {
  // Wider than the test in Recalculate, which leaves out searching_ so that a search can
  // recalculate for its trials. Closing the window and starting a report are refused in all four
  // states.
  return recalculating_ || reporting_ || searching_ || (model_ != nullptr && model_->Calculating);
}

// Takes a snapshot of the controls into the model's options. The calculation works on this copy,
// so each path that calls CalculateComposite calls this first; a control changed afterwards counts
// from the next reading on.
void RUR_S22_NewNew::ReadOptions() {
  if (model_ == nullptr) return;
  pendrel::TNewerCompositeOptions& o = model_->Options;
  o.FirstObject = DataOf(*ComboBox1);
  o.SecondObject = DataOf(*ComboBox2);
  o.MidPoint = SpeedButton16->isChecked();
  o.KindItem = ComboBox5->currentIndex();
  o.HarmonicItem = ComboBox6->currentIndex();
  o.DoubleMidPoint = CheckBox13->isChecked();
  o.TargetSettings = TargetSettings;
  // A box with nothing selected has index -1; here, as in the similar lines below, that becomes 0,
  // the first entry.
  o.Algorithm = std::max(ComboBox8->currentIndex(), 0);
  o.SmoothTarget = CheckBox17->isChecked();
  o.RandomTest = CheckBox5->isChecked();
  o.OrbLongitude = HEditMask1->RealValue();
  o.OrbMoon = HEditMask4->RealValue();
  o.OrbDeclination = HEditMask2->RealValue();
  o.OrbLatitude = HEditMask3->RealValue();
  o.OrbInMundo = HEditMask6->RealValue();
  o.AccuracyItem = ComboBox4->currentIndex();
  o.TrainingMode = std::max(ComboBox11->currentIndex(), 0);
  o.MemoryCycles = NumInp8->Value();
  o.SplitIntervals = SpinEdit2->value();
  o.UseZones = CheckBox9->isChecked();
  o.ZonesProjection = CheckBox12->isChecked();
  o.ZoneContext = ZoneContext;
  // SpinEdit4 also feeds the zone settings in ReadZoneSettings, called at the end, so the
  // composite and the zones work with the same number of groups.
  ControlGroupCount = SpinEdit4->value();
  o.ControlGroups = ControlGroupCount;
  o.AlignmentItem = std::max(ComboBox9->currentIndex(), 0);
  o.Flip = SpeedButtonFlip->isChecked();
  o.ShowBuySell = CheckBox4->isChecked();
  o.Swing = NumInp10->Value();
  o.MinSpread = NumInp1->Value();
  o.CorrelationInterval = std::max(ComboBox10->currentIndex(), 0);
  ReadZoneSettings();
}

// The zone settings from their controls; also read before each
// calculation, which the statistics follow.
void RUR_S22_NewNew::ReadZoneSettings() {
  // A reference into Zones, which the model points to. StatLevel is not set here: it keeps what
  // BitBtn3Click last took from the report options.
  pendrel::TNewerZoneSettings& z = Zones.Settings;
  z.Kind = std::max(ComboBox7->currentIndex(), 0);
  z.MinChanges = NumInp5->Value();
  z.CriticalChiSquare = NumInp2->Value();
  z.MinSampleSize = SpinEdit3->value();
  z.ControlGroups = SpinEdit4->value();
  z.Zigzag = Zigzag;
}

void RUR_S22_NewNew::CollectZonePoints() {
  if (model_ == nullptr) return;
  ReadZoneSettings();
  // Copied here as well as in ReadOptions, because the collection can run before the options are
  // read, as it does in FormShow and in Recalculate.
  model_->Options.ZoneContext = ZoneContext;
  // Taken before the collection, which may change the count. On later runs the two check boxes are
  // left as the user set them.
  const bool first = Zones.ZoneRunCount == 0;
  Zones.CollectZonePoints(*model_);
  if (first) {
    CheckBox10->setChecked(Zones.ShowPoints);
    CheckBox11->setChecked(Zones.ShowZones);
  }
}

// Serves the queue at least once, even when no calculation is running, and then until the model is
// idle. The model is tested again on each turn, so a missing one ends the wait.
void RUR_S22_NewNew::WaitWhileBusy() {
  do {
    for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  } while (model_ != nullptr && model_->Calculating);
}

// With CheckBox2 off nothing is calculated: the harmonic box is adjusted and the existing curves
// are repainted. With with_zones false, the zone points of the last collection stay in use.
void RUR_S22_NewNew::Recalculate(bool with_zones) {
  if (Dynamic() == nullptr || model_ == nullptr) return;
  // The event queue runs during a calculation; a control it reaches does
  // not start a second one. A search recalculates once per trial.
  if (recalculating_ || model_->Calculating) return;
  const bool no_harmonic = KindWithoutHarmonic(ComboBox5->currentIndex());
  if (no_harmonic) {
    // Without the block, setting the index would emit a change signal in the middle of this
    // recalculation.
    const QSignalBlocker quiet(ComboBox6);
    ComboBox6->setCurrentIndex(0);
  }
  ComboBox6->setEnabled(!no_harmonic);
  if (CheckBox2->isChecked()) {
    {
      // This inner block lowers both flags before the results are shown, so ShowResults and the
      // repaints run in the idle state.
      const pendrel::TBusyScope busy(pendrel::RunOptions().MainBusyFlag);
      const pendrel::TBusyScope running(recalculating_);
      Animate1->show();
      if (with_zones) CollectZonePoints();
      ReadOptions();
      model_->CalculateComposite();
      WaitWhileBusy();
      model_->ComputeBuySellPoints();
    }
    ShowTargetText();
    Animate1->hide();
    ShowResults();
    PaintBox4->update();
    PaintBox2->update();
  }
  PaintBox1->update();
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

void RUR_S22_NewNew::ComboBox1Click() {
  Recalculate(false);
  StringGrid1->viewport()->update();
}

void RUR_S22_NewNew::SpeedButton1Click() {
  // The calculation takes the manual harmonic from the shared settings and not from the model's
  // options, so it is stored before the recalculation starts.
  pendrel::CompositeSettings().ManualHarmonic = NumInp4->Value();
  Recalculate(false);
}

// What the calculation decided about the controls and its results.
void RUR_S22_NewNew::ShowResults() {
  if (model_ == nullptr) return;
  const pendrel::TNewerCompositeModel& m = *model_;
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox9, Label14, SpinEdit2, Label22, CheckBox8})
    w->setEnabled(m.ZoneControlsEnabled);
  ComboBox9->setEnabled(m.AlignmentEnabled);
  Label11->setEnabled(m.AlignmentEnabled);
  // TermPassesReportFilter reads the hidden state of this picture as its answer about active
  // zones, so a report has to show the results of a term before it filters it.
  Image3->setVisible(m.ActiveZonesShown);
  Panel17->setVisible(m.ActiveZonesShown);
  // 1 and 2 each choose one picture; with any other value both are hidden.
  Image1->setVisible(m.ProfitPicture == 1);
  Image2->setVisible(m.ProfitPicture == 2);
  Panel8->setText(pendrel::platform::ToQt(m.Panel8Text));
  // The palette is changed in a copy and set back, as a widget gives out its own palette for
  // reading only.
  QPalette palette = Panel8->palette();
  palette.setColor(QPalette::WindowText, pendrel::platform::ToQColor(m.Panel8Color));
  Panel8->setPalette(palette);
  PaintBox3->update();
}

void RUR_S22_NewNew::ShowCriticalProbability(double critical) {
  Label28->setText(QString::fromStdString(pendrel::CriticalChiSquareText(critical)));
}

void RUR_S22_NewNew::ShowTargetCaption() {
  std::string caption;
  pendrel::IndicatorCaption(TargetSettings, caption);
  Panel29->setText(pendrel::platform::ToQt(caption));
}

// Derives the control states afresh on each tick, so a change made elsewhere shows without its
// handler having to update them. Without a model, as after closeEvent, both flags are false and
// what depends on them goes off. Nothing here starts a calculation.
void RUR_S22_NewNew::Timer1Timer() {
  const bool computable = model_ != nullptr && model_->TermComputable;
  const bool zones = model_ != nullptr && model_->ZonesFound;
  SpeedButton4->setEnabled(computable);
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data())
    box->CheckBoxLbc->setEnabled(CheckBox14->isChecked());
  Panel11->setVisible(zones);
  Image4->setVisible(zones);
  // Kinds 1, 2 and 3 each have a control of their own to show; kind 0 shows none of them and also
  // disables the point and zone check boxes.
  const int kind = ComboBox7->currentIndex();
  BitBtn6->setVisible(kind == 1);
  Panel27->setVisible(kind == 2);
  BitBtn23->setVisible(kind == 3);
  CheckBox10->setEnabled(kind != 0);
  CheckBox11->setEnabled(kind != 0);
  // A list can keep a current row after its selection was cleared, so both are asked for.
  BitBtn19->setEnabled(ListBox4->currentRow() >= 0 && !ListBox4->selectedItems().isEmpty());
  // 'Set Context' needs the events editor, which registers itself.
  BitBtn12CTX->setEnabled(static_cast<bool>(pendrel::EventEditorHooks().EditSingleEvent));
  // Follows the text while it is being typed. Unfinished input such as an empty box or a lone
  // minus sign does not parse and leaves the last label standing.
  if (focusWidget() == NumInp2) {
    bool number = false;
    const double x = NumInp2->text().trimmed().toDouble(&number);
    if (number) ShowCriticalProbability(x);
  }
}

// ---- options files

std::string RUR_S22_NewNew::DefaultOptionsPath() {
  return pendrel::ProgramFilePath("Ini") + kDefaultOptionsFile;
}

std::vector<QObject*> RUR_S22_NewNew::OptionControls() const {
  // Loading and saving share this list, and a control's object name is its key under OPTIONS:
  // renaming a control loses its saved value. The boxes that choose the term, ComboBox1,
  // ComboBox2, ComboBox5 and ComboBox6, are not in it, so loading a file keeps the current term.
  return {CheckBox7,  CheckBox6,  ComboBox7,  CheckBox10, CheckBox11, SpinEdit2,
          CheckBox9,  CheckBox8,  CheckBox9,  ComboBox11, NumInp8,    HEditMask1,
          HEditMask2, HEditMask3, HEditMask4, HEditMask5, HEditMask6, ComboBox4,
          NumInp3,    CheckBox17, CheckBox13, ComboBox9,  CheckBox3,  SpinEdit3,
          NumInp2,    SpinEdit4,  CheckBox12, ComboBox7,  CheckBox10, CheckBox11,
          SpinEdit2,  CheckBox9,  CheckBox12, CheckBox1,  CheckBox8,  CheckBox16};
}

// A missing file changes no option, but the diagram colours, the state of NumInp8 and the target
// caption are still refreshed.
void RUR_S22_NewNew::LoadOptions(const std::string& file_name) {
  const std::string found = pendrel::platform::FindFileIgnoringCase(file_name);
  if (!found.empty()) {
    // The controls only: what they start is run by the caller.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject* control : OptionControls())
      quiet.push_back(std::make_unique<QSignalBlocker>(control));
    // A number outside a box's range is clamped into it rather than
    // refused, so the box's own check is off while the file is read.
    const std::array<TNumInp*, 3> numbers = {NumInp8, NumInp3, NumInp2};
    std::array<double, 3> kept{};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      // The old value serves twice: as the default when the file has no such key, and as the
      // fallback when the stored number is not finite.
      kept[k] = numbers[k]->Value();
      numbers[k]->SetValidate(false);
    }
    const std::array<THEditMask*, 6> orbs = {HEditMask1, HEditMask2, HEditMask3,
                                             HEditMask4, HEditMask5, HEditMask6};
    std::array<double, 6> kept_orbs{};
    for (std::size_t k = 0; k < orbs.size(); ++k) kept_orbs[k] = orbs[k]->Value();
    pendrel::TSpecIniFile ini(found);
    // Fills the number boxes and the orbs too; the loops below set those again from the stored
    // numbers, this time with the range check.
    ini.ReadControls("OPTIONS", OptionControls());
    pendrel::ReadIndicatorSettings(ini, "INDEX", TargetSettings);
    // What the file holds for a number, against the box's range: a value
    // that is no finite number keeps the box as it was.
    const auto stored = [&ini](const QObject& box, double kept) {
      return ini.ReadFloat("OPTIONS", box.objectName().toStdString(), kept);
    };
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      TNumInp& n = *numbers[k];
      const double v = stored(n, kept[k]);
      // With a range of 1 to 10, a stored 25 becomes 10 and a stored nan brings back the kept
      // value. The box's own check goes on again only after the value lies in range.
      n.SetValue(std::isfinite(v) ? std::clamp(v, n.Min(), n.Max()) : kept[k]);
      n.SetValidate(true);
    }
    for (std::size_t k = 0; k < orbs.size(); ++k) {
      // Packed degrees and minutes: 0 and 360 read the same packed.
      const double v = stored(*orbs[k], kept_orbs[k]);
      orbs[k]->SetValue(std::isfinite(v) ? std::clamp(v, 0.0, 360.0) : kept_orbs[k]);
    }
  }
  pendrel::ReadDiagramColors();
  // ComboBox11 was read with its signals blocked, so the state that depends on it is set by hand.
  NumInp8->setEnabled(ComboBox11->currentIndex() == pendrel::kDependingOnPeriod);
  ShowTargetCaption();
}

bool RUR_S22_NewNew::SaveOptions(const std::string& file_name) {
  if (pendrel::CheckReadOnly(file_name, true)) return false;
  std::error_code error;
  // The error is not looked at here: a folder that could not be made shows when UpdateFile fails
  // to write, and the user is told then.
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(file_name)).parent_path(), error);
  {
    pendrel::TSpecIniFile ini(file_name);
    ini.WriteControls("OPTIONS", OptionControls());
    pendrel::WriteIndicatorSettings(ini, "INDEX", TargetSettings);
    if (!ini.UpdateFile()) {
      pendrel::platform::ShowMessage("The options could not be written to " + file_name + ".");
      return false;
    }
  }
  pendrel::WriteDiagramColors();
  return true;
}

// ---- closing

void RUR_S22_NewNew::closeEvent(QCloseEvent* event) {
  // A calculation lets the event queue run: the window stays until it ends.
  if (Calculating()) {
    event->ignore();
    return;
  }
  // The renderer may still ask for the projection until the window is
  // freed: the mark and the empty curves make it draw nothing.
  Tag = kModelWindowClosingTag;
  // From here on Recalculate, ReadOptions, ShowResults and the timer's tick take their branches
  // for a missing model.
  model_.reset();
  TPredictorForm::closeEvent(event);
}

// ---- projection and service panel

void RUR_S22_NewNew::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base creates the panel, so the button can be set only after its call.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

TColor RUR_S22_NewNew::LineColor() const {
  if (TServePanel* panel = ServePanel()) return panel->Color;
  return TPredictorForm::LineColor();
}

void RUR_S22_NewNew::ShowLineColor(TColor color) {
  // This brush is where the colour of the Box line is kept; DrawProjection reads it from here and
  // not from LineColors.
  Shape1->SetBrushColor(color);
}

void RUR_S22_NewNew::RepaintMainChart() {
  Broadcast(kRepaintCode);
}

void RUR_S22_NewNew::ShowFromServePanel() {
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
}

bool RUR_S22_NewNew::eventFilter(QObject* watched, QEvent* event) {
  // A click on the service panel's colour mark is the colour button's.
  if (event->type() == QEvent::MouseButtonPress && ServePanel() != nullptr &&
      watched == ServePanel()->ColorShape) {
    // The click runs the button's own command, and returning true keeps the event from reaching
    // the shape. FormShow installs this filter.
    SpeedButtonColor->click();
    return true;
  }
  return TPredictorForm::eventFilter(watched, event);
}

// Each line exists in two forms, by table cell and by entry of the time axis. bar_view picks the
// curve here and the visible range in DrawLine, and the two must agree. The Box lines are drawn
// first, so the composite and target lines lie over them.
void RUR_S22_NewNew::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel,
                                    const pendrel::TRect&, bool, bool bar_view) {
  if (Tag == kModelWindowClosingTag || model_ == nullptr) return;
  const auto checked = [this](int item) { return CheckListBox1->Checked(item); };
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) {
    pendrel::TCompositeBoxModel& m = box->Box();
    if (checked(kBoxTargetLine))
      DrawLine(canvas, panel, bar_view, bar_view ? m.TargetOnTimeAxis() : m.TargetCurve(),
               LineColors[kBoxTargetLine], LineWidths[kBoxTargetLine]);
    if (checked(kBoxLine))
      DrawLine(canvas, panel, bar_view, bar_view ? m.SumOnTimeAxis() : m.Sum(),
               Shape1->BrushColor(), LineWidths[kBoxLine]);
  }
  pendrel::TNewerCompositeModel& m = *model_;
  if (checked(kCompositeLine))
    DrawLine(canvas, panel, bar_view, bar_view ? m.CompositeBarCurve() : m.CompositeCurve(),
             LineColors[kCompositeLine], LineWidths[kCompositeLine]);
  if (checked(kTargetLine))
    DrawLine(canvas, panel, bar_view, bar_view ? m.TargetBarCurve() : m.TargetCurve(),
             LineColors[kTargetLine], LineWidths[kTargetLine]);
}

void RUR_S22_NewNew::DrawLine(TCanvas& canvas, const pendrel::TRect& panel, bool bar_view,
                              pendrel::TDArray& curve, TColor colour, int width) const {
  // By time the main chart shows cells of the per-bar table, bar by bar
  // entries of the history's time axis.
  const TModelWindowLinks& links = Links();
  const std::int32_t* first = bar_view ? links.ViewFirstIndex : links.ViewFirstSlot;
  const std::int32_t* last = bar_view ? links.ViewLastIndex : links.ViewLastSlot;
  // A view that is not set, or that covers a single point, has no width to spread the curve over.
  if (first == nullptr || last == nullptr || *last <= *first) return;
  // The chart's range may reach past the curve; the part inside it keeps
  // its place across the panel.
  const std::int32_t from = std::max(*first, curve.First());
  const std::int32_t to = std::min(*last, curve.Last());
  if (from >= to) return;
  curve.FindMinMaxIn(from, to);
  // The scale comes from the visible part alone, so the line fills the panel's height and is
  // rescaled when the view moves. A flat part has no height to scale by and is not drawn; written
  // this way, the test also turns away nan.
  if (!(curve.Maximum > curve.Minimum)) return;
  // For a view of 100 to 200 on a panel from 0 to 1000 and a curve that ends at 150, the part runs
  // from 0 to about 500, so the points stay under their bars.
  const pendrel::TRect part{
      pendrel::ValueToPixel(panel.Left, panel.Right, *first, *last, from), panel.Top,
      pendrel::ValueToPixel(panel.Left, panel.Right, *first, *last, to), panel.Bottom};
  canvas.pen.color = colour;
  canvas.pen.width = width;
  pendrel::DrawSeriesRange(curve, canvas, part, from, to, curve.Minimum, curve.Maximum);
  // The canvas is shared with other drawing, so the width goes back to 1; the colour stays
  // changed.
  canvas.pen.width = 1;
}
