#pragma once
// An open dialog in which several existing files are chosen at once. It
// answers the test switch of platform/dialogs.h as the one-file dialog does
// (kind OpenFile), the answer's text holding the paths one per line.
#include <string>
#include <vector>

namespace pendrel::platform {

// The chosen paths (1251 strings with "/"); none on Cancel.
std::vector<std::string> OpenFilesDialog(const std::string& title, const std::string& initial_dir,
                                         const std::string& filter);

}  // namespace pendrel::platform
