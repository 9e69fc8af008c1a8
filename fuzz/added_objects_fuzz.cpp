// The added objects of a settings file (section "ADDED_OBJECTS" and one
// "OBJECT<n>" section each, as the glyph-font file and the ".cust" files
// keep them): the input is the file. No more objects than the file has
// sections; the objects saved load back with the same definitions (the
// glyph's font aside, which the text form never names), and save to the
// same bytes again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astrology/objects/added_object_file.h"
#include "astrology/objects/added_objects.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/added_object_store.h"
#include "fuzz_support.h"
#include "platform/glyph_font.h"

using pendrel::fuzz::Check;

namespace {

std::vector<pendrel::TNewObjectDefinition> Definitions() {
  std::vector<pendrel::TNewObjectDefinition> defs;
  for (std::int32_t i = 0; i < pendrel::NewObjectCount(); ++i) {
    const auto* object = dynamic_cast<const pendrel::TAddedObject*>(pendrel::NewObjects(i));
    Check(object != nullptr, "a loaded object of no added kind");
    // The glyph's text form names no font: it reads as the glyph font.
    pendrel::TNewObjectDef def = object->Definition();
    def.Glyph.font_name = pendrel::platform::kGlyphFontName;
    defs.push_back(pendrel::PackObjectDef(def));
  }
  return defs;
}

void Save(const std::string& file_name) {
  pendrel::TSpecIniFile ini(file_name);
  ini.EraseAllSections();
  pendrel::SaveAddedObjects(ini);
  Check(ini.UpdateFile(), "the objects cannot be saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  pendrel::fuzz::WriteTempFile(folder + "in.cust", input);
  pendrel::LoadAddedObjects(pendrel::TSpecIniFile(folder + "in.cust"));
  Check(
      static_cast<std::size_t>(pendrel::NewObjectCount()) <= pendrel::fuzz::Occurrences(input, "["),
      "more objects than sections");
  const std::vector<pendrel::TNewObjectDefinition> first = Definitions();
  const std::string once = folder + "once.cust", twice = folder + "twice.cust";
  Save(once);
  pendrel::LoadAddedObjects(pendrel::TSpecIniFile(once));
  Check(Definitions() == first, "the objects load back with other definitions");
  Save(twice);
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "the objects save to other bytes a second time");
  pendrel::ClearNewObjects();
  return 0;
}
