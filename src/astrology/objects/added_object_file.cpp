/*
 * Carries the added-object store to and from a settings file. Both directions run through one key
 * list, DefinitionKeys, instantiated with a writer for saving and a reader for loading. Loading
 * empties the store, rebuilds each object from its definition and restores the star or point data
 * kept beside that definition, all before ownership passes to the store. The registration hangs
 * both operations on a hook for the settings code.
 */
#include "astrology/objects/added_object_file.h"

#include <string>

#include "astro_events/per_bar/star_table.h"
#include "astrology/objects/added_objects.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/settings/settings_io.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/added_object_store.h"

namespace pendrel {
namespace {

// One key per field, in the record's order, for the reader and the writer.
template <class IO>
void DefinitionKeys(IO& io, const char* s, TNewObjectDef& d) {
  // The key strings are the file format: after renaming one, existing files no longer supply that
  // field and it keeps its start value.
  io.Integer(s, "Kind", d.Kind);
  io.Integer(s, "Index", d.Index);
  io.Integer(s, "Number", d.Number);
  io.Text(s, "Name", d.Name, kObjectNameMax);
  io.Text(s, "ShortName", d.ShortName, kObjectNameMax);
  io.Glyph(s, "Glyph", d.Glyph);
  io.Text(s, "Text1", d.Text1, kObjectTextMax);
  io.Text(s, "Text2", d.Text2, kObjectTextMax);
  io.Float(s, "Value", d.Value);
  io.Integer(s, "Item", d.Item);
  io.Integer(s, "StationBody", d.StationBody);
  io.Byte(s, "StationKind", d.StationKind);
  io.Byte(s, "StationDirection", d.StationDirection);
  io.Integer(s, "NodeBody", d.NodeBody);
  io.Integer(s, "NodeKind", d.NodeKind);
  io.Integer(s, "Body1", d.Body1);
  io.Integer(s, "Body2", d.Body2);
  io.Float(s, "Period", d.Period);
  io.Byte(s, "FlagA", d.FlagA);
  io.Byte(s, "FlagB", d.FlagB);
  io.Float(s, "FixedLongitude", d.FixedLongitude);
  io.Set(s, "BodySet", d.BodySet);
  io.Integer(s, "Force", d.Force);
}

std::string ObjectSection(int i) {
  return kAddedObjectSectionPrefix + std::to_string(i);
}

// The row of the star table that holds the star, or -1.
std::int32_t StarTableRow(const TFixedStarRecord& star) {
  const auto& table = StarTable();
  // Name and designation must both match, and the first such row wins. A -1 is saved as it is and
  // fails the loader's range check.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Name == star.Name && table[i].Designation == star.Designation)
      return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace

void SaveAddedObjects(TSpecIniFile& ini) {
  ini.EraseSection(kAddedObjectsSection);
  for (int i = 1; i <= kAddedObjectCapacity; ++i) ini.EraseSection(ObjectSection(i));
  const std::int32_t count = NewObjectCount();
  ini.WriteInteger(kAddedObjectsSection, "Count", count);
  TSettingsWriter writer(ini);
  for (std::int32_t i = 0; i < count; ++i) {
    const auto* object = dynamic_cast<const TAddedObject*>(NewObjects(i));
    // Sections are numbered by list index, so a skipped entry leaves a gap that Count still
    // includes; the loader finds no Kind there and passes over it.
    if (object == nullptr) continue;
    const std::string section = ObjectSection(i + 1);
    TNewObjectDef def = object->Definition();
    DefinitionKeys(writer, section.c_str(), def);
    if (const auto* star = dynamic_cast<const TNewStar*>(object))
      ini.WriteInteger(section, "StarRow", StarTableRow(star->StarRow));
    if (const auto* point = dynamic_cast<const TFixPoint*>(object))
      ini.WriteFloat(section, "PointLongitude", point->FixedLongitude);
  }
}

void LoadAddedObjects(const TSpecIniFile& ini) {
  ClearNewObjects();
  const std::int32_t count = ini.ReadInteger(kAddedObjectsSection, "Count", 0);
  TSettingsReader reader(ini);
  for (std::int32_t i = 1; i <= count && i <= kAddedObjectCapacity; ++i) {
    const std::string section = ObjectSection(i);
    TNewObjectDef def;
    // Set before reading, so that a section without a Kind stays at -1 and MakeAddedObject yields
    // nothing for it.
    def.Kind = -1;
    DefinitionKeys(reader, section.c_str(), def);
    std::unique_ptr<TAddedObject> object = MakeAddedObject(def);
    if (object == nullptr) continue;
    if (auto* star = dynamic_cast<TNewStar*>(object.get())) {
      // Without a StarRow key the definition's Item serves as the row. A row outside the table
      // leaves the star record as MakeAddedObject built it.
      const std::int32_t row = ini.ReadInteger(section, "StarRow", def.Item);
      if (row >= 0 && static_cast<std::size_t>(row) < kStarTableRows)
        star->StarRow = StarTable()[static_cast<std::size_t>(row)];
    }
    if (auto* point = dynamic_cast<TFixPoint*>(object.get()))
      point->FixedLongitude = ini.ReadFloat(section, "PointLongitude", def.FixedLongitude);
    AddNewObject(std::move(object));
  }
  // Called once the whole list is in place, and also for a Count of 0, since the old objects are
  // gone by then.
  NewObjectsChanged();
  NewObjectsLoaded();
}

void RegisterAddedObjectFile() {
  AddedObjectsHook().Load = [](TSpecIniFile& ini) { LoadAddedObjects(ini); };
  AddedObjectsHook().Save = [](TSpecIniFile& ini) { SaveAddedObjects(ini); };
}

}  // namespace pendrel
