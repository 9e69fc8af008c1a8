// The net file: format tag, settings block, training regime, layer tables,
// every unit with its whole connection room, the linear weights. All
// numbers little-endian.
#include <algorithm>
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
// there.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes)
      : at_(reinterpret_cast<const std::uint8_t*>(bytes.data())), left_(bytes.size()) {}
  std::size_t Left() const { return left_; }
  const std::uint8_t* Take(std::size_t n) {
    if (n > left_) return nullptr;
    const std::uint8_t* p = at_;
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
  const std::uint8_t* at_;
  std::size_t left_;
};

bool ReadWholeFile(const std::string& file_name, std::string& bytes) {
  std::ifstream in(platform::NativePath(file_name), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), size));
}

}  // namespace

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
      for (std::size_t j = 0; j < unit.weight_.size(); ++j, at += TNeuroConnection::kFileSize) {
        PutField(at, unit.weight_[j]);
        PutField(at + 8, unit.last_change_[j]);
        PutField(at + 16, unit.active_[j]);
        PutField(at + 17, unit.source_layer_[j]);
        PutField(at + 19, unit.source_unit_[j]);
      }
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
  Block.WeightCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(WeightCount(), std::numeric_limits<std::int32_t>::max()));
  Block.InputCount = LayerSize(1);
  Block.Topology = Topology();
  return platform::WriteFileAtomic(file_name, FileBytes(regime));
}

bool TNeuroNet::Parse(std::string_view bytes, std::string& tag,
                      std::span<const std::uint8_t>& regime_record) {
  ByteReader in(bytes);
  const std::uint8_t* p = in.Take(kTagSize);
  if (!p) return false;
  tag = GetShortString(p, kTagRoom);
  if (tag != kNetFormatV7 && tag != kNetFormatV6 && tag != kNetFormatV5) return false;
  if (!(p = in.Take(TNetSettingsBlock::kSize))) return false;
  Block.Read(p);
  if (!in.Take(kReservedSize)) return false;
  const std::size_t record_size = TTrainingRegime::StreamSize(tag);
  if (!(p = in.Take(record_size))) return false;
  regime_record = {p, record_size};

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

  for (std::int32_t l = 1; l <= layer_count; ++l) {
    Layer& layer = LayerAt(l);
    layer.units.resize(static_cast<std::size_t>(layer.size));
    for (TNeuro& unit : layer.units) {
      std::int32_t count = 0, capacity = 0;
      if (!in.Int(count) || !in.Int(capacity)) return false;
      if (!(p = in.Take(kUnitHeadSize - 8))) return false;
      // An input unit's count names only its own weight and no pass reads
      // it; anywhere else more connections than room is a broken file.
      if (l == 1) count = std::min(count, capacity);
      if (capacity < 0 || count < 0 || count > capacity) return false;
      const std::size_t room = static_cast<std::size_t>(capacity);
      if (room > in.Left() / TNeuroConnection::kFileSize) return false;
      unit = TNeuro(capacity);
      unit.count_ = count;
      unit.value = GetField<double>(p);
      unit.summed_input = GetField<double>(p + 8);
      unit.flag = p[16];
      const std::uint8_t* c = in.Take(room * TNeuroConnection::kFileSize);
      for (std::size_t j = 0; j < room; ++j, c += TNeuroConnection::kFileSize) {
        unit.weight_[j] = GetField<double>(c);
        unit.last_change_[j] = GetField<double>(c + 8);
        unit.active_[j] = c[16];
        unit.source_layer_[j] = GetField<std::uint16_t>(c + 17);
        unit.source_unit_[j] = GetField<std::uint16_t>(c + 19);
      }
      unit.UpdateDenseSource();
    }
  }
  // A connection in use must lead from a unit that exists. The input units'
  // own weight names no source and takes part in no pass.
  for (std::int32_t l = 2; l <= layer_count; ++l)
    for (const TNeuro& unit : LayerAt(l).units)
      for (std::size_t j = 0; j < static_cast<std::size_t>(unit.count_); ++j) {
        if (!unit.active_[j]) continue;
        const std::int32_t sl = unit.source_layer_[j];
        if (sl < 1 || sl > layer_count || unit.source_unit_[j] >= LayerSize(sl)) return false;
      }
  CountConnections();

  lin_rows_ = LayerSize(1);
  lin_cols_ = LayerSize(layer_count);
  const std::size_t cells =
      static_cast<std::size_t>(lin_rows_) * static_cast<std::size_t>(lin_cols_);
  if (cells > in.Left() / 8) return false;
  p = in.Take(8 * cells);
  lin_weights_.resize(cells);
  for (std::size_t k = 0; k < cells; ++k) lin_weights_[k] = GetField<double>(p + 8 * k);
  lin_last_change_.assign(cells, 0.0);
  SizeScratch();
  return true;
}

std::unique_ptr<TNeuroNet> TNeuroNet::CreateFromFile(const std::string& file_name,
                                                     TTrainingRegime& regime,
                                                     const TNNSettings& settings,
                                                     TUniformRandom& random) {
  auto net = std::make_unique<TNeuroNet>(0, nullptr, settings, random);
  std::string bytes, tag;
  std::span<const std::uint8_t> record;
  bool ok = ReadWholeFile(file_name, bytes);
  try {
    ok = ok && net->Parse(bytes, tag, record);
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
