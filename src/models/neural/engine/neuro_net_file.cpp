// The net file: format tag, settings block, training regime, layer tables,
// every unit with its whole connection room, the linear weights. All
// numbers little-endian.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>

#include "foundation/files/byte_fields.h"
#include "models/neural/engine/neuro_net.h"
#include "platform/dialogs.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::size_t kTagRoom = 150;
constexpr std::size_t kTagSize = kTagRoom + 1;
constexpr std::size_t kReservedSize = 73;
// Count, capacity, value, summed input, flag.
constexpr std::size_t kUnitHeadSize = 4 + 4 + 8 + 8 + 1;

// Hands out the bytes of a file in order; every take checks that they are
// there, and Left() bounds what a stored size may ask for before anything
// is allocated for it.
class ByteReader {
 public:
  ByteReader(std::uint8_t* bytes, std::size_t size) : at_(bytes), left_(size) {}
  std::size_t Left() const { return left_; }
  std::uint8_t* Take(std::size_t n) {
    if (n > left_) return nullptr;
    std::uint8_t* p = at_;
    at_ += n;
    left_ -= n;
    return p;
  }
  bool Int(std::int32_t& value) {
    const std::uint8_t* p = Take(4);
    if (p) value = GetField<std::int32_t>(p);
    return p != nullptr;
  }

 private:
  std::uint8_t* at_;
  std::size_t left_;
};

// The whole file in one read; null when it cannot be read.
std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string& file_name, std::size_t& size) {
  std::ifstream in(platform::NativePath(file_name), std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff end = in.tellg();
  if (end < 0) return nullptr;
  size = static_cast<std::size_t>(end);
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(size, 1));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size)))
    return nullptr;
  return bytes;
}

}  // namespace

// Every active connection in use must come from a unit of one of the
// layers (sizes[l] units in layer l). Sets the unit's dense source in the
// same pass: a large net is mostly such units, and for them one compare of
// the source fields per connection settles both.
bool TNeuroNet::CheckSources(TNeuro& unit,
                             const std::array<std::int32_t, kNeuroMaxLayers + 1>& sizes) const {
  const TNeuroConnection* c = unit.connections_;
  const std::int32_t count = unit.count_;
  unit.dense_source_ = 0;
  if (count == 0) return true;
  const std::uint16_t first = c[0].source_layer;
  // Source layer and source unit side by side, as stored at byte 17.
  static_assert(offsetof(TNeuroConnection, source_unit) ==
                offsetof(TNeuroConnection, source_layer) + 2);
  const auto* at =
      reinterpret_cast<const std::uint8_t*>(c) + offsetof(TNeuroConnection, source_layer);
  std::uint32_t expected = first;
  std::int32_t j = 0;
  for (; j < count; ++j, at += sizeof(TNeuroConnection), expected += 0x10000u) {
    std::uint32_t sources;
    std::memcpy(&sources, at, sizeof sources);
    if (sources != expected) break;
  }
  if (j == count && first >= 1 && first <= layer_count_ && count <= sizes[first]) {
    unit.dense_source_ = first;
    return true;
  }
  for (j = 0; j < count; ++j) {
    const std::uint16_t layer = c[j].source_layer, source = c[j].source_unit;
    if (c[j].active && (layer < 1 || layer > layer_count_ || source >= sizes[layer])) return false;
  }
  unit.UpdateDenseSource();
  return true;
}

std::string TNeuroNet::FileBytes(const TTrainingRegime& regime) const {
  std::size_t size = kTagSize + TNetSettingsBlock::kSize + kReservedSize +
                     TTrainingRegime::kStreamSize + 4 + 4 + 3 * 4 * kNeuroMaxLayers;
  for (std::int32_t l = 1; l <= layer_count_; ++l)
    for (const TNeuro& unit : LayerAt(l).units)
      size +=
          kUnitHeadSize + TNeuroConnection::kFileSize * static_cast<std::size_t>(unit.Capacity());
  size += 8 * lin_weights_.size();

  std::string bytes(size, '\0');
  std::uint8_t* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutShortString(at, kNetFormatV7, kTagRoom);
  at += kTagSize;
  Block.Write(at);
  at += TNetSettingsBlock::kSize + kReservedSize;
  std::string record;
  regime.SaveToStream(record);
  std::memcpy(at, record.data(), record.size());
  at += record.size();
  PutField(at, layer_count_);
  PutField(at + 4, LayerSize(1));
  at += 8;
  for (std::int32_t l = 1; l <= kNeuroMaxLayers; ++l) {
    const Layer& layer = LayerAt(l);
    const bool built = l <= layer_count_;
    PutField(at + 4 * (l - 1), built ? layer.size : 0);
    PutField(at + 20 + 4 * (l - 1), built ? layer.fan_in : 0);
    PutField(at + 40 + 4 * (l - 1), built ? layer.connections : 0);
  }
  at += 3 * 4 * kNeuroMaxLayers;
  for (std::int32_t l = 1; l <= layer_count_; ++l) {
    for (const TNeuro& unit : LayerAt(l).units) {
      PutField(at, unit.count_);
      PutField(at + 4, unit.Capacity());
      PutField(at + 8, unit.value);
      PutField(at + 16, unit.summed_input);
      PutField(at + 24, unit.flag);
      at += kUnitHeadSize;
      const std::size_t room = TNeuroConnection::kFileSize * unit.Room();
      if (room) std::memcpy(at, unit.connections_, room);
      at += room;
    }
  }
  for (double w : lin_weights_) {
    PutField(at, w);
    at += 8;
  }
  return bytes;
}

bool TNeuroNet::SaveToFile(const std::string& file_name, const TTrainingRegime& regime) {
  if (!IsBuilt()) return false;
  return platform::WriteFileAtomic(file_name, FileImage(regime));
}

std::string TNeuroNet::FileImage(const TTrainingRegime& regime) {
  if (!IsBuilt()) return {};
  Block.WeightCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(WeightCount(), std::numeric_limits<std::int32_t>::max()));
  Block.InputCount = LayerSize(1);
  Block.Topology = Topology();
  return FileBytes(regime);
}

bool TNeuroNet::Parse(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size, std::string& tag,
                      std::span<const std::uint8_t>& record) {
  ByteReader in(bytes.get(), size);
  const std::uint8_t* p = in.Take(kTagSize);
  if (!p) return false;
  tag = GetShortString(p, kTagRoom);
  if (tag != kNetFormatV7 && tag != kNetFormatV6 && tag != kNetFormatV5) return false;
  if (!(p = in.Take(TNetSettingsBlock::kSize))) return false;
  Block.Read(p);
  if (!in.Take(kReservedSize)) return false;
  const std::size_t record_size = TTrainingRegime::StreamSize(tag);
  if (!(p = in.Take(record_size))) return false;
  record = {p, record_size};

  std::int32_t layer_count = 0, input_count = 0;
  if (!in.Int(layer_count) || !in.Int(input_count)) return false;
  if (layer_count < 1 || layer_count > kNeuroMaxLayers) return false;
  std::array<std::int32_t, 3 * kNeuroMaxLayers> table{};
  for (std::int32_t& v : table)
    if (!in.Int(v)) return false;
  layer_count_ = layer_count;
  for (std::int32_t l = 1; l <= kNeuroMaxLayers; ++l) {
    Layer& layer = LayerAt(l);
    const bool built = l <= layer_count;
    layer.size = built ? table[static_cast<std::size_t>(l - 1)] : 0;
    layer.fan_in = built ? table[static_cast<std::size_t>(kNeuroMaxLayers + l - 1)] : 0;
    if (built && (layer.size < 1 || layer.size > kNeuroMaxUnits)) return false;
    // Every unit takes at least its head: a size the file cannot hold is
    // refused before anything is allocated for it.
    if (static_cast<std::size_t>(layer.size) * kUnitHeadSize > in.Left()) return false;
  }

  std::array<std::int32_t, kNeuroMaxLayers + 1> sizes{};
  for (std::int32_t l = 1; l <= layer_count; ++l) sizes[static_cast<std::size_t>(l)] = LayerSize(l);
  for (std::int32_t l = 1; l <= layer_count; ++l) {
    Layer& layer = LayerAt(l);
    layer.units.reserve(static_cast<std::size_t>(layer.size));
    for (std::int32_t u = 0; u < layer.size; ++u) {
      const std::uint8_t* head = in.Take(kUnitHeadSize);
      if (!head) return false;
      std::int32_t count = GetField<std::int32_t>(head);
      const std::int32_t capacity = GetField<std::int32_t>(head + 4);
      // An input unit's count names only its own weight and no pass reads
      // it; anywhere else more connections than room is a broken file.
      if (l == 1) count = std::min(count, capacity);
      if (capacity < 0 || count < 0 || count > capacity) return false;
      const std::size_t room = static_cast<std::size_t>(capacity);
      if (room > in.Left() / TNeuroConnection::kFileSize) return false;
      // The unit's connections stay where the file holds them.
      auto* connections =
          reinterpret_cast<TNeuroConnection*>(in.Take(room * TNeuroConnection::kFileSize));
      layer.units.push_back(TNeuro(connections, capacity));
      TNeuro& unit = layer.units.back();
      unit.count_ = count;
      unit.value = GetField<double>(head + 8);
      unit.summed_input = GetField<double>(head + 16);
      unit.flag = head[24];
      // A connection in use must lead from a unit that exists. The input
      // units' own weight names no source and takes part in no pass.
      if (l > 1 && !CheckSources(unit, sizes)) return false;
    }
  }
  CountConnections();

  lin_rows_ = LayerSize(1);
  lin_cols_ = LayerSize(layer_count);
  const std::size_t cells =
      static_cast<std::size_t>(lin_rows_) * static_cast<std::size_t>(lin_cols_);
  if (cells > in.Left() / 8 || !(p = in.Take(8 * cells))) return false;
  lin_weights_.resize(cells);
  for (std::size_t k = 0; k < cells; ++k) lin_weights_[k] = GetField<double>(p + 8 * k);
  lin_last_change_.assign(cells, 0.0);
  SizeScratch();
  storage_ = std::move(bytes);
  return true;
}

std::unique_ptr<TNeuroNet> TNeuroNet::CreateFromFile(const std::string& file_name,
                                                     TTrainingRegime& regime,
                                                     const TNNSettings& settings,
                                                     TUniformRandom& random) {
  auto net = std::make_unique<TNeuroNet>(0, nullptr, settings, random);
  std::string tag;
  std::span<const std::uint8_t> record;
  bool ok = false;
  try {
    std::size_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes = ReadWholeFile(file_name, size);
    ok = bytes && net->Parse(std::move(bytes), size, tag, record);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    platform::MessageBox(kInvalidNetFileMessage, "", platform::MsgButtons::Ok);
    return std::make_unique<TNeuroNet>(0, nullptr, settings, random);
  }
  regime.LoadFromStream(record, tag);
  return net;
}

}  // namespace pendrel
