/*
 * Keeps the added objects in one list of owning pointers, created on first use, with a version
 * number that moves on at each change. The free functions pass their calls on to that one store,
 * except NewObjectAt, which answers without asking it.
 */
#include "foundation/program/added_object_store.h"

#include <utility>

namespace pendrel {

bool TAddedObjectStore::Add(std::unique_ptr<TNewObject> object) {
  // A refused object is freed when the parameter goes out of scope, so the caller has lost it
  // either way.
  if (object == nullptr || Count() >= kAddedObjectCapacity) return false;
  objects_.push_back(std::move(object));
  Touch();
  return true;
}

void TAddedObjectStore::Delete(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  // Later entries move down one place, so list positions kept from before now name other objects.
  objects_.erase(objects_.begin() + index);
  Touch();
}

void TAddedObjectStore::Clear() {
  // Clearing an empty store changes nothing and leaves the version as it was.
  if (objects_.empty()) return;
  objects_.clear();
  Touch();
}

TNewObject* TAddedObjectStore::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // The store still owns the object; the pointer dangles once the entry is deleted or the store
  // cleared.
  return objects_[static_cast<std::size_t>(index)].get();
}

TAddedObjectStore& AddedObjects() {
  static TAddedObjectStore store;
  return store;
}

bool AddNewObject(std::unique_ptr<TNewObject> object) {
  return AddedObjects().Add(std::move(object));
}

void DeleteNewObject(std::int32_t index) {
  AddedObjects().Delete(index);
}

void ClearNewObjects() {
  AddedObjects().Clear();
}

void NewObjectsChanged() {
  AddedObjects().Touch();
}

void NewObjectsLoaded() {
  AddedObjects().Touch();
}

std::int32_t NewObjectCount() {
  return AddedObjects().Count();
}

std::int32_t NewObjectFreePlaces() {
  return kAddedObjectCapacity - AddedObjects().Count();
}

TNewObject* NewObjectAt(std::int32_t /*object_number*/) {
  // No stored object is placed at a chart object number yet.
  return nullptr;
}

TNewObject* NewObjects(std::int32_t index) {
  return AddedObjects().At(index);
}

}  // namespace pendrel
