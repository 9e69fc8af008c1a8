// Worksheet views: the input is read as a worksheet's settings text and its
// "VIEW" keys taken over the current view. Opened on a history, the view
// lies inside it whatever the keys hold (a moment that is no number
// included); what was read is written and read back the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/files/settings_file.h"
#include "fuzz_support.h"
#include "scripts/worksheet_file.h"

using pendrel::TWorksheetView;
using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::TSpecIniFile ini("");
  ini.SetText(std::string(pendrel::fuzz::Bytes(data, size)));
  const TWorksheetView current{3, 40, 1.5, 2.5, 4, 60};
  const TWorksheetView read = pendrel::ReadWorksheetView(ini, current);

  // 300 slots, moments 1..30, 350 axis entries (indexes 1..349); the index
  // of a moment is found as the open does it, here by its tenths.
  constexpr double kFirst = 1, kLast = 30;
  const auto index_of = [](double t) {
    Check(t >= kFirst && t <= kLast, "an index asked for a moment outside the history");
    return static_cast<std::int32_t>(t * 10);
  };
  const TWorksheetView v = pendrel::ClampWorksheetView(read, 300, kFirst, kLast, 350, index_of);
  Check(v.FirstSlot >= 1 && v.FirstSlot <= 300 && v.LastSlot >= 1 && v.LastSlot <= 300,
        "a slot outside the history");
  Check(v.FirstMoment >= kFirst && v.FirstMoment <= kLast && v.LastMoment >= kFirst &&
            v.LastMoment <= kLast,
        "a moment outside the history");
  Check(v.FirstIndex >= 1 && v.FirstIndex <= 349 && v.LastIndex >= 1 && v.LastIndex <= 349,
        "an axis index outside the history");

  pendrel::TSpecIniFile again("");
  pendrel::WriteWorksheetView(again, read);
  const TWorksheetView back = pendrel::ReadWorksheetView(again, TWorksheetView{});
  Check(back.FirstSlot == read.FirstSlot && back.LastSlot == read.LastSlot &&
            back.FirstIndex == read.FirstIndex && back.LastIndex == read.LastIndex,
        "a slot or an index changed through the keys");
  Check(pendrel::fuzz::SameDouble(back.FirstMoment, read.FirstMoment) &&
            pendrel::fuzz::SameDouble(back.LastMoment, read.LastMoment),
        "a moment changed through the keys");
  return 0;
}
