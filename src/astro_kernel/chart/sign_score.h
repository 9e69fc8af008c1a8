#pragma once
// The twelve-item sign score of a chart: ten bodies, a placeholder and the
// lunar node, each with its zodiac sign and the sign it has in a natural
// order of signs; every pair of items is related by how far their sign
// distances differ from the natural ones, and the score is the sum of all
// relations (the event engine takes the score minus 270).
#include <array>
#include <cstdint>

namespace pendrel {

struct TSignScoreItem {
  double Longitude = 0;
  std::uint8_t Motion = 1;  // 1 direct, 0 retrograde
  std::uint8_t Sign = 0;    // 1..12; 0 for the placeholder (item 10)
  std::uint8_t NaturalSign = 0;
  std::array<std::int16_t, 12> Relations{};  // relation of item j to this item
  std::int16_t RelationSum = 0;
  std::int16_t StrongCount = 0;
};

// Items: 0 the Moon, 1 the Sun, 2..9 Mercury .. Pluto, 10 no body, 11 the
// lunar node nearer the Moon.
struct TSignScoreRecord {
  std::array<TSignScoreItem, 12> Items{};
  std::int16_t Total = 0;
  std::uint8_t NodeChoice = 0;  // 1 the south node (object 31), 0 the north node (30)
  std::uint8_t Mode = 1;
  std::uint8_t ChartNumber = 0;
  std::uint8_t SecondChartNumber = 0;
};

inline constexpr int kSignScorePlaceholder = 10;

// Fills the record from program chart number - 1 (1..6; its geocentric
// longitudes and daily speeds) and leaves the score in Total. False, with
// the record untouched, for another chart number.
bool ComputeSignScore(int chart_number, int second_chart_number, int mode,
                      TSignScoreRecord& record);

}  // namespace pendrel
