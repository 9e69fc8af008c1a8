#include "astrology/tools/daily_aspects.h"

#include <algorithm>
#include <fstream>

#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kSection[] = "OPTIONS";
constexpr double kDaysPerCentury = 36525;
constexpr int kFastPoints[] = {35, 36, 38, 39};

bool HasFastPoint(const ObjectSet& objects) {
  for (int k = 18; k <= 29; ++k)
    if (objects.Contains(k)) return true;
  for (int k : kFastPoints)
    if (objects.Contains(k)) return true;
  return false;
}

}  // namespace

int DailyStepCount(int days, const ObjectSet& transit_objects) {
  if (!HasFastPoint(transit_objects)) return 60 * days;
  return days <= 4 ? 600 * days : 300 * days;
}

double DailyStepMoment(int i, int step_count, double start, int days) {
  // LinearInterpolate gives y0 when x1 = x0, so one step is the start.
  return LinearInterpolate(start, start + days / kDaysPerCentury, 1, step_count, i);
}

int InterpretationObjectCode(int object) {
  if (object >= 0 && object <= 9) return object + 1;
  switch (object) {
    case 30:
      return 11;
    case 18:
      return 12;
    case 27:
      return 13;
    default:
      return -1;
  }
}

int InterpretationAspectCode(int aspect) {
  switch (aspect) {
    case 1:
      return 1;
    case 5:
      return 2;
    case 4:
      return 3;
    case 3:
      return 4;
    case 2:
      return 5;
    default:
      return -1;
  }
}

TMemoInfo::TMemoInfo(const std::string& file_name) {
  std::ifstream in(platform::NativePath(file_name), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Lines.push_back(line);
  }
}

std::optional<std::string> TMemoInfo::FindText(int transit_object, int natal_object,
                                               int aspect) const {
  const int t = InterpretationObjectCode(transit_object);
  const int n = InterpretationObjectCode(natal_object);
  const int a = InterpretationAspectCode(aspect);
  if (t < 0 || n < 0 || a < 0) return std::nullopt;
  const std::string key =
      std::to_string(t) + " " + std::to_string(n) + " " + std::to_string(a) + " ";
  for (const std::string& line : Lines) {
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t quote = line.find('\'');
    std::string text = quote == std::string::npos ? std::string() : line.substr(quote + 1);
    if (!text.empty() && text.back() == '\'') text.pop_back();
    return text;
  }
  return std::nullopt;
}

void ReadDailyAspectSettings(const std::string& file_name, TDailyAspectSettings& s) {
  const TSpecIniFile ini(file_name);
  const TDailyAspectSettings before = s;
  ini.ReadSet(kSection, "RadixSet", before.RadixSet, s.RadixSet);
  ini.ReadSet(kSection, "UseTrans", before.UseTrans, s.UseTrans);
  ini.ReadSet(kSection, "UseAspects", before.UseAspects, s.UseAspects);
  s.CheckBox1 = ini.ReadBool(kSection, "CheckBox1", s.CheckBox1);
  s.CheckBox2 = ini.ReadBool(kSection, "CheckBox2", s.CheckBox2);
  s.CheckBox3 = ini.ReadBool(kSection, "CheckBox3", s.CheckBox3);
  s.CheckBox4 = ini.ReadBool(kSection, "CheckBox4", s.CheckBox4);
  s.CheckBox5 = ini.ReadBool(kSection, "CheckBox5", s.CheckBox5);
  s.SpinEdit2 = std::clamp(ini.ReadInteger(kSection, "SpinEdit2", s.SpinEdit2), 1, kMostDailyDays);
}

bool WriteDailyAspectSettings(const std::string& file_name, const TDailyAspectSettings& s) {
  TSpecIniFile ini(file_name);
  ini.WriteSet(kSection, "RadixSet", s.RadixSet);
  ini.WriteSet(kSection, "UseTrans", s.UseTrans);
  ini.WriteSet(kSection, "UseAspects", s.UseAspects);
  ini.WriteBool(kSection, "CheckBox1", s.CheckBox1);
  ini.WriteBool(kSection, "CheckBox2", s.CheckBox2);
  ini.WriteBool(kSection, "CheckBox3", s.CheckBox3);
  ini.WriteBool(kSection, "CheckBox4", s.CheckBox4);
  ini.WriteBool(kSection, "CheckBox5", s.CheckBox5);
  ini.WriteInteger(kSection, "SpinEdit2", s.SpinEdit2);
  return ini.UpdateFile();
}

}  // namespace pendrel
