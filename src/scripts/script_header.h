#pragma once
// What the windows that list solution scripts read of a script without
// running it (the runner ignores these lines as comments), and where the
// scripts and their description pages are.
//
// Keys: VARIANT_MENU: at the start of one of the first 10 lines (the last
// such line counts; its colon word 2 is the menu, items at "@");
// MODEL_BACK_TESTED, VARY_TARGET and USE_MODELS anywhere in one of the first
// 10 lines, letter case ignored (USE_MODELS' colon word 2 names COMPOSITE
// and SPECTRUM, written in capitals); VARIANT_MULTISELECTION at the start of
// a line up to the first HTML_INFO@ line; that line's "@" word 2 is the
// description fragment, "EMAIL_ADD_REPLACEMENT" standing for "@".
#include <string>
#include <vector>

namespace pendrel {

struct TScriptHeader {
  // The menu text as written and its items; item k is variant k.
  std::string VariantMenu;
  std::vector<std::string> MenuItems;
  bool BackTested = false;
  bool VaryTarget = false;
  bool UsesComposite = false;
  bool UsesSpectrum = false;
  bool MultiSelection = false;
  bool HasHtmlInfo = false;
  std::string HtmlInfo;
  bool operator==(const TScriptHeader&) const = default;
};

// What the portfolio run reads of the whole script, each line taken as its
// first 255 characters: USE_VERIFY anywhere in a line (letter case
// ignored), and the "@" word 2 of the last line that holds HTML_HEADER.
struct TPortfolioScriptKeys {
  bool UseVerify = false;
  std::string HtmlHeader;
  bool operator==(const TPortfolioScriptKeys&) const = default;
};
TPortfolioScriptKeys ReadPortfolioScriptKeys(const std::vector<std::string>& lines);

// The header keys of a script's lines.
TScriptHeader ReadScriptHeader(const std::vector<std::string>& lines);
// The same of a file; false (and an empty header) when it cannot be read.
bool ReadScriptHeaderFile(const std::string& path, TScriptHeader& header);

// The "Solutions" folder of the program folder, where scripts, style files
// and the solutions' target file live.
std::string SolutionsFolder();
// Names of the scripts there: every "*.PD", letter case ignored.
std::vector<std::string> ListSolutionScripts();
// A script's description page: "Solutions/Doc/" + its file name with ".htm"
// in place of its extension.
std::string ScriptDescriptionPage(const std::string& script_file);

}  // namespace pendrel
