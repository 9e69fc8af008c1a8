#pragma once
// The added objects in a settings file: section "ADDED_OBJECTS" with their
// "Count", then one section "OBJECT1", "OBJECT2", ... per object with one key
// per field of its definition (the glyph in the glyph-font text form, the
// body set as a set), the star's row of the star table ("StarRow") and the
// fixed point's longitude ("PointLongitude"). The glyph-font file and the
// Customize Objects dialog's ".cust" files hold them this way.
namespace pendrel {

class TSpecIniFile;

inline constexpr char kAddedObjectsSection[] = "ADDED_OBJECTS";
inline constexpr char kAddedObjectSectionPrefix[] = "OBJECT";

// Writes the store's objects in list order, erasing the sections an
// earlier, longer list left.
void SaveAddedObjects(TSpecIniFile& ini);
// Empties the store, then adds the object of every section whose "Kind" is
// one of the eight; other sections are skipped, and missing or unreadable
// keys keep the start values of a definition.
void LoadAddedObjects(const TSpecIniFile& ini);

// Makes the two the astrology settings store's way of keeping the added
// objects in the glyph-font file.
void RegisterAddedObjectFile();

}  // namespace pendrel
