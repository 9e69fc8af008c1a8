#pragma once
// A program-level test runs the program with its own settings: the user's
// settings folder ("~/.config/pendrel") is neither read, so that what it
// holds cannot change the test's results, nor rewritten by the exit. The
// home, the configuration and the cache folders all point under `root`;
// the home stays empty when every write went where it belongs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline void UseOwnSettingsFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  for (const char* name : {"home", "config", "cache"}) fs::create_directories(root / name);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
}

// The files written to the home folder of UseOwnSettingsFolders, one a
// line; empty when there are none.
inline std::string WrittenToHome(const std::filesystem::path& root) {
  std::string written;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(root / "home", error), end;
       !error && it != end; it.increment(error))
    written += it->path().string() + "\n";
  return written;
}
