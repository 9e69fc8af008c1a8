/*
 * Pushes crowded labels apart in small steps over a fixed number of rounds, with no early stop
 * once they are clear. Each round picks a label, looks for close neighbours in index order and
 * moves the outer labels of the pair or trio. SpreadPixels does this on whole pixels and can then
 * mark what is still crowded; SpreadZodiac leaves the positions alone and gathers offsets in
 * degrees. The public functions supply slots, round counts and random source. Apart from
 * SpreadLabels40, which restarts the table cursor, they draw from the shared generator, so its
 * state decides their result.
 */
#include "foundation/math/label_spreading.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/chart/zodiac.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/uniform_random.h"

namespace pendrel {
namespace {

// The order matters as much as the values: SpreadLabels40 replays it from the start. TableRandom()
// steps before it reads, so a cursor of 0 yields 0.03 first and 0.00 only as the hundredth draw.
constexpr std::array<double, 100> kRandomTable = {
    0.00, 0.03, 0.86, 0.20, 0.27, 0.67, 0.32, 0.16, 0.37, 0.43, 0.08, 0.47, 0.07, 0.84, 0.06,
    0.29, 0.92, 0.37, 0.77, 0.33, 0.70, 0.84, 0.72, 0.31, 0.16, 0.33, 0.47, 0.25, 0.83, 0.28,
    0.48, 0.15, 0.87, 0.29, 0.77, 0.98, 0.49, 0.89, 0.83, 0.02, 0.14, 0.14, 0.50, 0.02, 0.59,
    0.01, 0.77, 0.65, 0.77, 0.71, 0.56, 0.21, 0.68, 0.59, 0.96, 0.64, 1.00, 0.24, 0.68, 0.30,
    0.09, 0.77, 0.50, 0.88, 0.51, 0.57, 0.95, 0.68, 0.34, 0.01, 0.71, 0.99, 0.77, 0.75, 0.20,
    0.14, 0.91, 0.78, 0.59, 0.86, 0.69, 0.29, 0.09, 0.63, 0.28, 0.88, 0.16, 0.27, 0.54, 0.96,
    0.17, 0.16, 0.27, 0.18, 0.58, 0.50, 0.29, 0.16, 0.61, 0.74,
};

bool IsInOrder(double x, double y, double z) {
  return x <= y && y <= z;
}

// The sign of the step for b: back when a is ahead of it, forward otherwise. The same rule parts
// two labels and draws a stray label back towards its sign.
int ArcPushDirection(double a, double b) {
  return IsAheadWithinHalfCircle(a, b) ? -1 : 1;
}

// The first two slots other than k that take part and lie closer than
// min_dist; false when there is none.
template <typename TakesPart, typename Distance>
bool FindCloseLabels(int count, int k, double min_dist, TakesPart takes_part, Distance distance,
                     int& j1, int& j2) {
  // Callers pass these unset, and j2 == -1 later tells them that there is just one neighbour. The
  // scan takes the lowest indices, not the nearest labels, and a label at exactly min_dist is not
  // close.
  j1 = j2 = -1;
  for (int j = 0; j < count; ++j) {
    if (j == k || !takes_part(j) || !(distance(k, j) < min_dist)) continue;
    if (j1 == -1) {
      j1 = j;
    } else {
      j2 = j;
      break;
    }
  }
  return j1 != -1;
}

template <std::size_t N>
void SpreadPixels(const std::array<std::int32_t, N>& positions, std::array<std::int32_t, N>& placed,
                  std::array<std::int32_t, N>& marks, std::int32_t min_dist,
                  std::int32_t mark_value, std::uint8_t mark_crowded,
                  const std::function<double()>& uniform, const std::function<int()>& pick) {
  placed = positions;
  marks.fill(0);
  const int count = static_cast<int>(N);
  // Asks the original positions, so a label that has been moved cannot be mistaken for an empty
  // slot.
  const auto takes_part = [&](int j) {
    return positions[static_cast<std::size_t>(j)] != kEmptyLabelSlot;
  };
  const auto distance = [&](int k, int j) {
    return std::fabs(static_cast<double>(placed[static_cast<std::size_t>(k)]) -
                     placed[static_cast<std::size_t>(j)]);
  };
  for (int round = 0; round < 1000; ++round) {
    // Both draws come before any test, and in this order. With the fixed table, swapping them or
    // skipping one would change every later round of SpreadLabels40.
    const double r = uniform();
    const int k = pick();
    int j1, j2;
    if (k < 0 || k >= count || !takes_part(k) ||
        !FindCloseLabels(count, k, min_dist, takes_part, distance, j1, j2))
      continue;
    // Copies from before the moves, so the second push of a round does not see the shift made by
    // the first.
    const double a = placed[static_cast<std::size_t>(k)], b = placed[static_cast<std::size_t>(j1)];
    const double c = j2 == -1 ? 0 : placed[static_cast<std::size_t>(j2)];
    const auto move = [&](int x, double other) {
      std::int32_t& p = placed[static_cast<std::size_t>(x)];
      int direction = other < p ? 1 : -1;
      // For labels on the same spot the comparison above would send both the same way. Each draws
      // its own direction instead; if they agree, a later round can still part them.
      if (other == p) direction = uniform() < 0.5 ? -1 : 1;
      // At most a tenth of min_dist, in whole pixels: with min_dist 20, r = 0.9 moves 2 pixels and
      // r = 0.2 none. A min_dist of 5 or less never moves a label under the default rounding.
      p += static_cast<std::int32_t>(std::nearbyint(min_dist * r * 0.1 * direction));
    };
    if (j2 == -1) {
      move(k, b);
      move(j1, a);
    } else if (IsInOrder(b, a, c)) {
      // The picked label is the middle one and stays: with b = 10, a = 15 and c = 22, j1 goes left
      // and j2 right.
      move(j1, a);
      move(j2, a);
    } else if (IsInOrder(a, b, c)) {
      move(k, b);
      move(j2, b);
    } else if (IsBetweenArc(a, c, b)) {
      move(k, c);
      move(j1, c);
    }
  }
  if (mark_crowded == 0) return;
  // Marked labels are blanked in this copy only, so FindCloseLabels still reports them as
  // neighbours and the tests below can see that a group already has its mark.
  std::array<std::int32_t, N> work = positions;
  for (int i = 0; i < count; ++i) {
    int j1, j2;
    if (work[static_cast<std::size_t>(i)] == kEmptyLabelSlot ||
        !FindCloseLabels(count, i, min_dist, takes_part, distance, j1, j2))
      continue;
    // With 0, 1 and 2 all close together, 0 is marked and the others skip because their first
    // neighbour is blank. Only direct neighbours count: in a chain where 0 and 2 are far apart,
    // both ends are marked.
    if (work[static_cast<std::size_t>(j1)] == kEmptyLabelSlot) continue;
    if (j2 != -1 && work[static_cast<std::size_t>(j2)] == kEmptyLabelSlot) continue;
    marks[static_cast<std::size_t>(i)] = mark_value;
    work[static_cast<std::size_t>(i)] = kEmptyLabelSlot;
  }
}

// The zodiacal spread over `count` labels read and moved through callbacks.
void SpreadZodiac(int count, int rounds, int pick_below, double min_dist, double pull,
                  const std::function<bool(int)>& takes_part,
                  const std::function<bool(int)>& keeps_sign,
                  const std::function<double(int)>& position,
                  const std::function<double&(int)>& offset) {
  const auto shown = [&](int i) { return FloatMod(360, position(i) + offset(i)); };
  const auto distance = [&](int k, int j) {
    return std::fabs((position(k) + offset(k)) - (position(j) + offset(j)));
  };
  for (int round = 0; round < rounds; ++round) {
    const int k = ProgramRandom().Below(pick_below);
    int j1, j2;
    if (takes_part(k) && FindCloseLabels(count, k, min_dist, takes_part, distance, j1, j2)) {
      const double a = shown(k), b = shown(j1), c = j2 == -1 ? 0 : shown(j2);
      const auto move = [&](int x, double other) {
        // A fixed step, unlike the pixel version: 0.06 degrees for a min_dist of 6.
        offset(x) += 0.01 * min_dist * ArcPushDirection(other, shown(x));
      };
      if (j2 == -1) {
        move(k, b);
        move(j1, a);
      } else if (IsBetweenArc(b, a, c)) {
        move(j1, a);
        move(j2, a);
      } else if (IsBetweenArc(a, b, c)) {
        move(k, b);
        move(j2, b);
      } else if (IsBetweenArc(a, c, b)) {
        move(k, c);
        move(j1, c);
      }
    }
    // Runs even when nothing was pushed this round, so a label that strayed earlier keeps being
    // drawn back each time it is picked.
    if (keeps_sign(k)) {
      const int own = SignNumber(position(k));
      // The pull aims at the start of the label's own sign. One from sign 3 (start 60) pushed on
      // to 90.2 is ahead of 60 and steps back.
      if (SignNumber(shown(k)) != own)
        offset(k) += pull * min_dist * ArcPushDirection(shown(k), 30.0 * (own - 1));
    }
  }
}

}  // namespace

std::int32_t& RandomTableCursor() {
  static std::int32_t cursor = 0;
  return cursor;
}

double TableRandom() {
  std::int32_t& cursor = RandomTableCursor();
  // Callers can set the cursor to any number, and % keeps the sign of a negative one: from -5 the
  // step gives -4, and adding 100 makes it 96. From 99 it wraps to 0.
  cursor = ((cursor + 1) % 100 + 100) % 100;
  return kRandomTable[static_cast<std::size_t>(cursor)];
}

std::int32_t TableRandomIndex(std::int32_t n) {
  return ValueToPixel(0, n, 0, 1, TableRandom());
}

void SpreadLabels(const std::array<std::int32_t, 101>& positions,
                  std::array<std::int32_t, 101>& placed, std::array<std::int32_t, 101>& marks,
                  std::int32_t min_dist, std::int32_t mark_value, std::uint8_t mark_crowded) {
  SpreadPixels(
      positions, placed, marks, min_dist, mark_value, mark_crowded,
      [] { return ProgramRandom().Value(); }, [] { return ProgramRandom().Below(100); });
}

void SpreadLabels40(const std::array<std::int32_t, 40>& positions,
                    std::array<std::int32_t, 40>& placed, std::array<std::int32_t, 40>& marks,
                    std::int32_t min_dist, std::int32_t mark_value, std::uint8_t mark_crowded) {
  // Must come before the spread; otherwise the result would depend on how many table draws went
  // before.
  RandomTableCursor() = 0;
  SpreadPixels(
      positions, placed, marks, min_dist, mark_value, mark_crowded, [] { return TableRandom(); },
      [] { return TableRandomIndex(39); });
}

void SpreadZodiacLabels(const std::array<double, 40>& positions,
                        const std::array<std::uint16_t, 40>& flags, const ObjectSet& excluded,
                        double min_dist, std::array<double, 40>& offsets) {
  offsets.fill(0);
  // The pull of 0.011 slightly outweighs one push of 0.01, so a label at the edge of its sign
  // tends to return to it.
  SpreadZodiac(
      40, 25000, 39, min_dist, 0.011,
      [&](int i) { return flags[static_cast<std::size_t>(i)] != 0 && !excluded.Contains(i); },
      [&](int i) { return flags[static_cast<std::size_t>(i)] != 0; },
      [&](int i) { return positions[static_cast<std::size_t>(i)]; },
      [&](int i) -> double& { return offsets[static_cast<std::size_t>(i)]; });
}

void SpreadZodiacLabelList(const TQoraDoubleList& positions, TQoraDoubleList& offsets,
                           double min_dist) {
  offsets.Fill(0);
  const std::int32_t count = positions.Count();
  // Below(0) still returns 0, so without this exit the rounds would ask an empty list for item 0.
  if (count == 0) return;
  (void)offsets.Get(count - 1);  // a shorter offset list raises before anything moves
  // SpreadZodiac changes offsets through a double&, so they are gathered here and written to the
  // list once at the end.
  std::vector<double> values(static_cast<std::size_t>(count), 0);
  // Here the pull is a tenth of a push, so crowding can hold a label outside its sign far more
  // easily than in SpreadZodiacLabels.
  SpreadZodiac(
      count, 5000, count, min_dist, 0.001, [](int) { return true; }, [](int) { return true; },
      [&](int i) { return positions.Get(i); },
      [&](int i) -> double& { return values[static_cast<std::size_t>(i)]; });
  for (std::int32_t i = 0; i < count; ++i) offsets.Put(i, values[static_cast<std::size_t>(i)]);
}

}  // namespace pendrel
