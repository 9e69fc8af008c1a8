/*
 * Builds the workspace's model state and keeps its dependent parts in step. Init makes an empty
 * net with its inputs and lists, and BuildTimeAxis then lays out the loaded bars and future
 * moments on which the index methods search. Changes to the outputs pass through OutputsChanged
 * and new criteria lists through CriteriaChanged; both end in RebuildNet, which replaces the net
 * only once outputs and criteria both exist. The net gets a bare pointer to the inputs the
 * workspace owns, so inputs are replaced or freed only after the net has let go of them. Work done
 * elsewhere is reached through Operations and the callbacks.
 */
#include "models/neural/workspace/nn_workspace.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/workspace_operations.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "shell/lbc_profile.h"

namespace pendrel {

namespace {

constexpr std::int32_t kMinViewHalfWidth = 20;
constexpr std::int32_t kMaxViewHalfWidth = 365;
constexpr std::size_t kOutputNamesMax = 255;
// Line colours of the script setters' price-index output.
constexpr std::uint32_t kRed = 0x0000FF;
// The low byte is red and the high byte blue, the reverse of the RRGGBB order of web colours.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

std::string CurrentInputsFilePath() {
  return ProgramFilePath("") + kCurrentInputsFile;
}

// The stop lists, zones, signals and reconstructions keep their contents; only what is named here
// is emptied.
void TNNOutputResults::ClearResults() {
  NNView.Clear();
  LinearView.Clear();
  NNAll.Clear();
  LinearAll.Clear();
  NNCorrelations.Clear();
  LinearCorrelations.Clear();
}

// With a chart of 1000 pixels and the LBC at 900, the half width is (1000 - 900) / 2 = 50 and the
// range 850..950. With the LBC at 990 the 5 is raised to 20, and the right side, 1010, is held to
// 1000: 970..1000.
TNNViewRange ViewRangeAroundLbc(std::int32_t chart_width, std::int32_t lbc_pixel) {
  const std::int32_t w =
      std::clamp((chart_width - lbc_pixel) / 2, kMinViewHalfWidth, kMaxViewHalfWidth);
  // std::clamp needs its lower bound not above its upper one, so a chart width of 0 counts as 1
  // and yields the range 1..1.
  const std::int32_t right = std::max(chart_width, 1);
  return {std::clamp(lbc_pixel - w, 1, right), std::clamp(lbc_pixel + w, 1, right)};
}

// The other methods call Operations without a null test, so it must hold an object from
// construction on.
TNNWorkspace::TNNWorkspace() : Operations(std::make_unique<TNNModelOperations>()) {}

TNNWorkspace::~TNNWorkspace() = default;

void TNNWorkspace::Init(const TNNWorkspaceLinks& links) {
  Pause = 0;
  DrawingSuspended = 0;
  InputCount = 0;
  StepsWithoutSender = 1;
  Closing = 0;
  RunnerMode = 0;
  DrawingEnabled = 1;
  Table = links.Table;
  PriceEvents = links.PriceEvents;
  Profile = links.Profile;
  // The table's position count serves as the chart width. Unless both links are given, the view
  // range stays as it was.
  if (Table != nullptr && Profile != nullptr) {
    const TNNViewRange view = ViewRangeAroundLbc(Table->Positions(), Profile->LbcTableBar());
    ViewFirst = view.First;
    ViewLast = view.Last;
  }
  Calculated = 0;

  TimeAxis.Clear();
  TrainingCounts.Clear();
  Outputs.clear();
  Criteria.Clear();
  // The net starts without inputs and must exist before RecreateInputs, which reads its settings
  // block and attaches the new inputs to it.
  Net = std::make_unique<TNeuroNet>(3, nullptr, NNSettings(), ProgramRandom());
  RecreateInputs();
  Regime = std::make_unique<TTrainingRegime>();
  InputsLock = 0;
  Training = 0;
  ViewRunning = 0;
  ViewBusy = 0;
  StepList.Clear();
  StepsSinceReset = 0;
  for (auto& r : Results) r = std::make_unique<TNNOutputResults>();
  for (std::vector<double>* v :
       {&NNValues, &LinearValues, &Targets, &CalculationWeights, &TrainingWeights})
    v->assign(kNNWorkVectorSize, 0.0);
  // A weight of 1 is neutral, so a bar is weighted evenly until something lowers an entry; the
  // other work vectors start at 0.
  std::fill(CalculationWeights.begin(), CalculationWeights.end(), 1.0);
  std::fill(TrainingWeights.begin(), TrainingWeights.end(), 1.0);

  NetFileName.clear();
  TrainingStart = 0;
  Destroyed = 0;
  ReferenceValues.fill(kMissing);
  ControlCounts.fill(0);
  LineColor = -1;
  LinearResets = 0;
  StatisticList.Clear();
  CountList.Clear();
  HiddenBars.clear();
  FirstHiddenBar = 0;
  TradeMarks.Clear();
}

// The net is detached from the inputs and freed before they are, so it never holds a dangling
// pointer. The null test on the net lets Done run without a preceding Init.
void TNNWorkspace::Done() {
  Destroyed = 1;
  Outputs.clear();
  Criteria.Clear();
  if (Net != nullptr) Net->SetInputs(nullptr);
  Net.reset();
  Inputs.reset();
  Regime.reset();
  TimeAxis.Clear();
  TrainingCounts.Clear();
  for (auto& r : Results) r.reset();
  StepList.Clear();
  DrawingEnabled = 0;
  // The callback runs when the net, inputs, regime and results are already gone and drawing is
  // off, so a handler must not reach for them.
  if (OnRepaint) OnRepaint();
  StatisticList.Clear();
  CountList.Clear();
  PairList.Clear();
  TradeMarks.Clear();
  HiddenBars.clear();
}

std::int32_t TNNWorkspace::LoadedBars() const {
  return Table != nullptr ? Table->History().BarCount() : 0;
}

// History bars count from 1 and axis indexes from 0, so bar i lies at index i - 1; with 100 bars
// the first future moment gets index 100. Moments are in centuries, hence the factor
// DayInCenturies wherever days are meant.
void TNNWorkspace::BuildTimeAxis() {
  TimeAxis.Clear();
  TrainingCounts.Clear();
  if (Table == nullptr) return;
  const TTime_Set& history = Table->History();
  const std::int32_t n = history.BarCount();
  for (std::int32_t i = 1; i <= n; ++i) TimeAxis.Add(history.Bar(i)->Moment);
  // Without a positive bar length the future moments would never pass the
  // end of the range.
  if (n > 0 && history.TimeTick > 0) {
    // The moments are sums of bar lengths: the range's own end, off by a
    // rounding, still belongs to it.
    const double end = Table->LastMoment() + kLbcToleranceDays * DayInCenturies;
    const bool trading_only = Program().ExcludeWeekendsInNN;
    for (double t = history.Bar(n)->Moment + history.TimeTick; t <= end; t += history.TimeTick) {
      if (trading_only) {
        // Trading days and hours are those of the exchange, so the moment is shifted by the zone
        // offset in hours before the calendar date is taken. At an offset of -5, Saturday 02:00 UT
        // is Friday 21:00 and is judged as a Friday.
        const double offset = history.ExchangeZone.OffsetAtUT(t, history.StandardOffset);
        int year = 0;
        int month = 0;
        int day = 0;
        double hours = 0;
        double packed = 0;
        CenturiesToDate(t + offset * DayInCenturies / 24, year, month, day, hours, packed);
        // A skipped moment still advances t by one bar length, so the later moments stay on the
        // same grid and the axis merely has gaps.
        if (IsNonTradingTime(&history.TradeTime, year, month, day, hours, history.IsIntraday(),
                             history.IsLongerThanTwoDays()))
          continue;
      }
      TimeAxis.Add(t);
    }
  }
  if (Regime != nullptr) Regime->ResetFrameWeights(TimeAxis);
  LbcAxisIndex = LbcIndex();
  WindowHalfWidth = -1;
  // Runs parallel to the axis, one zero for each moment including the future ones, so it has to
  // wait until the axis is complete.
  TrainingCounts.Refill(TimeAxis.Count(), 0);
  PairList.Clear();
  if (TimeAxis.Count() > 0) PairList.Add(TimeAxis.Get(0), TimeAxis.Get(TimeAxis.Count() - 1), 0);
}

// For axis moments at days 10, 11 and 12, a t of 0.3 seconds before day 11 gives index 1 by the
// tolerance, where a plain search would give 0. Day 11.5 has no moment near it and gives the last
// one before it, index 1; day 9 gives -1.
std::int32_t TNNWorkspace::AxisIndexAt(double t) const {
  const double tolerance = kLbcToleranceDays * DayInCenturies;
  const std::span<const double> axis = TimeAxis.Items();
  // The axis ascends: a search, since every training step asks for the LBC.
  const auto near = std::lower_bound(axis.begin(), axis.end(), t - tolerance);
  // The search finds the first moment not below t - tolerance, which may lie far after t; the
  // distance test rules that out.
  if (near != axis.end() && std::fabs(*near - t) <= tolerance)
    return static_cast<std::int32_t>(near - axis.begin());
  // upper_bound points at the first moment after t, so one step back is the last at or before it,
  // and -1 when t precedes the whole axis.
  return static_cast<std::int32_t>(std::upper_bound(axis.begin(), axis.end(), t) - axis.begin()) -
         1;
}

// Searches afresh from the profile's present LBC, while LbcAxisIndex holds the value stored by
// BuildTimeAxis. Without a profile the result is -1.
std::int32_t TNNWorkspace::LbcIndex() const {
  return Profile != nullptr ? AxisIndexAt(Profile->Lbc()) : -1;
}

std::int32_t TNNWorkspace::LastBarIndex() const {
  const std::int32_t n = LoadedBars();
  return n > 0 ? AxisIndexAt(Table->History().Bar(n)->Moment) : -1;
}

// Compares exactly, without the half-second tolerance of AxisIndexAt. On an empty axis the loop
// does not run and the result is -1.
std::int32_t TNNWorkspace::VerifyEndIndex() const {
  const double end = Profile != nullptr ? Profile->VerifyEnd() : kMissing;
  const std::span<const double> axis = TimeAxis.Items();
  for (std::size_t i = axis.size(); i-- > 0;)
    if (axis[i] <= end) return static_cast<std::int32_t>(i);
  return TimeAxis.Count() - 1;
}

// With 100 bars and the LBC at index 79, 100 - 1 - 79 = 20 bars follow. An LBC before the first
// bar has index -1 and gives all 100; one among the future moments would go negative and gives 0.
std::int32_t TNNWorkspace::BarsAfterLbc() const {
  return std::max(0, LoadedBars() - 1 - LbcIndex());
}

// TrainingStart is an axis index; one outside the axis, as on an empty axis, gives 0. The result
// is negative when training starts after the LBC.
double TNNWorkspace::TrainingIntervalDays() const {
  if (Profile == nullptr || TrainingStart < 0 || TrainingStart >= TimeAxis.Count()) return 0;
  return (Profile->Lbc() - TimeAxis.Get(TrainingStart)) / DayInCenturies;
}

double TNNWorkspace::HistoryDaysBeforeLbc() const {
  if (Profile == nullptr || TimeAxis.Count() == 0) return 0;
  return (Profile->Lbc() - TimeAxis.Get(0)) / DayInCenturies;
}

// The cut may fall inside a name, so the last entry can be incomplete and lack its "@". The
// callback fires even without a net.
void TNNWorkspace::FillOutputLists() {
  if (Net != nullptr) {
    std::string names;
    for (const auto& output : Outputs) names += output->FullName + "@";
    Net->Block.OutputNames = LeftShort(names, kOutputNamesMax);
  }
  if (OnOutputsListed) OnOutputsListed();
}

// When the guard returns early, the present net, the step counters and the result lists all stay
// as they are, for example after the last output was deleted.
void TNNWorkspace::RebuildNet() {
  if (InputsLock != 0 || Criteria.Count() == 0 || Outputs.empty() || Net == nullptr) return;
  LinearResets = 0;
  TotalSteps = 0;
  // A copy, because the assignment below frees the old net and its block with it. The block is all
  // that passes to the new net.
  const TNetSettingsBlock kept = Net->Block;
  Net = std::make_unique<TNeuroNet>(kept.Kind, Inputs.get(), NNSettings(), ProgramRandom());
  Net->Block = kept;
  // The first layer is sized by the criteria and the last by the outputs. Kind 4 has two hidden
  // layers, every other kind one.
  const auto outputs = static_cast<std::int32_t>(Outputs.size());
  if (kept.Kind == 4)
    Net->Build4(Criteria.Count(), kept.HiddenUnits, kept.SecondHiddenUnits, outputs);
  else
    Net->Build3(Criteria.Count(), kept.HiddenUnits, outputs);
  for (auto& r : Results)
    if (r != nullptr) r->ClearResults();
  // Comes after the new net is built and the results are emptied, so that both this operation and
  // the callback meet the finished state.
  Operations->RefillStopList(*this);
  if (OnNetRebuilt) OnNetRebuilt();
}

void TNNWorkspace::OutputsChanged(bool user_change) {
  Calculated = 0;
  // Must precede RebuildNet: the names are written into the present net's block, which the rebuild
  // copies into the new net.
  FillOutputLists();
  RebuildNet();
  if (!user_change) return;
  NetFileName.clear();
  if (OnRepaint) OnRepaint();
}

bool TNNWorkspace::AddOutput(const TOutputDefinition& def) {
  // The limit is also the size of the Results array, which has one entry per possible output.
  if (Table == nullptr || static_cast<std::int32_t>(Outputs.size()) >= kMaxNNOutputs) return false;
  Outputs.push_back(std::make_unique<TStockEventStruct>(*Table, TimeAxis, def));
  Operations->StoreLineColor(*this);
  OutputsChanged(true);
  return true;
}

bool TNNWorkspace::DeleteOutput(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(Outputs.size())) return false;
  Outputs.erase(Outputs.begin() + index);
  OutputsChanged(true);
  return true;
}

void TNNWorkspace::DeleteAllOutputs() {
  Outputs.clear();
  OutputsChanged(true);
}

void TNNWorkspace::ReadOutputsFile(const std::string& file_name) {
  if (Table == nullptr) return;
  ReadOutputList(file_name, *Table, TimeAxis, Outputs);
  // A file may hold more outputs than a net forecasts.
  if (Outputs.size() > static_cast<std::size_t>(kMaxNNOutputs)) Outputs.resize(kMaxNNOutputs);
  OutputsChanged(true);
}

void TNNWorkspace::SetSingleOutput(const TOutputDefinition& def) {
  if (Table == nullptr) return;
  ReplaceOutputs(def, *Table, TimeAxis, Outputs, NewOutputColor);
  OutputsChanged(false);
}

void TNNWorkspace::SetIndexOutput(const TPriceIndexRecord& index, const std::string& name) {
  TOutputDefinition def;
  def.OutKind = kOutputPriceIndex;
  def.Kind = 4;
  def.Index = index;
  def.FullName = name;
  def.ShortName = name;
  def.NNLineColor = kRed;
  def.LinearLineColor = kBlue;
  def.TargetLineColor = kBlack;
  SetSingleOutput(def);
}

bool TNNWorkspace::SetZigzagOutput(double percent) {
  // Written as a negated test so that a NaN, which fails both comparisons, is refused too.
  if (!(percent > 0 && percent < 100)) return false;
  // A local copy: the setters below leave the shared settings alone, and whatever they do not set
  // comes from those settings.
  TPriceIndexRecord index = SharedZigzagSettings();
  index.SetKind(kIndexZigzag);
  index.SetZigHighLow(true);
  index.SetZigField(3);
  index.SetZigSmooth(0);
  index.SetZigPercent(percent);
  index.SetZigForm(1);  // detrended
  index.SetZigCurvature(1.0);
  index.SetZigSkipGaps(false);
  index.SetZigWaveHL(0);
  index.SetZigForce(0);
  index.SetZigLastWave(70);
  SetIndexOutput(index, kZigzagOutputName);
  return true;
}

bool TNNWorkspace::SetStandardOutput(std::int32_t field) {
  const auto& names = PriceFieldNames();
  if (field < 0 || field >= static_cast<std::int32_t>(names.size())) return false;
  TPriceIndexRecord index;
  index.SetKind(kIndexStandard);
  index.SetStdField(field);
  SetIndexOutput(index, names[static_cast<std::size_t>(field)]);
  return true;
}

// An index outside the field table, whatever name led to it, is refused by SetStandardOutput.
bool TNNWorkspace::SetStandardOutputByName(const std::string& name) {
  return SetStandardOutput(PriceFieldIndex(name));
}

// The period serves as both the second and the third window: 14 gives the windows 1, 14, 14 and
// the name "Rel. Osc. (1,14,14)". Smoothing method and field come from the program's flags.
bool TNNWorkspace::SetRelOscOutput(std::int32_t period) {
  if (period < 1) return false;
  TPriceIndexRecord index;
  index.SetKind(kIndexRelativeOscillator);
  index.SetRpoMethod(Program().RpoSmoothMethod);
  index.SetRpoField(Program().RpoSmoothField);
  index.SetRpoWindow1(1);
  index.SetRpoWindow2(period);
  index.SetRpoWindow3(period);
  const std::string n = std::to_string(period);
  SetIndexOutput(index, "Rel. Osc. (1," + n + "," + n + ")");
  return true;
}

void TNNWorkspace::SetOutputs(const TOutputList& outputs, bool refresh) {
  if (Table == nullptr) return;
  // The source may be this workspace's own list.
  std::vector<TOutputDefinition> defs;
  for (const auto& output : outputs)
    if (defs.size() < static_cast<std::size_t>(kMaxNNOutputs)) defs.push_back(output->Definition);
  Outputs.clear();
  for (const TOutputDefinition& def : defs)
    Outputs.push_back(std::make_unique<TStockEventStruct>(*Table, TimeAxis, def));
  // Needed here because the path without refresh does not go through OutputsChanged. That path
  // only lists the names: the net is not rebuilt and keeps its output layer until a later
  // RebuildNet.
  Calculated = 0;
  if (!refresh) {
    FillOutputLists();
    return;
  }
  Operations->StoreLineColor(*this);
  OutputsChanged(true);
}

void TNNWorkspace::RecreateInputs() {
  const bool sub_optimisation = Net == nullptr || Net->Block.OrbDriver < kOrbDriverNone;
  auto inputs = std::make_unique<TInputs>(Criteria, sub_optimisation);
  // The net is switched to the new inputs before the assignment below frees the old ones. The
  // pointer stays valid, since the move passes on ownership and not the object.
  if (Net != nullptr) Net->SetInputs(inputs.get());
  Inputs = std::move(inputs);
}

// The inputs come first, because RebuildNet hands the present Inputs pointer to the new net.
void TNNWorkspace::CriteriaChanged() {
  RecreateInputs();
  Calculated = 0;
  RebuildNet();
  NetFileName.clear();
}

void TNNWorkspace::SetCriteria(const TEvList& criteria) {
  Criteria = criteria;
  Criteria.SetOrbShiftMode(1);
  CriteriaChanged();
  if (OnRepaint) OnRepaint();
}

bool TNNWorkspace::ReadCriteriaFile(const std::string& file_name) {
  // Read into a separate list, so that a file without events leaves the criteria untouched.
  TEvList read;
  read.LoadFromFile(file_name, "", 0);
  if (read.Count() == 0) return false;
  Criteria = read;
  Criteria.SetOrbShiftMode(1);
  CriteriaChanged();
  return true;
}

int TNNWorkspace::SetInputsFromRequest(const TBT_Model_Info& model, bool preview) {
  if (Net == nullptr) return -1;
  const bool generated = IsSpectralNNModel(model) || IsAstroNNModel(model);
  const bool current = model.Name == kCurrentModelName;
  // ModelFilePath keeps only the file part of the name: a scenario cannot
  // point outside "Lib".
  const std::string file = platform::FindFileIgnoringCase(ModelFilePath(model));
  // The criteria count has to be tested before the list is cleared below. A generated set needs no
  // file; "Current Model" passes without one when 2 or more criteria are present.
  if (file.empty() && !(current && Criteria.Count() >= 2) && !generated) return -1;
  Criteria.Clear();
  if (generated) {
    Operations->GenerateInputSet(*this, model, Criteria, preview);
  } else if (current) {
    // The criteria are read back from the saved file, not taken from the list just cleared. If
    // that file is not found, the list stays empty and the count test below returns -1.
    const std::string saved = platform::FindFileIgnoringCase(CurrentInputsFilePath());
    if (!saved.empty()) Criteria.LoadFromFile(saved, "", 0);
  } else {
    Criteria.LoadFromFile(file, "", 0);
  }
  Criteria.CheckCycleItems();
  if (Criteria.Count() < 2) return -1;
  Criteria.SetOrbShiftMode(1);
  RecreateInputs();
  // Set before RebuildNet, which sizes the hidden layer from the block it copies.
  Net->Block.HiddenUnits = model.HiddenNeurons;
  Net->SetModelMode(model.ModelChoice);
  RebuildNet();
  return 0;
}

void TNNWorkspace::SetModelMode(std::int32_t mode) {
  if (Net != nullptr) Net->SetModelMode(mode);
}

// With the LBC at pixel 500 and 20 criteria the text ends in " 25.0", padded to five characters.
// The early return also keeps the divisor from being 0.
std::string TNNWorkspace::NetInputsText() const {
  if (Criteria.Count() < 2) return "No Inputs";
  const double pixel = Profile != nullptr ? Profile->LbcTableBar() : 1;
  return "N. Inp/N. Out=" + StrFormat("%5.1f", pixel / Criteria.Count());
}

std::string TNNWorkspace::NetWeightText() const {
  if (Net == nullptr) return {};
  return "NN Weight=" + StrFormat("%5.2f", static_cast<double>(Net->WeightCount()) / 1000.0) + " K";
}

// Layers count from 1, so layer 2 is the first hidden one. With 10 criteria, 40 inputs, 8 hidden
// units and 2 outputs the text is "10(40)->8->2"; a second hidden layer of 5 makes it "10(40)->8->
// 5-> 2". Before the net is built, the counts come from the lists alone.
std::string TNNWorkspace::NetShapeText() const {
  const std::string criteria = std::to_string(Criteria.Count());
  const std::string outputs = std::to_string(Outputs.size());
  if (Net == nullptr || !Net->IsBuilt()) return criteria + " inputs->" + outputs + " outputs";
  const std::string head = criteria + "(" + std::to_string(InputCount) + ")->";
  if (Net->LayerCount() == 4)
    return head + std::to_string(Net->LayerSize(2)) + "-> " + std::to_string(Net->LayerSize(3)) +
           "-> " + std::to_string(Net->OutputCount());
  return head + std::to_string(Net->LayerSize(2)) + "->" + std::to_string(Net->OutputCount());
}

}  // namespace pendrel
