#pragma once
// The program-wide store of added (user-defined) chart objects. It owns what
// it is given: an object is freed when it is deleted, when the store is
// cleared and at exit. The Customize Objects dialog fills and edits it, the
// glyph-font file keeps it between runs.
//
// No object takes a chart object number yet (each keeps ObjectIndex 0) and
// neither the chart computation nor the per-bar table computes the stored
// objects, so NewObjectAt finds none.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/program/abstract_bases.h"

namespace pendrel {

inline constexpr std::int32_t kAddedObjectCapacity = 40;

class TAddedObjectStore {
 public:
  // The object becomes the last entry; a full store refuses it, frees it
  // and answers false.
  bool Add(std::unique_ptr<TNewObject> object);
  // Removes and frees entry `index` (from 0); another index does nothing.
  void Delete(std::int32_t index);
  void Clear();
  std::int32_t Count() const { return static_cast<std::int32_t>(objects_.size()); }
  // The entry at a list position from 0; none outside the list.
  TNewObject* At(std::int32_t index) const;
  // Moves on with every change, so that a reader can tell whether what it
  // made from the store still holds.
  std::uint64_t Version() const { return version_; }
  void Touch() { ++version_; }

 private:
  std::vector<std::unique_ptr<TNewObject>> objects_;
  std::uint64_t version_ = 0;
};

TAddedObjectStore& AddedObjects();

// The operations under the names their callers use.
bool AddNewObject(std::unique_ptr<TNewObject> object);
void DeleteNewObject(std::int32_t index);
void ClearNewObjects();
// After a glyph edit or a load: the store notes the change.
void NewObjectsChanged();
// After a load has read every object.
void NewObjectsLoaded();
std::int32_t NewObjectCount();
// How many more objects the store takes: kAddedObjectCapacity minus the
// count.
std::int32_t NewObjectFreePlaces();
// The object that writes chart object `object_number`; none while no
// object takes a chart object number.
TNewObject* NewObjectAt(std::int32_t object_number);
// The object at a list position from 0, or none.
TNewObject* NewObjects(std::int32_t index);

}  // namespace pendrel
