// The astrology settings files: the input is read as an aspect-orb table,
// as an option-group file with every group and as the system settings and
// glyph-font files. The count of aspects stays within the table, every text
// within its room, and what was read is written and reads back as itself.
#include <cstdint>
#include <cstdio>
#include <string>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/settings/orb_table_file.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/program/program_flags.h"
#include "fuzz_support.h"
#include "platform/os.h"

using pendrel::fuzz::Check;
using pendrel::fuzz::SameDouble;

namespace {

// Takes the four settings groups by value before writing, because reading the file back fills the
// same program-wide settings and a reference would compare them with themselves. A write that
// fails ends the check early, with nothing compared.
void CheckOrbTableReadBack(const std::string& file) {
  const pendrel::TAspectTable table = pendrel::AspectTable();
  const pendrel::OrbSettings orbs = pendrel::Orbs();
  const pendrel::TAstroSettings settings = pendrel::AstroSettings();
  const auto fonts = pendrel::AspectGlyphStyles();
  if (!pendrel::WriteOrbTable(file)) return;
  pendrel::ReadOrbTable(file);
  const int in_use = pendrel::AspectTable().InUse;
  Check(in_use == table.InUse, "the count of aspects changed on writing");
  // The equal counts checked just above let one index serve both the old and the new table. With
  // 26 aspects in use this compares 25 and 26; with 24 or fewer it compares nothing.
  for (int n = 25; n <= in_use; ++n) {
    Check(pendrel::AspectTable()[n].Name == table[n].Name &&
              SameDouble(pendrel::AspectTable()[n].Angle, table[n].Angle),
          "an added aspect changed on writing");
    Check(pendrel::AspectGlyphStyles()[static_cast<std::size_t>(n)] ==
              fonts[static_cast<std::size_t>(n)],
          "an added aspect's glyph changed on writing");
  }
  // Unlike the names and angles, the orb rows are compared from aspect 1.
  for (int j = 1; j <= in_use; ++j)
    Check(pendrel::Orbs().AspectOrbTable[static_cast<std::size_t>(j)] ==
              orbs.AspectOrbTable[static_cast<std::size_t>(j)],
          "an orb row changed on writing");
  // These orbs sit in the astrology settings, not in the orb settings, hence the separate copy:
  // two rows of five values for natal and for synastry.
  for (std::size_t h = 0; h < 2; ++h)
    for (std::size_t k = 0; k < 5; ++k)
      Check(
          SameDouble(pendrel::AstroSettings().NatalOrbV[h][k], settings.NatalOrbV[h][k]) &&
              SameDouble(pendrel::AstroSettings().SynastryOrbV[h][k], settings.SynastryOrbV[h][k]),
          "a kind orb changed on writing");
  Check(SameDouble(pendrel::Orbs().ParallelOrb, orbs.ParallelOrb),
        "the declination orb changed on writing");
}

// Looks only at the state now in memory, so it can follow any of the readers, whatever the input
// made of it.
void CheckTexts() {
  const int in_use = pendrel::AspectsInUse();
  // The count is tested before the loop below uses it as an index; 0 and 84 both pass.
  Check(pendrel::AspectTable().InUse >= 0 && pendrel::AspectTable().InUse <= 84,
        "a count of aspects beyond the table");
  for (int n = 25; n <= in_use; ++n) {
    const auto i = static_cast<std::size_t>(n);
    Check(pendrel::AspectTable()[n].Name.size() <= 10 &&
              pendrel::AstroSettings().AspectAbbreviations[i].size() <= 3 &&
              pendrel::AspectGlyphStyles()[i].glyph.size() <= 12,
          "an added aspect's text longer than its room");
  }
  Check(pendrel::Calculation().SwessPath.size() <= 80 &&
            pendrel::Calculation().SwessPathAdd.size() <= 80 &&
            pendrel::AstroSettings().DefaultPlace.size() <= 78 &&
            pendrel::Program().ComputerLocationPlace.size() <= 78,
        "a folder or place longer than its room");
  // An empty drive fails here as well as a longer one.
  Check(pendrel::Program().ChartDataSaveDrive.size() == 1, "a drive of more than one letter");
  // The font name has to be this one whatever the input holds.
  for (const pendrel::TGlyphStyle& s : pendrel::ObjectGlyphStyles())
    Check(s.glyph.size() <= 12 && s.font_name == "QoraFont", "an object font out of its room");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  // Set before any system settings are read or written, so that the write further down lands in
  // the temporary folder.
  pendrel::platform::SetSystemSettingsFolder(folder + "system/");
  const std::string name = folder + "in.or3";
  pendrel::fuzz::WriteTempFile(name, pendrel::fuzz::Bytes(data, size));

  pendrel::ReadOrbTable(name);
  CheckTexts();
  CheckOrbTableReadBack(folder + "out.or3");

  // Reads the same input again, now as option groups, over the settings the orb table left;
  // nothing is reset in between. The group list must stay the same in this read, the write and the
  // second read, or the comparison would cover groups that were not written.
  pendrel::ReadAstroSettings(name, {0, 1, 2, 25});
  CheckTexts();
  // Copies again, taken after the read and before the second one replaces the live values.
  const pendrel::CalculationSettings calculation = pendrel::Calculation();
  const pendrel::DignityTables signs = pendrel::Dignities();
  const pendrel::ObjectSet aspects = pendrel::Orbs().AspectsOn;
  const std::string groups = folder + "out.ini";
  if (pendrel::WriteAstroSettings(groups, {0, 1, 2, 25})) {
    pendrel::ReadAstroSettings(groups, {0, 1, 2, 25});
    Check(pendrel::Dignities() == signs && pendrel::Orbs().AspectsOn == aspects &&
              pendrel::Calculation().SwessPath == calculation.SwessPath &&
              pendrel::Calculation().HouseSystem == calculation.HouseSystem,
          "an option group changed on writing");
  }

  // The folder has to exist before the two files are put in it; both receive the whole input.
  pendrel::platform::MakeSystemSettingsFolder();
  for (const char* file : {pendrel::kSystemSettingsFileName, pendrel::kGlyphFontFileName})
    pendrel::fuzz::WriteTempFile(folder + "system/" + file, pendrel::fuzz::Bytes(data, size));
  pendrel::ReadSystemSettings();
  CheckTexts();
  // The glyph styles and the drive are kept from the first read, since the write replaces the
  // input files and the second read refills the settings.
  const auto objects = pendrel::ObjectGlyphStyles();
  const std::string drive = pendrel::Program().ChartDataSaveDrive;
  pendrel::WriteSystemSettings();
  pendrel::ReadSystemSettings();
  Check(pendrel::ObjectGlyphStyles() == objects, "an object font changed on writing");
  Check(pendrel::Program().ChartDataSaveDrive == drive, "the drive changed on writing");
  std::remove(name.c_str());
  return 0;
}
