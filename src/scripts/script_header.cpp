/*
 * Picks marks and texts out of script lines without running them, and locates the scripts and
 * their pages. ReadScriptHeader goes over the lines twice, since some keys count only near the top
 * and others further down; ReadPortfolioScriptKeys looks at every line once. Both work on lines
 * already split, so the file versions only add the reading.
 */
#include "scripts/script_header.h"

#include <string_view>

#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "scripts/script_format.h"

namespace pendrel {
namespace {

// The lines the list reads the menu and the model marks from.
constexpr std::size_t kHeaderLines = 10;

}  // namespace

TScriptHeader ReadScriptHeader(const std::vector<std::string>& lines) {
  TScriptHeader h;
  for (std::size_t i = 0; i < lines.size() && i < kHeaderLines; ++i) {
    // Keys are sought in the capitals copy, but values are cut from the line as written and keep
    // their letter case.
    const std::string upper = UpperAscii(lines[i]);
    if (upper.starts_with("VARIANT_MENU:")) h.VariantMenu = ColonWord(2, lines[i]);
    if (upper.find("MODEL_BACK_TESTED") != std::string::npos) h.BackTested = true;
    if (upper.find("VARY_TARGET") != std::string::npos) h.VaryTarget = true;
    if (upper.find("USE_MODELS") != std::string::npos) {
      // The model names are compared as written: "composite" marks nothing.
      const std::string models = ColonWord(2, lines[i]);
      if (models.find("COMPOSITE") != std::string::npos) h.UsesComposite = true;
      if (models.find("SPECTRUM") != std::string::npos) h.UsesSpectrum = true;
    }
  }
  // Split after the loop, so only the menu that counts gives items: "VARIANT_MENU:Fast@Slow" makes
  // "Fast" item 0 and "Slow" item 1.
  for (std::string_view item : SplitWords(h.VariantMenu, CharSet{'@'}))
    h.MenuItems.emplace_back(item);
  for (const std::string& line : lines) {
    // Thirty characters cover both keys and spare upper-casing a long HTML line.
    const std::string upper = UpperAscii(line.substr(0, 30));
    if (upper.starts_with("VARIANT_MULTISELECTION")) h.MultiSelection = true;
    if (upper.starts_with("HTML_INFO@")) {
      h.HasHtmlInfo = true;
      // The "@" signs are put back only after the word is cut; earlier, they would end the word
      // too soon.
      h.HtmlInfo = ReplaceAll("EMAIL_ADD_REPLACEMENT", "@", AtWord(2, line));
      break;
    }
  }
  return h;
}

TPortfolioScriptKeys ReadPortfolioScriptKeys(const std::vector<std::string>& lines) {
  TPortfolioScriptKeys keys;
  for (const std::string& line : lines) {
    const std::string shown = CutToShort(line);
    const std::string upper = UpperAscii(shown);
    if (upper.find("USE_VERIFY") != std::string::npos) keys.UseVerify = true;
    // A later match overwrites an earlier one, even with an empty word.
    if (upper.find("HTML_HEADER") != std::string::npos) keys.HtmlHeader = AtWord(2, shown);
  }
  return keys;
}

bool ReadScriptHeaderFile(const std::string& path, TScriptHeader& header) {
  std::vector<std::string> lines;
  const bool read = ReadScriptLines(path, lines);
  // Parsed even after a failed read: the empty lines reset whatever the caller's header held.
  header = ReadScriptHeader(lines);
  return read;
}

std::string SolutionsFolder() {
  return ProgramFilePath("Solutions");
}

std::vector<std::string> ListSolutionScripts() {
  return platform::FindFiles(SolutionsFolder(), "*.PD");
}

std::string ScriptDescriptionPage(const std::string& script_file) {
  const std::string name = platform::NormalizeSlashes(script_file);
  const std::size_t slash = name.rfind('/');
  return ProgramFilePath("Solutions/Doc") +
         ChangeFileExt(slash == std::string::npos ? name : name.substr(slash + 1), ".htm");
}

}  // namespace pendrel
