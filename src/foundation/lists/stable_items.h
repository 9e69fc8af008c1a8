#pragma once
// The items of an owning list, kept at fixed addresses while the list grows,
// shrinks and is reordered: a reference to an item stays valid until that
// item is removed or the list is cleared.
//
// The items live in a few blocks of geometrically growing size, so a list of
// n items costs about log2(n) allocations instead of n; the list order is an
// array of pointers to them, which sorts and removals permute without moving
// an item. A removed item's slot goes to a free chain that later appends fill
// first. Clear destroys every item at once but keeps the blocks (as a vector
// keeps its capacity), so a list cleared and refilled allocates nothing.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace pendrel {

template <typename Item>
class TStableItems {
  // Moving an item into its slot must not fail once the slot is taken.
  static_assert(std::is_nothrow_move_constructible_v<Item>);

 public:
  TStableItems() = default;
  TStableItems(const TStableItems&) = delete;
  TStableItems& operator=(const TStableItems&) = delete;
  ~TStableItems() { DestroyItems(); }

  std::size_t size() const noexcept { return order_.size(); }
  bool empty() const noexcept { return order_.empty(); }
  Item& operator[](std::size_t index) noexcept { return *order_[index]; }
  const Item& operator[](std::size_t index) const noexcept { return *order_[index]; }
  const Item& back() const noexcept { return *order_.back(); }

  // The items in list order. Callers may permute this array (to sort) but
  // neither add nor drop pointers.
  std::vector<Item*>& Order() noexcept { return order_; }
  const std::vector<Item*>& Order() const noexcept { return order_; }

  Item& Append(Item item) { return *Place(Slotted(), std::move(item)); }

  // The item made in its slot from the fields of an aggregate, with no
  // temporary copy passed on: a list filled a million times over (the
  // points of a scatter) would otherwise move each one through the stack.
  template <typename... Fields>
  Item& Emplace(Fields... fields) {
    // Once the slot is taken, making the item must not fail.
    static_assert(noexcept(Item{std::declval<Fields>()...}));
    Slot* slot = Slotted();
    Item* placed = ::new (static_cast<void*>(slot->bytes)) Item{fields...};
    order_.back() = placed;
    return *placed;
  }

  // Removes the item at `index` (in range), keeping the others' order.
  void Erase(std::size_t index) noexcept {
    Release(order_[index]);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // Removes every item whose position p (before the call) has doomed(p)
  // true, keeping the others' order.
  template <typename Doomed>
  void EraseWhere(Doomed doomed) {
    std::size_t kept = 0;
    for (std::size_t p = 0; p < order_.size(); ++p) {
      if (doomed(p))
        Release(order_[p]);
      else
        order_[kept++] = order_[p];
    }
    order_.resize(kept);
  }

  void Clear() noexcept {
    DestroyItems();
    order_.clear();
    free_ = nullptr;
    block_ = 0;
    next_ = end_ = nullptr;
  }

 private:
  // Raw room for one item; a free slot holds the next free slot instead.
  struct Slot {
    alignas(Item) alignas(Slot*) std::byte bytes[std::max(sizeof(Item), sizeof(Slot*))];
  };
  struct Block {
    std::unique_ptr<Slot[]> room;
    std::size_t capacity = 0;
  };
  static constexpr std::size_t kFirstBlock = 16;
  static constexpr std::size_t kLargestBlock = 8192;

  static Slot* SlotOf(Item* item) noexcept { return reinterpret_cast<Slot*>(item); }

  // A slot for a new last item, whose place in the order is taken (null
  // until the item is made there); nothing is taken when this throws.
  Slot* Slotted() {
    order_.push_back(nullptr);
    try {
      return TakeSlot();
    } catch (...) {
      order_.pop_back();
      throw;
    }
  }

  Item* Place(Slot* slot, Item&& item) noexcept {
    Item* placed = ::new (static_cast<void*>(slot->bytes)) Item(std::move(item));
    order_.back() = placed;
    return placed;
  }

  Slot* TakeSlot() {
    if (free_ == nullptr && next_ != end_) return next_++;
    return TakeSlotElsewhere();
  }

  // A removed item's slot, else the first slot of the next block, allocated
  // when the list has never been this long.
  Slot* TakeSlotElsewhere() {
    if (free_ != nullptr) {
      Slot* slot = free_;
      free_ = *std::launder(reinterpret_cast<Slot**>(slot->bytes));
      return slot;
    }
    const std::size_t next_block = next_ == nullptr ? 0 : block_ + 1;
    if (next_block == blocks_.size()) {
      const std::size_t capacity =
          blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity, kLargestBlock);
      blocks_.reserve(blocks_.size() + 1);  // so that push_back cannot leak the new block
      blocks_.push_back(Block{std::make_unique_for_overwrite<Slot[]>(capacity), capacity});
    }
    block_ = next_block;
    next_ = blocks_[block_].room.get();
    end_ = next_ + blocks_[block_].capacity;
    return next_++;
  }

  void Release(Item* item) noexcept {
    item->~Item();
    Slot* slot = SlotOf(item);
    ::new (static_cast<void*>(slot->bytes)) Slot*(free_);
    free_ = slot;
  }

  void DestroyItems() noexcept {
    for (Item* item : order_) item->~Item();
  }

  std::vector<Item*> order_;
  std::vector<Block> blocks_;
  Slot* free_ = nullptr;  // chain of the slots of removed items
  // Fresh slots come from blocks_[block_], next_ up to end_; none while
  // next_ is null.
  std::size_t block_ = 0;
  Slot* next_ = nullptr;
  Slot* end_ = nullptr;
};

}  // namespace pendrel
