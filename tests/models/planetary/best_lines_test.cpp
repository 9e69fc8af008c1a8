// The best planetary lines search: the candidates it counts, a hand-worked
// Sun line found through its copy 2, the start-point rule, the kinds
// counted apart, the bar range, natal levels, breaking off and appending;
// the module window's view arithmetic, colours and scales; project files.
#include "models/planetary/best_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "line_fixture.h"
#include "platform/os.h"

namespace pendrel::test {
namespace {

class BestLinesTest : public PlanetaryLineTest {
 protected:
  // 100 bars; the Sun's geocentric longitude is 10 + bar, so copy x of
  // the one-degree-to-one-unit Sun line reads 10 + bar + 360 x.
  void SetUp() override {
    PlanetaryLineTest::SetUp();
    MakeTable(100);
    std::vector<double> sun;
    for (int i = 1; i <= 100; ++i) sun.push_back(10.0 + i);
    SetLongitudes(0, sun);
  }
  // Only the Sun, only Geo, harmonic 1: 18 candidates, of which only the
  // scale 1 and sign + can pass through points on one copy.
  static TBestLinesOptions SunOnly(int min_hits) {
    TBestLinesOptions o;
    o.MinHits = min_hits;
    o.Helio = false;
    o.TransitObjects = ObjectSet{0};
    o.Harmonics = ObjectSet{1};
    o.FirstBar = 2;
    o.LastBar = 99;
    o.PriceLow = 600;
    o.PriceHigh = 900;
    return o;
  }
  static double OnCopy(int copy, int bar) { return 10.0 + bar + 360.0 * copy; }

  std::vector<std::unique_ptr<TLineAbstract>> Run(TBestLinesSearch& search,
                                                  TBestLinesResult* result = nullptr) {
    std::vector<std::unique_ptr<TLineAbstract>> out;
    const TBestLinesResult r = search.Run(out);
    if (result != nullptr) *result = r;
    return out;
  }
  // The kept line of the scale 1 and sign +.
  static const TLineAbstract* UnitLine(const std::vector<std::unique_ptr<TLineAbstract>>& lines) {
    for (const auto& l : lines)
      if (const auto* p = dynamic_cast<const TPlanetsLine*>(l.get());
          p != nullptr && p->ScaleIndex == 4 && p->Sign == 1)
        return p;
    return nullptr;
  }
};

TEST_F(BestLinesTest, CountsTheCandidatesOfTheOptions) {
  struct Case {
    const char* name;
    std::function<void(TBestLinesOptions&)> change;
    std::int64_t count;
  };
  const Case cases[] = {
      // (55 + 45) pairs x (18 + 11 x 54).
      {"defaults", [](TBestLinesOptions&) {}, 61'200},
      {"geo only", [](TBestLinesOptions& o) { o.Helio = false; }, 55 * 612},
      {"no subharmonics", [](TBestLinesOptions& o) { o.Subharmonics = false; },
       100 * (18 + 11 * 36)},
      {"sidereal only: one body",
       [](TBestLinesOptions& o) { o.Geo = o.Helio = false, o.Sidereal = true; }, 10 * 612},
      {"declination only",
       [](TBestLinesOptions& o) { o.Geo = o.Helio = false, o.Declination = true; }, 55 * 612},
      {"neither pass", [](TBestLinesOptions& o) { o.Transit = false; }, 0},
      // Natal: 10 objects x 12 x 9 geocentric, objects 2..9 heliocentric.
      {"natal only", [](TBestLinesOptions& o) { o.Transit = false, o.Natal = true; },
       10 * 108 + 8 * 108},
      {"natal declination is not searched",
       [](TBestLinesOptions& o) {
         o.Transit = false, o.Natal = true, o.Geo = o.Helio = false, o.Declination = true;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBestLinesOptions o;
    c.change(o);
    TBestLinesSearch search(*table_, o, {}, std::nullopt);
    EXPECT_EQ(search.CountCandidates(), c.count);
  }
}

TEST_F(BestLinesTest, FindsThreeTopsOnCopyTwoOfTheSunLine) {
  const std::vector<LinesPoint> tops = {
      {20, 1, OnCopy(2, 20)}, {40, 1, OnCopy(2, 40)}, {60, 1, OnCopy(2, 60)}};
  TBestLinesSearch search(*table_, SunOnly(3), tops, std::nullopt);
  TBestLinesResult result;
  auto lines = Run(search, &result);
  EXPECT_EQ(result.Total, 18);
  EXPECT_EQ(result.Done, 18);
  EXPECT_EQ(result.Important, 1);
  ASSERT_EQ(lines.size(), 1u);
  const auto* line = dynamic_cast<const TPlanetsLine*>(lines[0].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->ScaleIndex, 4);
  EXPECT_EQ(line->Sign, 1);
  EXPECT_TRUE(line->ErrorText.empty());
  EXPECT_EQ(line->HitKinds, ObjectSet{kHitTops});
  EXPECT_EQ(line->Points, (std::vector<TIntersect>{{2, 20, 1}, {2, 40, 1}, {2, 60, 1}}));
}

TEST_F(BestLinesTest, WithAStartPointOnlyCopiesThroughItQualify) {
  // One top on copy 2 and one bottom on copy 1: with one hit enough both
  // copies qualify.
  const std::vector<LinesPoint> points = {{20, 1, OnCopy(2, 20)}, {30, -1, OnCopy(1, 30)}};
  {
    TBestLinesSearch search(*table_, SunOnly(1), points, std::nullopt);
    auto lines = Run(search);
    ASSERT_NE(UnitLine(lines), nullptr);
    EXPECT_EQ(UnitLine(lines)->HitKinds, (ObjectSet{kHitTops, kHitBottoms}));
  }
  // Anchored on copy 2 at bar 50: that copy becomes copy 0, the start
  // point counts as a hit without direction, the bottom's copy is left.
  TBestLinesSearch search(*table_, SunOnly(1), points, TStartPoint{50, OnCopy(2, 50)});
  ASSERT_EQ(search.WorkingList().front(), (LinesPoint{50, 0, OnCopy(2, 50)}));
  auto lines = Run(search);
  ASSERT_NE(UnitLine(lines), nullptr);
  const TLineAbstract& line = *UnitLine(lines);
  EXPECT_EQ(line.HitKinds, (ObjectSet{kHitTops, kHitUndirected}));
  EXPECT_EQ(line.Points, (std::vector<TIntersect>{{0, 50, 0}, {0, 20, 1}}));
  // A start point on no line of the family: copy 0 passes through it and
  // meets neither point.
  TBestLinesSearch off(*table_, SunOnly(2), points, TStartPoint{50, OnCopy(2, 50) + 100});
  EXPECT_TRUE(Run(off).empty());
}

TEST_F(BestLinesTest, KindsAreCountedApartAndTheBarRangeOnlyCounts) {
  const auto line = Line(SingleBody(0), 600, 900);
  const std::vector<LinesPoint> mixed = {
      {20, 1, OnCopy(2, 20)}, {40, -1, OnCopy(2, 40)}, {60, 0, OnCopy(2, 60)}};
  {
    TBestLinesSearch two(*table_, SunOnly(2), mixed, std::nullopt);
    EXPECT_FALSE(two.TestTransitLine(*line));
    EXPECT_TRUE(line->Points.empty());
    TBestLinesSearch one(*table_, SunOnly(1), mixed, std::nullopt);
    EXPECT_TRUE(one.TestTransitLine(*line));
    EXPECT_EQ(line->HitKinds, (ObjectSet{kHitTops, kHitBottoms, kHitUndirected}));
    line->ClearPoints();
  }
  // The third top lies past the bar range: two count, three are recorded.
  const std::vector<LinesPoint> tops = {
      {20, 1, OnCopy(2, 20)}, {40, 1, OnCopy(2, 40)}, {60, 1, OnCopy(2, 60)}};
  TBestLinesOptions o = SunOnly(2);
  o.LastBar = 50;
  TBestLinesSearch ranged(*table_, o, tops, std::nullopt);
  EXPECT_TRUE(ranged.TestTransitLine(*line));
  EXPECT_EQ(line->Points.size(), 3u);
  line->ClearPoints();
  o.MinHits = 3;
  TBestLinesSearch three(*table_, o, tops, std::nullopt);
  EXPECT_FALSE(three.TestTransitLine(*line));
  // Just inside and just outside the accuracy (0.2 % of the price).
  const double p = OnCopy(2, 20);
  for (const auto& [offset, hit] :
       std::vector<std::pair<double, bool>>{{p * 0.0019, true}, {p * 0.0021, false}}) {
    TBestLinesSearch near(*table_, SunOnly(1), {{20, 1, p + offset}}, std::nullopt);
    line->ClearPoints();
    EXPECT_EQ(near.TestTransitLine(*line), hit) << offset;
  }
}

TEST_F(BestLinesTest, RunsAppendBreakStopsAndNatalLevelsAreFound) {
  const std::vector<LinesPoint> tops = {
      {20, 1, OnCopy(2, 20)}, {40, 1, OnCopy(2, 40)}, {60, 1, OnCopy(2, 60)}};
  std::vector<std::unique_ptr<TLineAbstract>> out;
  for (int run = 0; run < 2; ++run) {
    TBestLinesSearch search(*table_, SunOnly(3), tops, std::nullopt);
    search.Run(out);
  }
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->GetCaption(), out[1]->GetCaption());

  // A natal Sun at 100 degrees: the level of scale 1 and harmonic 1 is 100.
  ProgramCharts()[0].GeoLongitude[0] = 100;
  TBestLinesOptions o = SunOnly(2);
  o.Natal = true;
  o.NatalObjects = ObjectSet{0};
  const std::vector<LinesPoint> levels = {{20, -1, 100.5}, {30, 1, 250}, {40, -1, 99.5}};
  TBestLinesSearch search(*table_, o, levels, std::nullopt);
  std::vector<std::string> kept;
  search.Kept = [&kept](TLineAbstract& line) { kept.push_back(line.GetCaption()); };
  TBestLinesResult result;
  auto lines = Run(search, &result);
  EXPECT_EQ(result.Total, 18 + 9);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(kept.size(), 1u);
  const auto* natal = dynamic_cast<const TLineNatal*>(lines[0].get());
  ASSERT_NE(natal, nullptr);
  EXPECT_EQ(natal->ScaleIndex, 4);
  EXPECT_EQ(natal->HitKinds, ObjectSet{kHitBottoms});
  // The copy number of a natal hit is the point's place in the list.
  EXPECT_EQ(natal->Points, (std::vector<TIntersect>{{0, 20, -1}, {2, 40, -1}}));

  // "Break" in the natal pass: what was kept stays.
  TBestLinesSearch broken(*table_, o, levels, std::nullopt);
  broken.Step = [](const TBestLinesResult& r) { return r.Done < 18 + 5; };
  auto partial = Run(broken, &result);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(result.Done, 18 + 5);
  EXPECT_EQ(partial.size(), 1u);
}

TEST(LinesViewTest, ViewButtonsKeepFiveBarsAndClampToTheTable) {
  struct Case {
    const char* name;
    TLinesView view;
    TLinesViewCommand command;
    std::int32_t max_bar;
    bool changed;
    TLinesView after;
  };
  using C = TLinesViewCommand;
  const Case cases[] = {
      {"expand by 6 %", {100, 200}, C::kExpand, 1000, true, {94, 206}},
      {"narrow by 6 %", {100, 200}, C::kNarrow, 1000, true, {106, 194}},
      {"shift right", {100, 200}, C::kShiftRight, 1000, true, {106, 206}},
      {"shift left clamps", {3, 103}, C::kShiftLeft, 1000, true, {1, 97}},
      {"expand with d 0 still moves", {10, 16}, C::kExpand, 1000, true, {9, 17}},
      {"shift with d 0 moves one bar", {10, 16}, C::kShiftRight, 1000, true, {11, 17}},
      {"narrow below five bars refused", {10, 16}, C::kNarrow, 1000, false, {10, 16}},
      {"whole", {10, 16}, C::kWhole, 1000, true, {1, 1000}},
      {"five bars: whole refused", {1, 5}, C::kWhole, 5, false, {1, 5}},
      {"five bars: expand refused", {1, 5}, C::kExpand, 5, false, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLinesView v = c.view;
    EXPECT_EQ(ApplyLinesViewCommand(v, c.command, c.max_bar), c.changed);
    EXPECT_EQ(v.FirstBar, c.after.FirstBar);
    EXPECT_EQ(v.LastBar, c.after.LastBar);
  }
  // A drag across a 100-pixel panel over bars 1..101: a bar a pixel.
  TLinesView v{1, 101};
  EXPECT_FALSE(ZoomLinesView(v, 50, 51, 0, 100, 101));
  EXPECT_EQ(v.FirstBar, 1);
  EXPECT_TRUE(ZoomLinesView(v, 60, 20, 0, 100, 101));
  EXPECT_EQ(v.FirstBar, 21);
  EXPECT_EQ(v.LastBar, 61);
  // Seven pixels in bars, 1..1000.
  EXPECT_EQ(PickWindowBars({1, 101}, 700), 1);
  EXPECT_EQ(PickWindowBars({1, 10'001}, 700), 100);
  EXPECT_EQ(PickWindowBars({1, 1'000'001}, 700), 1000);
}

TEST(LinesModuleTablesTest, ColoursScalesCaptionAndTransparency) {
  EXPECT_EQ(ObjectColor(0), 0x00ADFFu);
  EXPECT_EQ(ObjectColor(9), 0x000080u);
  EXPECT_EQ(ObjectColor(10), 0x0000FFu);
  EXPECT_EQ(ObjectColor(19), 0x0000FFu);
  EXPECT_EQ(ObjectColor(11), 0xFF0000u);
  EXPECT_EQ(ObjectColor(30), 0xFFFF00u);
  EXPECT_EQ(ObjectColor(39), 0x00FF00u);
  EXPECT_DOUBLE_EQ(NatalScale(0), 0.001);
  EXPECT_DOUBLE_EQ(NatalScale(3), 1);
  EXPECT_DOUBLE_EQ(NatalScale(7), 10000);
  EXPECT_EQ(HarmonicsCaption(ObjectSet::Range(1, 12)), "H: 1;2;3;4;5;6;7;8;9;10;11;12;");
  EXPECT_EQ(HarmonicsCaption(ObjectSet{50, 3}), "H: 3;50;");
  EXPECT_EQ(TransparencyAlpha(255), 10);
  EXPECT_EQ(TransparencyAlpha(10), 255);
}

class LinesProjectTest : public BestLinesTest {
 protected:
  void SetUp() override {
    BestLinesTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("lines_project_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    BestLinesTest::TearDown();
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(LinesProjectTest, ReadsBackEveryPointOfALongLine) {
  std::vector<std::unique_ptr<TLineAbstract>> lines;
  auto line = Line(SingleBody(0), 600, 900);
  for (int i = 0; i < 20; ++i)
    line->Points.push_back(TIntersect{2, 3 + 4 * i, static_cast<std::int8_t>(i % 2 ? 1 : -1)});
  line->Color = 0x123456;
  const std::string text = line->ToText();
  ASSERT_GT(text.size(), 255u);
  const std::string caption = line->GetCaption();
  lines.push_back(std::move(line));
  lines.push_back(std::make_unique<TLineNatal>(table_.get(), 0, 1, 1, 0, kCoordinateGeo));
  const std::string file = File("p.pl_39");
  ASSERT_TRUE(SaveLinesProject(file, lines));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, text + "\r\n");  // the natal level is not written

  auto read = ReadLinesProject(file, *table_, 600, 900);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 1u);
  const TPlanetsLine& back = *(*read)[0];
  EXPECT_EQ(back.GetCaption(), caption);
  EXPECT_EQ(back.Points, lines[0]->Points);
  EXPECT_EQ(back.Color, 0x123456u);
  for (std::int64_t j = 0; j <= back.CopySpan(); ++j)
    EXPECT_TRUE(back.EnabledCopies.Contains(static_cast<int>(j)));

  // Natal levels only: an empty file, which opens as no lines.
  lines.erase(lines.begin());
  ASSERT_TRUE(SaveLinesProject(file, lines));
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  EXPECT_TRUE(bytes.empty());
  read = ReadLinesProject(file, *table_, 600, 900);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->empty());
  EXPECT_FALSE(ReadLinesProject(File("missing.pl_39"), *table_, 600, 900).has_value());
}

}  // namespace
}  // namespace pendrel::test
