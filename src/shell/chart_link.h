#pragma once
// The link to a companion astrology program: each time a moment is chosen
// on a chart, the birth data of the program's charts go into a small link
// file in the program folder, and the companion is told to read it. Nothing
// is read back.
//
// The link file holds three records of 387 bytes and nothing else: the birth
// data of chart 0 (131 bytes, as PackBirthData stores them) followed by its
// name as a short text of 256 bytes, the same record again, and the record
// of chart 2 at the chosen moment in that chart's own zone (a copy: chart 2
// itself stays as it is).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pendrel {

struct TChartRec;

inline constexpr std::size_t kInterLinkRecordBytes = 387;
inline constexpr std::size_t kInterLinkFileBytes = 3 * kInterLinkRecordBytes;
inline constexpr char kInterLinkFileName[] = "QoraInterLink.$$$";
// The companion's message, and its first argument: "a chart was written".
inline constexpr int kCompanionMessage = 1616;
inline constexpr std::int64_t kCompanionChartsWritten = 3;
// The start of the companion's socket name in this user's socket folder.
inline constexpr char kCompanionSocketName[] = "pendrel-companion";

// One record: the chart's birth data and its name.
void PackInterLinkRecord(const TChartRec& chart,
                         std::span<std::uint8_t, kInterLinkRecordBytes> out);
// The whole file for the moment (Julian centuries, universal time).
std::string InterLinkFileBytes(const TChartRec& chart0, const TChartRec& chart2, double moment);
// Writes the file at `path` from the program's charts 0 and 2, whole or not
// at all (an old file stays when the new one cannot be written). Nothing
// without a moment (1e10). True when the file was written.
bool WriteInterLinkFile(const std::string& path, double moment);

}  // namespace pendrel
