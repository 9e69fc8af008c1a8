#pragma once
// Astro techniques: a radix chart and a moment turned into a technique
// chart (a progression or direction by a time key, an arc direction, a
// planet arc, or one moving point), the aspects the technique chart makes
// with the radix and within itself, and the technique file that holds one
// settings section per technique.
//
// Moments are Julian centuries from JD 2415020.0; a year is 365.24219879
// days. Objects 18..29 are the house cusps 1..12, 35 and 36 the two lots.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/techniques/aspect_list.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/rect.h"
#include "foundation/program/abstract_bases.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TSpecIniFile;

// The time keys of the converted-moment techniques.
enum class TimeKey { None, SimpleRatio, AnaliticProgression, AnaliticDirection };
// The key named by a "TimeConv" text, letter case ignored; None for others.
TimeKey TimeKeyFromText(const std::string& text);
// The converted moment of T (mode 0) for a technique counting from T0:
// "SIMPLE_RATIO" T0 + (T - T0) / ratio; "ANALITIC_PROGRESSION" the directed
// moment of the support place by `method`; "ANALITIC_DIRECTION" that moment
// directed again. 1e10 when there is none (a ratio of 0, a failed
// direction, no key).
double ConvertedMoment(TimeKey key, const TBirthData& support, int method, double ratio, double T,
                       double T0);
// The rate of converted time per real time (mode 1); 1e10 without a key or
// with a ratio of 0.
double ConvertedRate(TimeKey key, double ratio);

inline constexpr std::size_t kTechniqueSectionMax = 50;
inline constexpr std::size_t kTechniqueNameLength = 60;
inline constexpr std::size_t kTechniqueSecondNameLength = 21;
inline constexpr int kTechniqueOrbKinds = 11;
inline constexpr int kLotObject1 = 35;
inline constexpr int kLotObject2 = 36;
// "CuspFromObj" that directs the midheaven by one degree a year.
inline constexpr std::int32_t kCuspOneDegreePerYear = 1000000;

// The settings of a technique as its file section gives them. Only the
// fields of its Kind are read.
struct TechniqueSettings {
  std::string Name;
  std::string Break_Name;
  std::string ULE_Name;
  std::int32_t SupportChart = 0;
  std::int32_t SupportChartUsesLocalChart = 0;
  std::int32_t Kind = -1;  // 0 converted moment, 1 arc direction, 2 planet arc, 3 moving point
  // Kinds 0 and 2.
  TimeKey TimeConv = TimeKey::None;
  double AdditionalR = 1e10;
  std::int32_t AdditionalI = -1;
  // Kind 0.
  std::int32_t TransitCoordFrom = -1;
  std::int32_t CuspFromObj = -1000;
  // Kind 2.
  std::int32_t PlanetsArc = -1;
  // Kind 1.
  double DegrPerYear = 1e10;
  std::int32_t RefProection = -1;
  // Kind 3.
  std::int32_t MPKind = -1;
  double MPBeginPoint = 1e10;
  std::int32_t MPBeginHouse = -1;
  double MPDegrPerYear = 1e10;
};

// What DrawWheel hands to the chart wheel.
struct TechniqueWheelData {
  platform::TCanvas* Canvas = nullptr;
  TRect Rect;
  // 0 the technique chart alone, 1 the radix, 2 the radix inside and the
  // technique chart outside.
  int WheelMode = 0;
  bool ResetMarks = false;
  // The positions of the inner and outer rings; the outer ring is empty for
  // wheel modes 0 and 1. Flags of cusps hidden by the cusp mode are 0.
  TPositionsRec Inner;
  TPositionsRec Outer;
  bool HasOuter = false;
  // Daily motions for the retrograde marks (1e10 where unknown), and
  // whether the wheel takes the default motions of the astrology settings
  // instead.
  std::array<double, kChartBodyCount> InnerMotions{};
  std::array<double, kChartBodyCount> OuterMotions{};
  bool DefaultMotions = false;
  // The technique's aspects; the wheel writes the pixels of each line it
  // draws into them.
  TAsp_List* Aspects = nullptr;
  // The technique's mark tables, which the wheel makes and keeps.
  std::vector<std::shared_ptr<void>>* Marks = nullptr;
  // The caller's wheel options (the chart wheel's TTechniqueWheelOptions),
  // passed on unchanged; null for the wheel's defaults.
  const void* Options = nullptr;
};
using TechniqueWheelHook = std::function<void(const TechniqueWheelData&)>;
// The chart wheel registers its renderer here; without one nothing is drawn.
void SetTechniqueWheelHook(TechniqueWheelHook hook);

class TScan : public TScanAbstract {
 public:
  explicit TScan(std::int32_t number = 0);
  ~TScan() override;
  TScan(const TScan&) = delete;
  TScan& operator=(const TScan&) = delete;

  std::string GetName() const override { return Settings.Name; }
  std::string GetSecondName() const override { return Settings.Break_Name; }
  std::int32_t GetNumber() const override { return Number; }
  bool IsConverse() const override { return Settings.Kind == 0 && Settings.AdditionalR < 0; }

  // The handle by which aspect elements name this technique.
  std::uint32_t Handle() const { return handle_; }

  // Copies the section, Use, the all-kinds switch, settings, positions with Moving, orbs, aspect
  // and situation sets, the radix, support and progressed charts and the
  // number; not the later positions, motions, motion chart or aspects.
  void Assign(const TScan& other);
  // True when the section holds a complete technique; only then are the
  // section name, Use and the tables read.
  bool LoadFromIni(const TSpecIniFile& ini, const std::string& section);
  // Writes Use, the 22 orbs, the aspect and situation sets and the mask;
  // false when the settings file refused a line (a section name holding a
  // line break).
  bool SaveTablesToIni(TSpecIniFile& ini, const std::string& section) const;
  // Reads the settings keys in order and stops at the first that fails,
  // returning false; what was read stays in `out`.
  static bool ReadTechniqueSettings(const TSpecIniFile& ini, const std::string& section,
                                    TechniqueSettings& out);
  // The mask a technique with these settings has when its file gives none.
  static ObjectFlags DefaultMask(const TechniqueSettings& settings);

  // Coordinate 0 geocentric longitude, 1 geocentric latitude, 2 right
  // ascension, 3 declination, 4 heliocentric longitude; 1e10 for 1..4 above
  // object 14, for the Moon's heliocentric longitude and for others.
  double PositionValue(int coordinate, int object) const;
  void ClearPositions();

  // The support chart: the last return of the method's point before T (or
  // the radix moved by whole days), else the radix copy.
  void CalcSupportChart(const TChartRec& radix, const TBirthData& local, double T);
  // The technique chart at T; mode 0 or 1 chooses the birth data of the
  // mundane positions of converted-moment techniques (radix, local).
  void CalcPositions(const TChartRec& radix, const TBirthData& local, int mode, double T);
  // The chart at T, the chart `step_days` later and the daily motions.
  void CalcWithMotion(const TChartRec& radix, const TBirthData& local, int mode, double step_days,
                      double T);

  // Fills the aspect list with the aspects of the technique's objects to
  // the radix and among themselves in one coordinate kind and harmonic.
  void FindAspects(int coord_kind, int harmonic, bool clear_first, bool build, bool with_houses);
  // Hands the charts and the aspect list to the chart wheel. Cusp mode 0
  // hides the cusps, 1 all but the first and the tenth; other modes show
  // them. Wheel modes above 2 draw nothing.
  void DrawWheel(platform::TCanvas& canvas, const TRect& rect, int cusp_mode, int wheel_mode,
                 bool reset_marks, const void* options);
  // Frees the wheel's mark tables for this technique.
  void ClearWheelMarks() { WheelMarks.clear(); }

  // The section name cut to 50 characters, as the windows show it, and the
  // whole name, which the tables are written back under: a name cut short
  // would name another section.
  std::string Section;
  std::string FileSection;
  bool Use = true;
  // Whether the technique offers every coordinate kind or geocentric
  // longitude alone; the technique file keeps no such key, so all are.
  bool AllCoordinateKinds = true;
  TechniqueSettings Settings;
  TPositionsRec Positions;  // its flags are the mask
  bool Moving = false;
  TPositionsRec NextPositions;
  std::array<double, kChartBodyCount> Motions{};
  std::array<std::array<double, kTechniqueOrbKinds>, 2> Orbs{};  // [harmonic row][kind]
  ObjectSet Aspects;
  ObjectSet Situations;
  TChartRec Radix;
  TChartRec Support;
  TChartRec MotionChart;
  TChartRec Progressed;
  std::int32_t Number = 0;
  std::vector<std::shared_ptr<void>> WheelMarks;
  TAsp_List AspectList;

 private:
  bool CompleteRadix(const ObjectSet& wanted, const TBirthData& local, double T);
  void CalcConvertedMoment(const TBirthData& local, int mode, double T);
  void CalcArcDirection(const TBirthData& local, double T);
  void CalcPlanetArc(const TBirthData& local, double T);
  void CalcMovingPoint(const TBirthData& local, double T);
  void CalcLots();

  std::uint32_t handle_ = kNoScan;
};

// True when B lies in aspect `angle` (degrees, or the codes 1000 antiscion,
// 2000 contra-antiscion, 3000 parallel, 4000 contraparallel) with A, closer
// than `orb`; the antiscia always take an orb of 1 degree. False when A or
// B is missing.
bool AspectWithinOrb(double angle, double orb, double a, double b);
// An element's distance from exactness, its objects looked up afresh in the
// technique and the radix chart; 1e10 when it is not in aspect.
double ElementValue(const TChartRec& radix, const TScan& technique, const TAspElement& element);

class TScanList {
 public:
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TScan& GetItem(int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TScan& GetItem(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  void ClearWheelMarks();
  // Reads every complete section of the file, numbered by its place among
  // the file's sections, and fills the technique name tables; a missing
  // file gives an empty list.
  void LoadFromFile(const std::string& file_name);
  // Writes back the tables of every technique into its own section; false
  // when a section refused its tables or the file cannot be written. The
  // names of the techniques refused go to `refused` when it is given.
  bool SaveToFile(const std::string& file_name, std::vector<std::string>* refused = nullptr) const;
  void CalcAll(const TChartRec& radix, const TBirthData& local, double T);
  void CalcAllWithMotion(const TChartRec& radix, const TBirthData& local, int mode,
                         double step_days, double T);
  // The technique with this handle, or null.
  TScan* FindHandle(std::uint32_t handle);

 private:
  std::vector<std::unique_ptr<TScan>> items_;
};

// The live technique of this handle (any list's), or null.
TScan* TechniqueOfHandle(std::uint32_t handle);

// The file name of the technique file in the program folder.
inline constexpr const char* kTechniqueFileName = "Qoradine.scn";
// The program-wide technique list, read from the technique file at start.
TScanList& ProgramTechniques();
void LoadProgramTechniques();
// The step in days of the last CalcWithMotion of any technique.
double LastTechniqueMotionStep();

}  // namespace pendrel
