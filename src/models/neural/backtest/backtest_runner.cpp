/*
 * Runs a back-testing scenario. For each model the learning border (LBC) is placed at steps 0..N,
 * the bars after it are hidden, the net is trained, the bars come back and the criteria are scored
 * into the scenario. Run saves the host's state, calls RunModel per model and puts the state back;
 * RunModel calls PlaceLbc for each step's border. BreakFlag and SkipFlag are polled between
 * stages, and once Alive has found the host gone the host is left alone. A step is marked done
 * only after it is scored, which lets a results file be resumed where it stopped.
 */
#include "models/neural/backtest/backtest_runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/time/wait_estimate.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/nn_workspace.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kReportTitle[] = "Pendrel Back Testing Report";
constexpr char kReportsFolder[] = "Reports";
constexpr char kModelHeading[] = R"(<hr><br><p align="center"><b><font size="4" color="#000000">)";
constexpr std::size_t kCaptionMax = 255;
constexpr std::size_t kStepLabelMax = 30;

// Rounds to the nearest integer, halves to the even neighbour.
std::int64_t RoundEven(double x) {
  // Follows the current floating-point rounding mode, which is to even by default: 2.5 gives 2 and
  // 3.5 gives 4.
  return static_cast<std::int64_t>(std::nearbyint(x));
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both ends of a range belong to it. An empty filter contains no moment, and PlaceLbc then refuses
// every drawn bar before the last one.
bool InFilter(double moment, const TQoraDoubleAndDoubleList& filter) {
  for (std::int32_t k = 0; k < filter.Count(); ++k)
    if (moment >= filter.Get(k).X && moment <= filter.Get(k).Y) return true;
  return false;
}

// The distance itself still counts as near: with bar 100 used and a distance of 2, bars 98 to 102
// are refused.
bool NearUsed(std::int32_t bar, const std::vector<std::int32_t>& used, std::int32_t distance) {
  return std::any_of(used.begin(), used.end(),
                     [&](std::int32_t u) { return std::abs(u - bar) <= distance; });
}

// Exactly 0 and 24, the defaults of a new scenario, mean that no hour is excluded.
bool HasTimeFilter(const TBack_Testing_Info& info) {
  return !(info.Lbc0H == 0 && info.Lbc24H == 24);
}

// The slack of 0.01 hour (36 seconds) keeps bars on the limits despite rounding: 9 to 17 admits
// 8.99 to 17.01. Lbc0H must not exceed Lbc24H by more than that slack, or no hour passes.
bool PassesTimeFilter(const TBack_Testing_Info& info, double hour) {
  return hour >= info.Lbc0H - 0.01 && hour <= info.Lbc24H + 0.01;
}

// The model's inputs are made for the LBC itself and are loaded at every
// shift.
bool InputsFollowLbc(const TBT_Model_Info& model) {
  // Only the part before "@" is compared; a name without "@" is compared whole, since find then
  // returns npos.
  const std::string head = model.Name.substr(0, model.Name.find('@'));
  return head == kSpectralModelName || head == kAstroModelName;
}

}  // namespace

// An empty backup name gives an empty path, which WriteBackTestingBackup takes as "no backup" and
// reports as false.
std::string BackTestingBackupPath() {
  const std::string base = BackTestingBaseName(BackTestingSettings().BTBackupName);
  return base.empty() ? std::string{} : ProgramFilePath(kReportsFolder) + base + ".bt_result";
}

bool WriteBackTestingBackup(const TBack_Testing_Info& info) {
  const std::string path = BackTestingBackupPath();
  if (path.empty()) return false;
  WriteFolderInfo(ProgramFilePath(kReportsFolder), "BT Reports");
  return WriteBackTestingInfo(info, path, true);
}

// The match ignores case and may lie anywhere in the name, not just at its end. ReadScenarioForRun
// decides by it alone whether a run is resumed.
bool IsBackTestingResultsName(const std::string& file_name) {
  std::string upper = file_name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find(".BT_RESULT") != std::string::npos;
}

// Sets `resume` from the file name. The old scenario and its results are dropped before reading,
// so they do not survive a failed read.
bool ReadScenarioForRun(TBack_Testing_Info& info, const std::string& file_name, TPerBarTable& table,
                        const TQoraDoubleList& time_axis, bool& resume, std::string& error) {
  resume = IsBackTestingResultsName(file_name);
  error.clear();
  info.Clear();
  info.FreeResults();
  if (!ReadBackTestingInfo(info, file_name, table, time_axis, resume, error)) return false;
  if (resume && !info.HasResults()) {
    // A results file whose results are cut short would otherwise start a
    // fresh run over the stored ones.
    if (error.empty()) error = "The file " + file_name + " holds no back testing results!";
    return false;
  }
  // The reader may leave a text even when it succeeds; callers get an empty error together with
  // true.
  error.clear();
  return true;
}

TBackTestingRunner::TBackTestingRunner(TBackTestingHost& host, TBackTestingProgress& progress,
                                       TUniformRandom& random)
    : host_(host), progress_(progress), random_(random) {}

// Hands control back to the host and remembers a refusal: once gone_ is set, HandBack is not
// called again until the next Run resets it. Callers must stop using the host when this returns
// false.
bool TBackTestingRunner::Alive() {
  if (!gone_ && !host_.HandBack()) gone_ = true;
  return !gone_;
}

// Chooses the bar of step j: first at a constant shift from base (base 1000, shift 20, j = 3 gives
// 1060), then by the hour filter, then by random draws in modes 1 to 3, which replace the earlier
// choice. Success moves the host's LBC and adds the bar to `used`; failure returns a Message and
// changes neither.
TLbcPlacement TBackTestingRunner::PlaceLbc(const TBack_Testing_Info& info, std::int32_t base,
                                           std::int32_t j, std::int32_t model_kind,
                                           std::int32_t basic_interval,
                                           std::vector<std::int32_t>& used) {
  TLbcPlacement p;
  const std::int32_t count = host_.BarCount();
  // A shift below 1 would keep the filter walk below on the same bar or send it backwards.
  const std::int32_t shift = std::max(1, info.Shift);
  std::int64_t bar = std::int64_t{base} + std::int64_t{shift} * j;

  if (HasTimeFilter(info)) {
    // The walk starts again from base for every step and takes qualifying bar number j + 1, so j =
    // 2 gets the third candidate whose hour passes. Steps therefore stay distinct without
    // consulting `used`.
    std::int32_t qualifying = 0;
    std::int64_t candidate = base;
    for (std::int32_t n = 0;; ++n, candidate += shift) {
      if (n >= kMaxFilterCandidates) {
        p.Message = kNoManyPriceBars;
        return p;
      }
      if (candidate >= count - 3) {
        // The walk left the history: the bar lies beyond it.
        bar = count;
        // In mode 0 the value count fails the range check at the end and gives kLbcOutOfRange; in
        // modes 1 to 3 a draw still replaces it.
        break;
      }
      // The hour tested is that of the bar after the candidate; the check against count - 3 keeps
      // that index within the history.
      const double hour = host_.LocalHour(static_cast<std::int32_t>(candidate) + 1);
      if (PassesTimeFilter(info, hour) && ++qualifying == j + 1) {
        bar = candidate;
        break;
      }
    }
  }

  const std::int32_t mode = info.LbcMode;
  if (mode >= 1 && mode <= 3) {
    // The oscillator is fetched once per run, and only for the modes that read it; Run resets the
    // flag.
    if ((mode == 1 || mode == 3) && !oscillator_ready_) {
      host_.Oscillator(oscillator_);
      oscillator_ready_ = true;
    }
    // Bars outside the oscillator read as 1e10, the "no value" mark, so draws at its edges are
    // refused instead of read out of bounds.
    const auto value = [&](std::int64_t b) {
      return b >= 0 && b < static_cast<std::int64_t>(oscillator_.size())
                 ? oscillator_[static_cast<std::size_t>(b)]
                 : 1e10;
    };
    const auto present = [](double v) { return v != 1e10; };
    const std::int32_t last = count - 1;
    // Leaves room after the border for the bars that the criteria verify. With 1000 bars, base 800
    // and a span of 50 the range is 999 - 4 - 50 - 800 = 145, so a random value of 1 gives bar
    // 945.
    const double range = static_cast<double>(last - 4 - info.VerificationSpan(true) - base);
    bool found = false;
    for (std::int32_t draw = 0; draw < kMaxLbcDraws && !found; ++draw) {
      const std::int64_t b = base + RoundEven(random_.Value() * range);
      // A history too short for the span draws before the base; a draw
      // before the first bar is no bar at all.
      if (b < 0) continue;
      const auto bi = static_cast<std::int32_t>(b);
      const bool unused = std::find(used.begin(), used.end(), bi) == used.end();
      bool ok = false;
      if (mode == 1) {
        const double a = value(b - 1), v = value(b);
        // Mode 1 wants a zero crossing between b - 1 and b: the product is negative on a change of
        // sign and zero when either value is zero.
        ok = present(a) && present(v) && a * v <= 0 && unused && !NearUsed(bi, used, 2);
      } else if (mode == 2) {
        ok = unused;
      } else {
        const double v0 = value(b), v1 = value(b + 1), v2 = value(b + 2);
        // Mode 3 wants a turning point: the product is positive only if the middle value is above
        // both neighbours or below both. Values 1, 3, 2 give 2 x 1 = 2 and pass; 1, 2, 3 give -1
        // and fail. The turn lies at b + 1, one bar after the chosen bar.
        ok = present(v0) && present(v1) && present(v2) && (v1 - v0) * (v1 - v2) > 0 && unused &&
             !NearUsed(bi, used, 2);
      }
      if (ok && b < count - 1 && !InFilter(host_.BarMoment(bi), host_.LbcFilter())) ok = false;
      if (ok && mode == 2 && HasTimeFilter(info) && b + 1 < count &&
          !PassesTimeFilter(info, host_.LocalHour(bi + 1)))
        ok = false;
      if (ok) {
        bar = b;
        found = true;
      }
    }
    if (!found) {
      p.Message = kNotEnoughPoints;
      return p;
    }
  }

  // At least one bar must follow the border, so the last bar is refused too.
  if (bar >= count - 1 || bar < 0) {
    p.Message = kLbcOutOfRange;
    return p;
  }
  p.Bar = static_cast<std::int32_t>(bar);
  // A third of a bar length past the bar's moment puts the border between this bar and the next
  // instead of exactly on a bar.
  host_.SetLbc(host_.BarMoment(p.Bar) + host_.BarLength() / 3);
  used.push_back(p.Bar);
  // Regime 0 trains from the first bar, regime 1 from basic_interval bars before the border (bar
  // 1060 and interval 500 give 560, never below 0). Regime 2 keeps the host's own start.
  if (model_kind == 0) host_.SetTrainingStart(0);
  if (model_kind == 1) host_.SetTrainingStart(std::max(0, p.Bar - basic_interval));
  p.TrainingText = host_.MomentText(host_.BarMoment(host_.TrainingStart())) + " - " +
                   host_.MomentText(host_.BarMoment(p.Bar));
  return p;
}

// Does nothing when BestModel names no model. The spectral and astro models are refused with a
// message.
void SetBestBackTestingModel(TBackTestingHost& host, const TBack_Testing_Info& info) {
  if (info.BestModel < 0 || info.BestModel >= info.ModelCount()) return;
  const TBT_Model_Info& best = info.Models[static_cast<std::size_t>(info.BestModel)];
  if (IsSpectralNNModel(best) || IsAstroNNModel(best)) {
    host.Message(kModelCannotBeSet);
    return;
  }
  // A model whose file went missing is passed over without a word.
  if (!host.SetBestModel(best, info.BestOutput)) return;
  host.Message("The best model " + best.Name + " is set in your Neural Network!");
}

// Does nothing while no report is open, so callers need not test whether the scenario wants one.
// The stream is binary, hence the explicit line ends.
void TBackTestingRunner::WriteReport(const std::string& line) {
  if (report_.is_open()) report_ << line << "\r\n";
}

void TBackTestingRunner::Run(TBack_Testing_Info& info, bool resume) {
  // The host regains control during a run through HandBack, so a second call could arrive while
  // the first is still active.
  if (running_) return;
  running_ = true;
  gone_ = false;
  ModelEndings.assign(info.Models.size(), std::string{});
  oscillator_.clear();
  oscillator_ready_ = false;
  backups_ = 0;

  // 1. Start.
  host_.DetachTimer(true);
  // RunModel writes the scenario's general options into the program-wide settings; this copy
  // undoes that at the end.
  const TNNSettings saved_settings = NNSettings();
  std::vector<std::string> captions = host_.Captions();
  for (std::string& c : captions)
    if (c.size() > kCaptionMax) c.resize(kCaptionMax);
  host_.SetCaptions(std::vector<std::string>(captions.size(), info.Name));
  host_.EnableForBackTesting(false);
  BreakFlag = 0;
  SkipFlag = 0;

  bool ready = true;
  // Only a resumed run keeps its results: their step states tell RunModel which steps to pass
  // over.
  if (!info.HasResults() || !resume) ready = info.AllocateResults();
  info.Increments = std::clamp(info.Increments, 0, kMaxIncrements);

  // Progress receives the addresses of both flags, so it can change them while RunModel is polling
  // them.
  progress_.Start(info, &BreakFlag, &SkipFlag, info.Increments);
  host_.SetBackTestingMode(true);
  host_.SetOutputs(info.Outputs);
  // Read before any step moves the LBC: every step of every model is measured from this bar, not
  // from the step before.
  const std::int32_t base = host_.LbcIndex();
  const double saved_lbc = host_.Lbc();
  const std::int32_t saved_start = host_.TrainingStart();

  report_path_ = DetailedReportPath(BackTestingSettings().BTReportName);
  info.ReportFileName = report_path_;
  WriteFolderInfo(ProgramFilePath(kReportsFolder), "BT Reports");
  if (info.Pictures != 0 && !report_path_.empty()) {
    report_.open(platform::NativePath(report_path_), std::ios::binary | std::ios::trunc);
    WriteReport(HtmlReportHeader(kReportTitle));
  }

  step_counter_ = 0;
  host_.SetCloseButton(false);
  host_.SaveCurrentInputs(CurrentInputsFilePath());

  total_work_ = 0;
  // One estimate per step, 0 to N inclusive: estimates 100 and 300 with N = 5 give 600 + 1800 =
  // 2400. Widening to 64 bits comes before the multiplication.
  for (const TBT_Model_Info& m : info.Models)
    total_work_ += ModelWorkEstimate(m) * (std::int64_t{info.Increments} + 1);
  done_work_ = 0;
  progress_.SetPercent(0);
  progress_.SetShiftPosition(0);
  // A set Seed repeats the same random sequence for the LBC draws; otherwise the clock varies it.
  random_.Seed(Seed.value_or(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  estimate_.Start(0, total_work_);

  // Even without memory the run goes on to the ending below, which restores the captions, timer
  // and settings.
  if (!ready) {
    host_.Message("Not enough memory for the back testing results!");
  } else {
    // 2. The models.
    for (std::int32_t i = 0; i < info.ModelCount() && !gone_; ++i)
      if (!RunModel(info, i, base)) break;
  }

  // 3. End.
  if (!gone_) {
    progress_.SetPercent(100);
    progress_.SetShiftPosition(100);
    host_.SetBackTestingMode(false);
    host_.SetLbc(saved_lbc);
    host_.SetTrainingStart(saved_start);
  }
  if (report_.is_open()) {
    WriteReport("<hr><br><br>");
    WriteReport(HtmlReportFooter());
    report_.close();
  }
  DeleteFileIfExists(CurrentInputsFilePath());
  std::int32_t effective = 0;
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  if (!gone_) {
    progress_.ShowResults(info);
    SetBestBackTestingModel(host_, info);
    progress_.Finish();
    host_.EnableForBackTesting(true);
  }
  // Restored even when the host is gone, because these settings belong to the program and not to
  // the host.
  NNSettings() = saved_settings;
  if (!gone_) {
    host_.DetachTimer(false);
    host_.SetCaptions(captions);
    host_.SetCloseButton(true);
    host_.RunEnded();
  }
  // Cleared last, so a Run started from within RunEnded or the results display returns at once.
  running_ = false;
}

// Runs the steps of model i that are not yet done. Returns true to go on with the next model, also
// after a skip or a failed placement, and false to end the run: on a break, a lost host or when no
// inputs are available.
bool TBackTestingRunner::RunModel(TBack_Testing_Info& info, std::int32_t i, std::int32_t base) {
  const TBT_Model_Info& model = info.Models[static_cast<std::size_t>(i)];
  const std::int64_t estimate = ModelWorkEstimate(model);
  SkipFlag = 0;
  std::vector<std::int32_t> used;
  used.reserve(static_cast<std::size_t>(info.Increments) + 1);
  progress_.AddHistory("");
  progress_.AddHistory("Model : " + Trimmed(WithoutStyleMarkers(NNModelDescription(model, 2))));
  info.ApplyGeneralOptions(NNSettings());
  const std::int32_t n = info.Increments;
  // The same rule as in StepCount: a net that starts afresh at each step needs the full basic
  // interval and training steps, while one carried over from the step before needs only its
  // retraining.
  const bool afresh = info.Randomize != 0 || (info.LbcMode >= 1 && info.LbcMode <= 3);
  const bool fast = BackTestingSettings().FastCalculations;
  std::string performance;
  // A model that could not be loaded is tried again at the next shift
  // rather than trained on whatever inputs the workspace holds.
  bool loaded = false;

  for (std::int32_t j = 0; j <= n; ++j) {
    if (ModelIsHopeless(info, i)) return true;
    // This single cell (output 0, k 0, criterion 0) stands for the whole step, whatever the number
    // of outputs and criteria.
    if (info.State(i, 0, 0, j, 0) == 1) continue;

    host_.ClearStepsAndTradeMarks();
    progress_.SetPercent(total_work_ > 0 ? static_cast<std::int32_t>(
                                               RoundEven(100.0 * static_cast<double>(done_work_) /
                                                         static_cast<double>(total_work_)))
                                         : 0);
    done_work_ += estimate;
    progress_.EnablePreview();
    ++step_counter_;
    // StepCount reads these two fields, so they must be set before Train is called below.
    info.CurrentModel = i;
    info.CurrentStep = j;

    if (model.RegimeKind == 0) host_.SetRegimeAll();
    if (model.RegimeKind == 1)
      host_.SetRegimeLast(j == 0 || afresh ? model.BasicInterval : model.RetrainingInterval);
    if (model.RegimeKind == 2) host_.SetRegimeMultiframe(model.Memory);

    const std::string model_text = "Model : " + NNModelDescription(model, 100) + "  (" +
                                   std::to_string(i + 1) + "/" + std::to_string(info.ModelCount()) +
                                   ")";
    progress_.SetModelText(model_text);
    progress_.Update(info, i);
    if (n >= 2) progress_.SetShiftPosition(static_cast<std::int32_t>(RoundEven(100.0 * j / n)));

    if (j == 0) {
      WriteReport(kModelHeading + HtmlEscape(model_text) + "<br></b>");
      WriteReport(NNModelDescription(model, 108) + "</font></p><br>");
    }

    TLbcPlacement place = PlaceLbc(info, base, j, model.RegimeKind, model.BasicInterval, used);
    host_.LbcMoved();
    // Training must not see the bars after the border. They are restored on the paths that go on
    // using the host.
    host_.HideBarsAfterLbc();
    host_.ZoomToLbc(progress_.LeftMargin(), progress_.RightMargin());
    host_.Repaint();
    for (int k = 0; k < 5; ++k)
      if (!Alive()) return false;
    if (place.Message.empty()) progress_.SetLbcText("LBC : " + host_.MomentText(host_.Lbc()));

    // These two messages end the model before its inputs are loaded; kNoManyPriceBars is caught by
    // the later check.
    if (place.Message == kNotEnoughPoints || place.Message == kLbcOutOfRange || SkipFlag != 0) {
      host_.RestoreBarsAfterLbc();
      ModelEndings[static_cast<std::size_t>(i)] = place.Message;
      return true;
    }

    // Takes the label from the host's LBC, so it must run while this step's border is in place.
    const auto store_step = [&] {
      if (place.Bar < 0) return;
      std::string label = host_.MomentText(host_.Lbc());
      if (label.size() > kStepLabelMax) label.resize(kStepLabelMax);
      const auto s = static_cast<std::size_t>(j);
      if (s < info.StepLabels.size()) info.StepLabels[s] = label;
      if (s < info.StepMoments.size()) info.StepMoments[s] = host_.LocalMoment(place.Bar);
      if (s < info.StepCloses.size()) info.StepCloses[s] = host_.BarClose(place.Bar);
    };
    // Inputs are computed with all bars visible, and the later bars are hidden again before
    // training.
    const auto calculate = [&] {
      host_.RestoreBarsAfterLbc();
      if (fast) {
        const std::int32_t last_used = used.empty() ? base : used.back();
        const std::int32_t last = host_.BarCount() - 1;
        // The fast window covers the training interval and the verified bars with 100 spare on
        // each side: last used bar 1060, interval 500 and span 30 give 460 to 1190. The inner max
        // keeps the clamp's bounds in order when there are no bars.
        host_.CalculateInputs(
            std::clamp(last_used - model.BasicInterval - 100, 0, std::max(0, last)),
            std::clamp(last_used + info.VerificationSpan(true) + 100, 0, std::max(0, last)));
      } else {
        host_.CalculateInputs(-1, -1);
      }
      host_.HideBarsAfterLbc();
    };
    if (BreakFlag == 0) {
      // Other models keep their loaded inputs from step to step; those are recalculated only when
      // they reference a waveform.
      if (!loaded || InputsFollowLbc(model)) {
        if (host_.SetInputsFromRequest(model, info.DebugFlag != 0) != 0) {
          if (host_.CriteriaCount() == 0) {
            host_.RestoreBarsAfterLbc();
            host_.Message(kNoInputsMessage);
            return false;
          }
          WriteReport("<br>Model: " + HtmlEscape(NNModelDescription(model, 100)) + " skipped<br>");
          if (place.Message.empty()) store_step();
          host_.RestoreBarsAfterLbc();
          // The step's state stays unmarked, so a resumed run tries it again.
          continue;
        }
        loaded = true;
        calculate();
      } else if (host_.HasReferencedWaveform()) {
        calculate();
      }
    }
    // Catches a skip requested while the inputs were loading, and the placement message not
    // handled above.
    if (SkipFlag != 0 || !place.Message.empty()) {
      host_.RestoreBarsAfterLbc();
      ModelEndings[static_cast<std::size_t>(i)] = place.Message;
      return true;
    }

    host_.ZoomToLbc(progress_.LeftMargin(), progress_.RightMargin());
    progress_.SetLbcText("LBC : " + host_.MomentText(host_.Lbc()));
    store_step();

    if (BreakFlag == 0 && afresh) {
      host_.RandomizeNet();
      host_.RandomizeSubOptimization();
      if (!Alive()) return false;
    }
    performance.clear();
    if (BreakFlag == 0) host_.Train(info.StepCount());
    if (!Alive()) return false;
    if (SkipFlag != 0) {
      // The bars hidden for the training go back before the model ends.
      host_.RestoreBarsAfterLbc();
      return true;
    }
    // Scoring compares the forecast with the bars after the border, so they must be back first.
    host_.RestoreBarsAfterLbc();
    if (BreakFlag == 0) host_.ScoreCriteria(info, performance);

    if (const std::int32_t delay = progress_.DelaySeconds(); delay != 0) {
      host_.ZoomToLbc(progress_.LeftMargin(), progress_.RightMargin());
      host_.Repaint();
      if (!Alive()) return false;
      if (BreakFlag == 0) host_.Wait(delay * 1000);
    }

    if (report_.is_open()) {
      const std::string file = report_path_.substr(report_path_.find_last_of('/') + 1);
      // The step counter runs on across models, so picture names do not repeat within a run:
      // "report_x.html" at step 7 gives "report_x_7.jpg".
      const std::string picture =
          file.substr(0, file.find('.')) + "_" + std::to_string(step_counter_) + ".jpg";
      const std::string font = R"(<font color="#000000" size="3">)";
      WriteReport(R"(<p align="center"><img border="0" src=")" + picture + R"("></p>)");
      WriteReport(R"(<p align="center"><b>)" + font + HtmlEscape(host_.MomentText(host_.Lbc())) +
                  "</font></b></p>");
      WriteReport(R"(<p align="center">)" + font + "<b>Training Interval:</b> " +
                  HtmlEscape(place.TrainingText) + "</font></p>");
      if (!performance.empty())
        WriteReport(R"(<p align="center">)" + font + "<b>Model Performance:<br></b>" + performance +
                    " </font></p><br><br>");
      host_.SaveChartPicture(ProgramFilePath(kReportsFolder) + picture);
    }

    // Leaves before the step is marked, so an interrupted step is done again on resuming.
    if (BreakFlag != 0) return false;

    if (step_counter_ >= 6) estimate_.Text(done_work_);
    progress_.SetEstimateText(
        estimate_.GetText() + "  Memory: " +
        StrFormat("%7.3f", static_cast<double>(platform::FreePhysicalMemory()) / 1'000'000.0) +
        " Mb free");

    // Marked before the backup below, so that the backup already counts this step as done.
    info.State(i, 0, 0, j, 0) = 1;

    const std::int32_t b = BackTestingSettings().BackupInterval;
    // An interval of 0 turns backups off. The counter covers steps started in this run, not those
    // passed over as done; an interval of 10 saves at its multiples of 10 above
    // kStepsBeforeBackup.
    if (b != 0 && step_counter_ > kStepsBeforeBackup && step_counter_ % b == 0) {
      if (WriteBackTestingBackup(info)) ++backups_;
      if (!Alive()) return false;
    }
  }
  return true;
}

}  // namespace pendrel
