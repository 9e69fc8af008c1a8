/*
 * Turns back-test models, criteria and statistics records into display text, and ranks the
 * combinations of model, output, net or linear model (k 0 or 1) and criterion. Text for the lists
 * is built with style markers in it, and the plain forms strip them as the last step. The ranking
 * is tied to the texts: SearchBest finds its models by comparing their form 1001 description with
 * the caller's text, so a change to that form also changes which models are ranked together. One
 * search serves both BestModelScore and BestModelParameters, which differ in their mode 2 start
 * value and in what they keep. Nothing here changes the back-test data passed in.
 */
#include "models/neural/backtest/backtest_texts.h"

#include "events/models/event_models.h"
#include "foundation/files/ini_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/engine/net_settings_block.h"

namespace pendrel {

namespace {

// Two characters open a run but a single one closes it, so each text that starts with kOpenMarkers
// needs one kCloseMarker where the emphasis ends.
constexpr char kOpenMarkers[] = "\x02\x15";
constexpr char kCloseMarker[] = "\x05";

// Without a ';' find gives npos and substr returns the whole name. The result is a view into the
// argument and must not outlive it.
std::string_view FirstField(std::string_view name) {
  return name.substr(0, name.find(';'));
}

// Letter case of code page 1251: Latin and Cyrillic capitals to small.
std::string LowerText(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    // Where char is signed, a Cyrillic byte such as 0xC0 would be negative and miss the ranges
    // below. Capitals there lie 0x20 below their small letters (0xC0 becomes 0xE0), but 0xA8 pairs
    // with 0xB8, only 0x10 away, and so needs its own branch.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
      ch = static_cast<char>(c + 0x20);
    else if (c == 0xA8)
      ch = static_cast<char>(0xB8);
  }
  return out;
}

// Both separators count, whatever the platform: "Lib\a.x" and "Lib/a.x" both give "a.x". A name
// that ends in a separator gives "".
std::string FilePart(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The summary of the spectral or astro model's options, "" for others.
std::string OptionSummary(const TBT_Model_Info& m) {
  // Letter case counts in these two tests, unlike in BuiltInModel, so a built-in name in other
  // letter case gets no summary.
  if (IsSpectralNNModel(m)) return ModelSettingsSummary(m.FixedCycles);
  if (IsAstroNNModel(m)) return ProjectionSummary(m.AstroCycles);
  return "";
}

// StepUnit changes only the word after the number; the number itself is not converted.
std::string StepsText(const TBT_Model_Info& m) {
  return std::to_string(m.TrainingSteps) + " " + (m.StepUnit == 1 ? "epoh" : "steps");
}

// %f prints six decimals, so 0.5 appears as 0.500000.
std::string MemoryText(const TBT_Model_Info& m) {
  return StrFormat("%f", m.Memory);
}

// Form 2 of the combo boxes, from the name and the summary as given.
std::string ComboText(const TBT_Model_Info& m, const std::string& name_and_summary) {
  // With the name "a", 16 hidden neurons, RegimeKind 1 and a BasicInterval of 200 this gives "a
  // ;h16;bi=200". RegimeKind 0 adds nothing after the hidden count.
  std::string text = name_and_summary + " ;h" + std::to_string(m.HiddenNeurons);
  if (m.RegimeKind == 1) text += ";bi=" + std::to_string(m.BasicInterval);
  if (m.RegimeKind == 2) text += ";sm=" + MemoryText(m);
  return text;
}

}  // namespace

// The cast keeps bytes from 0x80 up, which would be negative and be dropped where char is signed.
// Tabs, CR and LF are below 24 and go too, so line breaks have to be added after this call.
std::string WithoutStyleMarkers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) > 23) out += c;
  return out;
}

bool IsSpectralNNModel(const TBT_Model_Info& model) {
  return FirstField(model.Name) == kSpectralModelName;
}

bool IsAstroNNModel(const TBT_Model_Info& model) {
  return FirstField(model.Name) == kAstroModelName;
}

TBuiltInModel BuiltInModel(std::string_view name) {
  // Copied into a string for the comparisons below, since FirstField returns only a view.
  const std::string first(FirstField(name));
  if (SameTextIgnoringCase(first, kCurrentModelName)) return TBuiltInModel::kCurrent;
  if (SameTextIgnoringCase(first, kSpectralModelName)) return TBuiltInModel::kSpectral;
  if (SameTextIgnoringCase(first, kAstroModelName)) return TBuiltInModel::kAstro;
  return TBuiltInModel::kNone;
}

std::int64_t ModelWorkEstimate(const TBT_Model_Info& model) {
  std::int64_t events = 0;
  switch (BuiltInModel(model.Name)) {
    case TBuiltInModel::kSpectral:
      events = 320;
      break;
    case TBuiltInModel::kAstro:
    case TBuiltInModel::kCurrent:
      events = 500;
      break;
    case TBuiltInModel::kNone: {
      // The model's file is loaded anew on each call just to count its events, so an estimate for
      // such a model costs a file read.
      TEvList list;
      list.LoadFromFile(ModelFilePath(model), "", 0);
      events = list.Count();
      break;
    }
  }
  // events is 64 bits wide and stands first, so the whole product is formed in 64 bits: 500 events
  // x 1000000 steps x 64 neurons is 32000000000, too much for 32 bits.
  return events * model.TrainingSteps * model.HiddenNeurons;
}

// All forms share the lower-case file name without its folder, so models of the same file name in
// different folders read alike.
std::string NNModelDescription(const TBT_Model_Info& m, std::int32_t form) {
  const std::string name = LowerText(FilePart(m.Name));
  const std::string summary = OptionSummary(m);
  const std::string s = summary.empty() ? "" : " (" + summary + ")";
  const std::string hidden = std::to_string(m.HiddenNeurons);
  const std::string basic = std::to_string(m.BasicInterval);
  if (form == 0 || form == 1) {
    std::string text = kOpenMarkers + name + s + kCloseMarker;
    if (m.RegimeKind == 0) text += " (TI=All bars " + StepsText(m) + ")";
    if (m.RegimeKind == 1) text += " (TI=" + basic + " bars before LBC " + StepsText(m) + ")";
    if (m.RegimeKind == 2) text += " (nn multiframe sm=" + MemoryText(m) + " " + StepsText(m) + ")";
    text += " (hidden=" + hidden;
    // A ModelChoice other than 1 or 2 counts as both models.
    text += m.ModelChoice == 1 ? " ; NN)" : m.ModelChoice == 2 ? " ; LIN)" : " ; NN+LIN)";
    return form == 1 ? WithoutStyleMarkers(text) : text;
  }
  if (form >= 2 && form <= 99) return ComboText(m, name + s);
  if (form == 100) return name + s;
  if (form == 101) return hidden + " hidden";
  if (form == 102) {
    // HTML: the name comes from a file name or a scenario file.
    std::string text = ComboText(m, HtmlEscape(name + s));
    if (m.RegimeKind == 0) text += " all bars";
    if (m.RegimeKind == 1) text += " " + basic + " before LBC";
    if (m.RegimeKind == 2) text += " multiframe sm=" + MemoryText(m);
    return text + "<br> train " + StepsText(m) + ")";
  }
  if (form == 108) {
    std::string text = "<b>Topology:</b> " + hidden + " hidden units";
    if (m.RegimeKind == 0) text += "; <b>Training interval:</b> all available points before LBC; ";
    if (m.RegimeKind == 1)
      text += "; <b>Training interval:</b> last " + basic + " price points before LBC; ";
    if (m.RegimeKind == 2) text += "; <b>Training interval:</b> multiframe sm=" + MemoryText(m);
    return text + "<b>Train:</b> train " + StepsText(m) + ")";
  }
  // Serves as the grouping key of SearchBest. Hidden neurons, steps and training interval are left
  // out, so models that differ only in these fall into one group. Name and summary are escaped
  // separately to keep the <br> between them as markup.
  if (form == 1001) {
    std::string text = HtmlEscape(name);
    if (!summary.empty()) text += "<br>" + HtmlEscape(summary);
    return text;
  }
  return "";
}

// The position in the table is the method number, so entries must keep their order, and the upper
// bound in the range test must follow the table's length.
std::string DirectionMethodName(std::int32_t method) {
  static constexpr const char* kMethods[] = {"PMD (Primary moving direction)",
                                             "CD (Close direction) ",
                                             "IAD (Interval average direction)",
                                             "LRD (Linear regression direction) ",
                                             "PMD (Close)",
                                             "PMD (Linear regression)",
                                             "CDR (Close direction versus reconstr.)"};
  return method >= 0 && method <= 6 ? kMethods[method] : "";
}

std::string CriterionDescription(const TBT_Criterion& c, std::int32_t form) {
  const std::string bars = std::to_string(c.BarsAfterLbc);
  // Used for kinds 0 and 9 only; an unknown CompareMode leaves the wording empty.
  const auto compare = [&]() -> std::string {
    switch (c.CompareMode) {
      case 0:
        return "with index";
      case 1:
        return "with close";
      case 2:
        return "(reconstr.-close)";
      default:
        return "";
    }
  };
  std::string text = kOpenMarkers;
  switch (c.Kind) {
    case 0:
    case 9:
      text += (c.Kind == 0 ? "Correlation " : "Variance ") + compare() + " " + kCloseMarker + bars +
              " bars after LBC";
      break;
    case 1:
      // The std::string is needed because two character arrays cannot be joined with +.
      text += std::string("Next trade (Projection<->Target)") + kCloseMarker + " price movement";
      break;
    case 3:
      text += std::string("Next trade (Projection<->Close)") + kCloseMarker + " price movement";
      break;
    case 5:
      text += std::string("Next trade (Reconstruction Close<->Close)") + kCloseMarker +
              " price movement";
      break;
    case 2:
      text += std::string("Coincidence (Projection<->Target)") + kCloseMarker + bars +
              " bars after LBC";
      break;
    case 4:
      text +=
          std::string("Coincidence (Projection<->Close)") + kCloseMarker + bars + " bars after LBC";
      break;
    case 6:
      text += DirectionMethodName(c.DirectionMethod) + kCloseMarker + bars + " bars after LBC";
      break;
    case 7:
      text += std::to_string(c.AmountOfTrades) +
              " Trade signals (Swing=" + FloatToAdaptive(false, c.MinSwing) +
              (c.TradeMode == 1 ? "%, exclude first bar" : "%");
      if (c.Inversion == 1) text += " ,Inversion";
      text += std::string(")") + kCloseMarker + " ";
      break;
    case 8:
      // The count of 2 is fixed for this kind; only the window varies. The emphasis ends right
      // after it: with a window of 5 the plain text is "2 Trade signals within 5 bars after LBC".
      text += "2 Trade signals within " + std::to_string(c.TwoTradesWindow) + kCloseMarker +
              " bars after LBC";
      break;
    default:
      break;
  }
  return form == 1 ? WithoutStyleMarkers(text) : text;
}

std::string BTPointStatText(const TBTStat& stat, std::int32_t mode, bool show_r) {
  // The sum is taken in 64 bits so that two large counts cannot overflow. Zero must be ruled out
  // first because the total divides the share below: P=30 and M=20 give 50 and "+30/-20(60.0%)".
  const std::int64_t total = static_cast<std::int64_t>(stat.P) + stat.M;
  if (total == 0) return "***";
  std::string text;
  if (mode != 0) {
    text = "+" + std::to_string(stat.P) + "/-" + std::to_string(stat.M) + "(" +
           TrimShort(StrFormat("%4.1f", 100.0 * stat.P / static_cast<double>(total))) + "%)";
    if (stat.ChiSquare != 0 && total >= 9000) text += " ChSq=" + StrFormat("%3.1f", stat.ChiSquare);
  }
  // A mean of exactly 0 is treated like a missing one and not shown. In mode 0 the text then stays
  // empty, which differs from the "***" of a record without counts.
  if (show_r && stat.Mean != 0 && !IsMissing(stat.Mean)) {
    const std::string r = TrimShort(StrFormat("%5.3f", stat.Mean));
    if (mode == 0) text = r;
    if (mode == 1) text += "  r=" + r;
  }
  return text;
}

std::string NNModelSummaryHtml(const TBack_Testing_Info& info, std::int32_t mode,
                               std::int32_t model, std::int32_t output, std::int32_t k,
                               std::int32_t criterion, double value) {
  if (model < 0 || model >= info.ModelCount() || criterion < 0 ||
      criterion >= info.CriterionCount() || (k != 0 && k != 1))
    return "";
  const TBT_Model_Info& m = info.Models[static_cast<std::size_t>(model)];
  const TBT_Criterion& c = info.Criteria[static_cast<std::size_t>(criterion)];
  // The range test above leaves out the output, which InResults covers here. A combination without
  // results gets an empty record, so its counts read (+0/-0) while the caller's value is still
  // printed.
  const TBTStat stat = info.InResults(model, output, k, 0, criterion)
                           ? info.Stat(model, output, k, criterion)
                           : TBTStat{};
  const std::string counts = " (+" + std::to_string(stat.P) + "/-" + std::to_string(stat.M) + ")";

  std::string text =
      k == 0 ? "Neural Net (" + std::to_string(m.HiddenNeurons) + " hidden)" : "Linear Model";
  if (m.RegimeKind == 1)
    text += "<br>train " + std::to_string(m.BasicInterval) + " bars before LBC";
  if (m.RegimeKind == 2) text += "<br>multiframe sm=" + StrFormat("%f", m.Memory);

  const std::string horizon = "<br>forecast on " + std::to_string(c.BarsAfterLbc) + " bars";
  switch (c.Kind) {
    case 0:
    case 2:
    case 4:
    case 7:
    case 8:
      text += horizon;
      if (mode == 0) text += "<br>Chi Sq=" + StrFormat("%5.1f", value) + counts;
      if (mode == 1) text += "<br>Av. Correlation=" + StrFormat("%5.4f", value) + counts;
      if (mode == 2) text += "<br>Norm. Deviation=" + StrFormat("%5.4f", value);
      break;
    case 9:
      // A variance has no counts for and against, so they are left out and mode 0 adds no value
      // line.
      text += horizon;
      if (mode == 1) text += "<br>Av. Variance=" + StrFormat("%5.4f", value);
      if (mode == 2) text += "<br>Norm. Deviation=" + StrFormat("%5.4f", value);
      break;
    default:
      if (c.Kind == 1) text += "<br>Next Day Forecast";
      if (c.Kind == 6) text += "<br>Primary Movement Direction";
      if (mode == 0) text += "<br>Chi Sq=" + StrFormat("%5.4f", value) + counts;
      break;
  }
  return text;
}

namespace {

// kMissing marks a record that SearchBest must pass over. Without the count test in mode 0, a
// combination that was never counted would compete with its stored chi-square. An unknown mode
// makes every combination missing.
double RankedValue(const TBTStat& stat, std::int32_t mode) {
  switch (mode) {
    case 0:
      return static_cast<std::int64_t>(stat.P) + stat.M == 0 ? kMissing : stat.ChiSquare;
    case 1:
      return stat.Mean;
    case 2:
      return stat.Mean2;
    default:
      return kMissing;
  }
}

// The search of the ranking: the combination that last became the result,
// and the result.
TBTCombination SearchBest(const TBack_Testing_Info& info, std::string_view model_text,
                          std::int32_t mode, double mode2_start, const TBTCombination* skip,
                          double& result) {
  // Mode 2 looks for the smallest value and so starts high; the other modes look for the largest
  // and start low. If nothing is taken, this start value is what the caller gets, together with a
  // combination whose Model is -1.
  result = mode == 2 ? mode2_start : -10000;
  double smallest_variance = 1e20;
  TBTCombination found;
  const std::string wanted(model_text);
  for (std::int32_t m = 0; m < info.ModelCount(); ++m) {
    if (!SameTextIgnoringCase(NNModelDescription(info.Models[static_cast<std::size_t>(m)], 1001),
                              wanted))
      continue;
    for (std::int32_t o = 0; o < info.OutputCount(); ++o)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t c = 0; c < info.CriterionCount(); ++c) {
          if (!info.InResults(m, o, k, 0, c)) continue;
          if (skip && skip->Model == m && skip->Output == o && skip->K == k && skip->Criterion == c)
            continue;
          const double v = RankedValue(info.Stat(m, o, k, c), mode);
          if (IsMissing(v)) continue;
          bool taken = false;
          // For a variance smaller is better in every mode, so it is compared with its own running
          // minimum instead of result. All comparisons are strict: on equal values the earlier
          // combination stays.
          if (info.Criteria[static_cast<std::size_t>(c)].Kind == 9) {
            if (v < smallest_variance) {
              smallest_variance = v;
              taken = true;
            }
          } else {
            taken = mode == 2 ? v < result : v > result;
          }
          if (taken) {
            result = v;
            found = {m, o, k, c, v};
          }
        }
  }
  return found;
}

}  // namespace

double BestModelScore(const TBack_Testing_Info& info, std::string_view model_text,
                      std::int32_t mode) {
  double result = 0;
  SearchBest(info, model_text, mode, 1e14, nullptr, result);
  return result;
}

void BestModelParameters(const TBack_Testing_Info& info, std::string_view model_text,
                         std::int32_t mode, TBTCombination& best, TBTCombination& second) {
  // Needed only as the output argument: SearchBest resets it on entry, so the first search leaves
  // no threshold behind for the second. The values are returned in best and second, which must be
  // two distinct objects or the second result replaces the first.
  double result = 0;
  best = SearchBest(info, model_text, mode, 1e18, nullptr, result);
  second =
      best.Model >= 0 ? SearchBest(info, model_text, mode, 1e18, &best, result) : TBTCombination{};
}

std::string BackTestingBestText(const TBack_Testing_Info& info, std::int32_t model) {
  const bool all = model == -1;
  TBTSuccessRate best, worst;
  std::int32_t best_model = -1, worst_model = -1;
  // For -1 the loop covers all models, otherwise just the one given. Models without a success or a
  // failure are skipped, and equal rates keep the earlier model.
  for (std::int32_t m = all ? 0 : model; m < (all ? info.ModelCount() : model + 1); ++m) {
    TBTSuccessRate b, w;
    if (!ModelSuccessRates(info, m, b, w)) continue;
    if (best_model < 0 || b.Rate > best.Rate) best = b, best_model = m;
    if (worst_model < 0 || w.Rate < worst.Rate) worst = w, worst_model = m;
  }
  if (best_model < 0) return "";
  const auto line = [&](const TBTSuccessRate& r, std::int32_t m) {
    std::string text =
        StrFormat("%5.2f", 100 * r.Rate) + "% (+" + std::to_string(r.Successes) + "/-" +
        std::to_string(r.Failures) + ") " +
        CriterionDescription(info.Criteria[static_cast<std::size_t>(r.Criterion)], 0) +
        "  Criteria:" + info.Outputs[static_cast<std::size_t>(r.Output)]->ShortName;
    if (all) text += "  Model:" + NNModelDescription(info.Models[static_cast<std::size_t>(m)], 2);
    text += r.K == 0 ? " NN " : " LIN ";
    // Stripped line by line, because WithoutStyleMarkers would also remove the CR LF that joins
    // the two lines. A rate of 0.6 from 6 successes and 4 failures starts the line with "60.00%
    // (+6/-4)".
    return WithoutStyleMarkers(text);
  };
  std::string text = line(best, best_model);
  if (worst_model >= 0) text += "\r\n" + line(worst, worst_model);
  return text;
}

// Only members 0 to 3 have names; others in the set are ignored. Members 0 and 2 give "Short;Long
// Term", and none of the four gives "".
std::string OutputHorizonText(const std::bitset<208>& horizons) {
  static constexpr const char* kNames[] = {"Short", "Medium", "Long Term", "All"};
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!horizons.test(i)) continue;
    if (!text.empty()) text += ";";
    text += kNames[i];
  }
  return text;
}

// Zero means enough, so the result must not be tested like a bool. Without a minimum, an optimal
// interval of 1000 needs about 660 days: 700 gives 0 and 600 gives -1.
std::int32_t NNIntervalIsEnough(const TNetSettingsBlock& header, double days) {
  const double needed = IsMissing(header.MinTrainingInterval)
                            ? 0.66 * header.OptimalTrainingInterval
                            : header.MinTrainingInterval;
  return days >= needed ? 0 : -1;
}

}  // namespace pendrel
