// Sign rulership files (*.rlsh): the input is read over each preset. The
// tables written read back equal and write the same bytes again.
#include <cstdint>
#include <string>

#include "astrology/settings/rulership_file.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  pendrel::fuzz::WriteTempFile(folder + "in.rlsh", pendrel::fuzz::Bytes(data, size));
  for (const bool modern : {false, true}) {
    // The input is applied on top of a complete preset, so the tables checked below mix values
    // from the file with the preset's own.
    pendrel::DignityTables tables = modern ? pendrel::ModernRules() : pendrel::ClassicalRules();
    pendrel::ReadRulesFile(pendrel::TSpecIniFile(folder + "in.rlsh"), tables);
    const std::string once = folder + "once.rlsh", twice = folder + "twice.rlsh";
    const auto write = [](const std::string& name, const pendrel::DignityTables& t) {
      pendrel::TSpecIniFile ini(name);
      // Both passes use the same two file names, so sections left by the classical pass would
      // otherwise still be there in the modern one.
      ini.EraseAllSections();
      pendrel::WriteRulesFile(ini, t);
      Check(ini.UpdateFile(), "rulership tables cannot be written");
    };
    write(once, tables);
    // Starts from default tables, not the preset, so a value that the writer left out can't be
    // filled in from the preset and go unnoticed.
    pendrel::DignityTables back;
    pendrel::ReadRulesFile(pendrel::TSpecIniFile(once), back);
    Check(back == tables, "rulership tables read back otherwise");
    write(twice, back);
    Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
          "rulership tables write other bytes a second time");
  }
  return 0;
}
