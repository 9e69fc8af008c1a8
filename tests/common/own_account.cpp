/*
 * Builds a private folder tree and points seven environment variables into it. An empty root_
 * marks a failed start: the constructor then returns before any variable is set, and the
 * destructor deletes nothing.
 */
#include "own_account.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pendrel::test {

TOwnAccountFolders::TOwnAccountFolders() {
  namespace fs = std::filesystem;
  std::error_code error;
  // Read before TMPDIR is changed below, so the tree lies under the folder the program was started
  // with.
  const fs::path base = fs::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / "pendrel-account-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so pattern must be writable.
  if (mkdtemp(pattern.data()) == nullptr) return;
  root_ = pattern + "/";
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {
      {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
      {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
      {"TMPDIR", "tmp"}};
  for (const auto& f : folders) {
    const std::string path = root_ + f.folder;
    fs::create_directory(path, error);
    setenv(f.variable, path.c_str(), 1);
  }
  // Qt takes a runtime folder only when no other user can enter it.
  ::chmod((root_ + "runtime").c_str(), 0700);
}

TOwnAccountFolders::~TOwnAccountFolders() {
  if (root_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

}  // namespace pendrel::test
