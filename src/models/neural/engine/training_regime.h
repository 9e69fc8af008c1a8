#pragma once
// Which bars of the history a neural net learns from, and how its output
// error is measured. The workspace owns one regime; the net file stores it
// (33 bytes, shorter in files of older versions).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/lists/typed_lists.h"

class QImage;

namespace pendrel {

// Format tags of the net file: the current one, and the two older ones it
// still reads.
inline constexpr char kNetFormatV7[] = "NN v7.0";
inline constexpr char kNetFormatV6[] = "NN v6.0";
inline constexpr char kNetFormatV5[] = "NN v5.0";

enum TTrainingRegimeKind : std::uint8_t {
  kRegimeAllBars = 0,            // "All Price Bars"
  kRegimeLastBars = 1,           // "Use Last %x Price Bars before LBC"
  kRegimeLinearDistributed = 2,  // "Use Last %x Linear Distributed Price Bars before LBC"
  kRegimeMultiframe = 3,         // "Multiframe Training"
  kRegimeManual = 4              // "Manually"
};

enum TTrainingErrorKind : std::int32_t {
  kErrorAbsolute = 0,   // "Minimize absolute Error"
  kErrorInversions = 1  // "Inversions Scheme"
};

class TTrainingRegime {
 public:
  // Bytes of the stored record in a net file of the given format tag: 33
  // for "NN v7.0", 29 for "NN v6.0" (no error kind), 21 for "NN v5.0" (no
  // memory either); 33 for any other tag.
  static std::size_t StreamSize(std::string_view tag);
  static constexpr std::size_t kStreamSize = 33;

  TTrainingRegime() = default;
  TTrainingRegime(const TTrainingRegime&) = delete;
  TTrainingRegime& operator=(const TTrainingRegime&) = delete;

  std::uint8_t Kind = kRegimeLastBars;
  // The last bars before the learning border for kinds 1 and 2.
  std::int32_t Bars = 1000;
  // Kept and stored; no operation gives them a further meaning.
  double FirstDouble = 5.0;
  double SecondDouble = 2.2;
  // The stock market memory of the multiframe regime ("sm").
  double Memory = 6.0;
  std::int32_t ErrorKind = kErrorAbsolute;
  // One weight per bar of the time axis for the manual regime; not stored.
  TQoraIntegerList Weights;

  // Empties the weights and gives every item of `axis` the weight 1.
  void ResetFrameWeights(const TQoraDoubleList& axis);
  // The bars of kind 1; 1,000,000 (every bar) for the other kinds.
  std::int32_t TrainingBars() const;
  double Sm() const { return Memory; }

  // Appends the 33-byte record: kind, bars, the two doubles, the memory,
  // the error kind (little-endian).
  void SaveToStream(std::string& out) const;
  // Reads the record of a file with the format tag `tag` from the start of
  // `bytes`: the memory becomes 6.0 and is read unless the tag is "NN v5.0";
  // the error kind is read unless the tag is "NN v5.0" or "NN v6.0", else
  // it stays as it was. False, the regime unchanged, when `bytes` holds
  // less than StreamSize(tag).
  bool LoadFromStream(std::span<const std::uint8_t> bytes, std::string_view tag);

  // Paints the 49 x 24 picture of the kind shown beside the regime choices
  // (the image is made that size first when it is not).
  void DrawIcon(QImage& image) const;
  static constexpr int kIconWidth = 49;
  static constexpr int kIconHeight = 24;
};

}  // namespace pendrel
