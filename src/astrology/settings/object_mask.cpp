/*
 * Builds each object group on first call and edits masks against it. ApplyObjectGroup and
 * ApplyHouseRule do not call each other, so a caller that clears cusps runs the house rule itself
 * afterwards.
 */
#include "astrology/settings/object_mask.h"

namespace pendrel {
namespace {

constexpr int kFirstCusp = 18;
constexpr int kLastCusp = 29;
constexpr int kHouseObjects[] = {35, 36, 38, 39};
constexpr std::size_t kCaptionMax = 42;

TObjectMask MakeGroup(std::initializer_list<std::pair<int, std::uint16_t>> members) {
  TObjectMask group{};
  for (const auto& [object, value] : members) group[static_cast<std::size_t>(object)] = value;
  return group;
}

}  // namespace

const TObjectMask& ObjectGroupPlanets() {
  static const TObjectMask group =
      MakeGroup({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
  return group;
}

const TObjectMask& ObjectGroupCusps() {
  static const TObjectMask group = [] {
    TObjectMask g{};
    // All twelve cusps get 9 first, then 18 and 27 are overwritten with 1, so the order matters.
    for (int k = kFirstCusp; k <= kLastCusp; ++k) g[static_cast<std::size_t>(k)] = 9;
    g[18] = g[27] = 1;
    return g;
  }();
  return group;
}

const TObjectMask& ObjectGroupNodes() {
  static const TObjectMask group = MakeGroup({{30, 1}, {31, 9}});
  return group;
}

void ApplyObjectGroup(TObjectMask& mask, const TObjectMask& group, bool down) {
  for (std::size_t k = 0; k < mask.size(); ++k) {
    // Zero in a group means not a member.
    if (group[k] == 0) continue;
    // Up and then down resets a role: a planet at 9 goes to 0 and returns as 1.
    if (!down)
      mask[k] = 0;
    else if (mask[k] == 0)
      mask[k] = group[k];
  }
}

void ApplyHouseRule(TObjectMask& mask) {
  for (int k = kFirstCusp; k <= kLastCusp; ++k)
    if (mask[static_cast<std::size_t>(k)] != 0) return;
  for (int k : kHouseObjects) mask[static_cast<std::size_t>(k)] = 0;
}

bool IsReservedObjectName(const std::string& name) {
  return name == "***";
}

std::string ObjectMaskCaption(const std::string& name) {
  if (IsReservedObjectName(name)) return " reserved";
  // A 20-byte name gives 48 bytes, cut to 42.
  std::string caption = " " + name + std::string(27, ' ');
  if (caption.size() > kCaptionMax) caption.resize(kCaptionMax);
  return caption;
}

}  // namespace pendrel
