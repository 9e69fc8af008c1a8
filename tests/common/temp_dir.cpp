/*
 * Redirects the program's folders, or the runtime folder variable, to fresh temporary ones, with
 * two helpers for whole-file reads and writes. Each class notes the old setting before changing it
 * and puts it back in its destructor before deleting its own folders.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os.h"

namespace pendrel::test {

TempProgramDir::TempProgramDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "pendrel-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = made ? std::string(made) + "/" : std::string();
  previous_ = platform::ProgramFolder();
  platform::SetProgramFolder(path_);
  std::string system_tmpl =
      (std::filesystem::temp_directory_path() / "pendrel-config-XXXXXX").string();
  char* system_made = mkdtemp(system_tmpl.data());
  system_root_ = system_made ? std::string(system_made) + "/" : std::string();
  // With a root of /tmp/pendrel-config-a1B2c3/ the settings folder is
  // /tmp/pendrel-config-a1B2c3/pendrel/; without a root it falls back to config/ in the program
  // folder.
  system_path_ = system_root_.empty() ? path_ + "config/" : system_root_ + "pendrel/";
  previous_system_ = platform::SystemSettingsFolder();
  platform::SetSystemSettingsFolder(system_path_);
}

TempProgramDir::~TempProgramDir() {
  platform::SetProgramFolder(previous_);
  platform::SetSystemSettingsFolder(previous_system_);
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  if (!system_root_.empty()) std::filesystem::remove_all(system_root_, ec);
}

TempRuntimeDir::TempRuntimeDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "pendrel-run-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = made ? std::string(made) + "/" : std::string();
  // Copied into a string because setenv may invalidate the pointer; the flag tells a variable set
  // to empty from one not set.
  if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
    previous_ = previous;
    had_previous_ = true;
  }
  if (made != nullptr) setenv("XDG_RUNTIME_DIR", made, 1);
}

TempRuntimeDir::~TempRuntimeDir() {
  if (had_previous_)
    setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An empty result can also mean an empty file.
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace pendrel::test
