#pragma once
// A fresh temporary program folder for tests that touch files: the folder is
// created on construction, made the program folder, and removed afterwards
// together with the previous program folder being restored. The system
// settings folder is pointed into a second temporary folder for as long (not
// made: writers make it), so no test writes the user's own settings.
#include <string>

#include <gtest/gtest.h>

namespace pendrel::test {

class TempProgramDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
  TempProgramDir(const TempProgramDir&) = delete;
  TempProgramDir& operator=(const TempProgramDir&) = delete;

  // The folder, ending with "/".
  const std::string& path() const { return path_; }
  // path() + name
  std::string file(const std::string& name) const { return path_ + name; }
  // The system settings folder, ending with "/", and a file in it.
  const std::string& system_path() const { return system_path_; }
  std::string system_file(const std::string& name) const { return system_path_ + name; }

 private:
  std::string path_;
  std::string previous_;
  std::string system_root_;
  std::string system_path_;
  std::string previous_system_;
};

// While it lives, this user's runtime folder (XDG_RUNTIME_DIR) is a fresh
// folder of mode 0700, so the sockets a test makes there meet no other
// program's.
class TempRuntimeDir {
 public:
  TempRuntimeDir();
  ~TempRuntimeDir();
  TempRuntimeDir(const TempRuntimeDir&) = delete;
  TempRuntimeDir& operator=(const TempRuntimeDir&) = delete;

  // The folder, ending with "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
  bool had_previous_ = false;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Writes bytes to a file (test fixtures only); true on success.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// A program-folder fixture for test suites.
class ProgramDirTest : public ::testing::Test {
 protected:
  TempProgramDir dir_;
};

}  // namespace pendrel::test
