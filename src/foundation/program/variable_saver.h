#pragma once
// Snapshots of the variables a settings dialog may change: the dialog
// records them before it opens, and when the user cancels, Restore gives
// every recorded variable its old value back. Each entry keeps a typed copy,
// so a variable that owns memory (a text, a list) is restored by its own
// copy assignment, never byte by byte.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace pendrel {

class TSaver {
 public:
  TSaver() = default;
  TSaver(const TSaver&) = delete;
  TSaver& operator=(const TSaver&) = delete;

  // Records the variable's present value. The variable must outlive the
  // entry (until Clear or the end of the saver).
  template <std::copy_constructible T>
  requires std::is_copy_assignable_v<T>
  void Save(T& variable) { entries_.push_back(std::make_unique<Snapshot<T>>(variable)); }
  // Every recorded variable gets its recorded value, first entry to last;
  // the entries stay, so Restore can run again.
  void Restore() const {
    for (const auto& entry : entries_) entry->Restore();
  }
  // Forgets every entry.
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    virtual ~Entry() = default;
    virtual void Restore() const = 0;
  };
  template <typename T>
  struct Snapshot final : Entry {
    explicit Snapshot(T& v) : variable(v), copy(v) {}
    void Restore() const override { variable = copy; }
    T& variable;
    const T copy;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace pendrel
