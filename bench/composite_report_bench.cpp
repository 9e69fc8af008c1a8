// The newer composite window's report over 10 objects and 3 harmonics of the
// geocentric longitude (positions and differences: 165 terms, every one
// kept, no document and no pictures) on a 2,000-cell table, beside as many
// bare calculations of the window's model on the same table. Besides its
// calculations the run computes each kept term's Box curve, repaints the
// diagram and fills the list and the events; the aim for all of that is
// half the calculations again.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/older/older_report.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/newer_composite_window.h"
#include "platform/check_list_box.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "shell/lbc_profile.h"
#include "shell/ui/model_window.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kCells = 2'000;
constexpr std::int32_t kObjects = 10;
constexpr std::int32_t kHarmonics = 3;

struct Table {
  Table() : profile(table) {
    const double start = DateToCenturies(1990, 1, 2, 16);
    table.SetTimeRange(start, start + (kCells - 1) * DayInCenturies);
    table.Reallocate(kCells);
    TTime_Set& history = table.History();
    history.TimeTick = DayInCenturies;
    for (std::int32_t i = 1; i <= kCells; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = table.TimeOfBar(i);
      const double p = 100 + 0.01 * i + 5 * std::sin(i / 30.0);
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = p;
      history.AddBar(std::move(bar));
      TDynamicBar& cell = *table.Bar(i);
      for (std::size_t k = 0; k < 15; ++k)
        cell.Longitudes[k] = DoubleToReal6OrMissing(
            std::fmod(280 + 0.9856 * (i - 1) * (1 + 0.3 * static_cast<double>(k)) + 17.0 * k, 360));
    }
    history.ComputeTimeRange();
    ComputeFieldRanges(history);
    history.BuildTimeAxis(history.LastBarTime);
    table.ActiveObjects.fill(0);
    for (std::int32_t k = 0; k < kObjects; ++k)
      table.ActiveObjects[static_cast<std::size_t>(k)] = 1;
    table.BarsFilled = true;
    profile.SetLbc(table.TimeOfBar(kCells * 3 / 4));
  }
  TFindDynamic table;
  TPredictorProfile profile;
};

Table& Shared() {
  static Table table;
  return table;
}

struct Window {
  Window() {
    Table& t = Shared();
    TModelWindowLinks links;
    links.BarTable = &t.table;
    links.Profile = &t.profile;
    links.PanelHost = &host;
    links.ChartPaintBox = &chart;
    links.ViewFirstSlot = &first_slot;
    links.ViewLastSlot = &last_slot;
    links.ViewFirstIndex = &first_index;
    links.ViewLastIndex = &last_index;
    last_slot = t.table.Positions();
    last_index = std::max(t.table.History().TimeAxis.Count() - 1, 2);
    w = CreateModelWindow<RUR_S22_NewNew>(links);
    RUR_S22_AddSum1A& o = *w->ReportOptionsWindow;
    o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
    o.CheckBox12->setChecked(false);
    o.ComboBox1->setCurrentIndex(kFilterAllTerms);
    o.NumInp2->SetValue(0);
    for (QCheckBox* off :
         {o.CheckBox8, o.CheckBox9, o.CheckBox10, o.CheckBox18, o.CheckBox6, o.CheckBox16})
      off->setChecked(false);
    o.CheckBox1->setChecked(true);
    o.CheckBox15->setChecked(true);
    for (int item = 0; item < o.CheckListBox1->count(); ++item)
      o.CheckListBox1->SetChecked(item, item < kHarmonics);
  }
  ~Window() { delete w; }
  QWidget host, chart;
  std::int32_t first_slot = 1, last_slot = 1, first_index = 1, last_index = 1;
  RUR_S22_NewNew* w = nullptr;
};

constexpr std::int32_t kTerms = kObjects * kHarmonics + kObjects * (kObjects - 1) / 2 * kHarmonics;

void BM_ReportRun(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    window.w->ReportClick();
    benchmark::DoNotOptimize(window.w->ListBox1->count());
  }
  state.counters["kept"] = window.w->ListBox1->count();
  state.counters["terms"] = kTerms;
}
BENCHMARK(BM_ReportRun)->Unit(benchmark::kMillisecond);

// The terms of the report in its order: every object's position, then
// every pair (the later object first), each at every harmonic. Terms differ
// widely in cost (a pair of slow objects has too few cycles for the zone
// statistics), so the anchor calculates exactly these.
struct Term {
  std::int32_t first, second, harmonic;
};
std::vector<Term> ReportTerms(const RUR_S22_NewNew& w) {
  const auto code = [&w](std::int32_t item) { return w.ComboBox1->itemData(item).toInt(); };
  std::vector<Term> terms;
  for (std::int32_t i = 0; i < kObjects; ++i)
    for (std::int32_t j = 0; j < kHarmonics; ++j) terms.push_back({code(i), code(i), j});
  for (std::int32_t i = 0; i + 1 < kObjects; ++i)
    for (std::int32_t k = i + 1; k < kObjects; ++k)
      for (std::int32_t j = 0; j < kHarmonics; ++j) terms.push_back({code(k), code(i), j});
  return terms;
}

void BM_BareCalculations(benchmark::State& state) {
  // The window's own model with the options its controls give, so both
  // sides calculate the same terms the same way.
  Window window;
  window.w->ReadOptions();
  TNewerCompositeModel& model = *window.w->Model();
  const std::vector<Term> terms = ReportTerms(*window.w);
  for (auto _ : state) {
    for (const Term& term : terms) {
      model.Options.FirstObject = term.first;
      model.Options.SecondObject = term.second;
      model.Options.HarmonicItem = term.harmonic;
      model.CalculateComposite();
      benchmark::DoNotOptimize(model.CompositeCurve().GetValue(kCells));
    }
  }
  state.counters["terms"] = static_cast<double>(terms.size());
}
BENCHMARK(BM_BareCalculations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The window reads and writes its settings in a program folder of its
  // own, removed at the end.
  std::string folder = (std::filesystem::temp_directory_path() / "pendrel-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  platform::SetProgramFolder(folder + "/");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
