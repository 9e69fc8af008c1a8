#pragma once
// The settings block of a neural net: 2,844 bytes stored verbatim in the
// net file, kept by the workspace across rebuilds of its net. Its fields sit
// at fixed offsets (the comments give them); strings are a length byte and
// a fixed room, so a string of room n takes n + 1 bytes.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pendrel {

// Activation of a layer's units from their summed input x.
enum TActivationKind : std::uint8_t {
  kActivationLogistic = 0,  // 1 / (1 + exp(-g x)), "Sigmoid"
  kActivationLinear = 1,    // 0.25 x + 0.5, "Linear"
  kActivationMixed = 2      // linear for x >= 0, logistic below, "Sigmoid-Linear"
};

// Which model's error moves the inputs' orbs and shifts.
enum TOrbDriverKind : std::uint8_t { kOrbDriverNet = 0, kOrbDriverLinear = 1, kOrbDriverNone = 2 };

struct TNetSettingsBlock {
  static constexpr std::size_t kSize = 2844;
  static constexpr std::size_t kMemoLength = 1500;

  // 0: layers of the net the workspace builds, 3 or 4.
  std::int32_t Kind = 3;
  // 4, 8: units of the first and of the second hidden layer.
  std::int32_t HiddenUnits = 32;
  std::int32_t SecondHiddenUnits = 16;
  // 12: activation kind of layers 2, 3, 4 and 5.
  std::array<std::uint8_t, 4> Activation{kActivationLogistic, kActivationLinear,
                                         kActivationLogistic, kActivationLogistic};
  // 16, 17: the net, the linear model is computed and trained.
  std::uint8_t UseNN = 1;
  std::uint8_t UseLIN = 1;
  // 18
  std::uint8_t OrbDriver = kOrbDriverNet;
  // 19: the net's weight count when it was saved.
  std::int32_t WeightCount = 0;
  // 23, string[255]: the outputs' names, each followed by "@".
  std::string OutputNames;
  // 279: input units when saved.
  std::int32_t InputCount = 0;
  // 283, string[30]: the layer sizes joined by "->", set at saving.
  std::string Topology;
  // 314, 415, string[100] each: from the save dialog.
  std::string Author;
  std::string CreationDate;
  // 516, 1,501 bytes: at most 1,500 characters, each line ended by CR,
  // zero-filled; read up to the first zero.
  std::string Memo;
  // 2017, a set of 0..207 in 26 bytes: 0 "Short", 1 "Medium", 2 "Long
  // Term", 3 "All".
  std::bitset<208> RecommendedStrategies;
  // 2043
  std::int32_t RetrainingSteps = 1000;
  // 2047, 2055, 2063: days; 1e10 when not given.
  double MinTrainingInterval = 1e10;
  double OptimalTrainingInterval = 1e10;
  double MaxTrainingInterval = 1e10;
  // 2071, string[255]: the price history the net was trained on.
  std::string PriceHistoryName;
  // 2327, 2335: moments of the first training bar and of the learning
  // border when saved.
  double TrainingStart = 0;
  double Lbc = 0;
  // 2343: kept as read.
  std::array<std::uint8_t, 501> Reserved{};

  // `at` holds kSize bytes.
  void Write(std::uint8_t* at) const;
  void Read(const std::uint8_t* at);

  bool operator==(const TNetSettingsBlock&) const = default;
};

}  // namespace pendrel
