#pragma once
// The companion atlas program of the chart-data dialog: a program of the
// program folder that the dialog starts with the chart's date, caption,
// place and coordinates, and that answers by writing the chosen town into a
// link record and telling the dialog (message 1616 with first argument
// 1000) on the dialog's socket.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// The program's name: key "AtlasProgram" of section "COMPANIONS" of the
// general settings file.
inline constexpr char kAtlasProgramKey[] = "AtlasProgram";
inline constexpr char kAtlasProgramDefault[] = "pd_atlas";
// The environment variable that hands the program the socket to tell.
inline constexpr char kAtlasLinkSocketVariable[] = "PENDREL_LINK_SOCKET";
inline constexpr char kAtlasLinkSocketName[] = "pendrel-atlas-link";
inline constexpr int kAtlasLinkMessage = 1616;
inline constexpr std::int64_t kAtlasLinkWritten = 1000;

// The link record in the program folder: the place as a short string of at
// most 100 characters (101 bytes), then zone, latitude and longitude as
// little-endian doubles at 101, 109 and 117, packed and east and north
// positive.
inline constexpr char kAtlasLinkFileName[] = "ORX_Link.$$$";
inline constexpr std::size_t kAtlasLinkRecordBytes = 125;
inline constexpr std::size_t kAtlasLinkPlaceMax = 100;

struct TAtlasLink {
  std::string Place;
  double Zone = 0;
  double Latitude = 0;
  double Longitude = 0;
  bool operator==(const TAtlasLink&) const = default;
};

// The record, only from exactly 125 bytes with a place length of at most
// 100 and a finite zone within 24 hours, latitude within 90 and longitude
// within 180 degrees: the file comes from another program.
std::optional<TAtlasLink> ParseAtlasLinkRecord(std::string_view bytes);
// The 125 bytes of a record (the place cut to 100 characters).
std::string AtlasLinkRecordBytes(const TAtlasLink& link);

// The path of the atlas program when its name is a plain file name and the
// file is in the program folder; empty otherwise.
std::string AtlasProgramPath();

// The program's seven arguments: day, month and year as integers, the
// caption, latitude and longitude (packed D.MMSS, signed) as decimal
// degrees with four decimals, and the place with every blank as "@".
std::vector<std::string> AtlasProgramArguments(int day, int month, int year,
                                               const std::string& caption, double latitude,
                                               double longitude, const std::string& place);

}  // namespace pendrel
