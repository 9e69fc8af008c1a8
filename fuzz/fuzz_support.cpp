/*
 * Carries out the shared checks, temporary files and application setup of the fuzz targets.
 * Failures in making the folder or in reading and writing files end in Check, so a broken setup
 * stops the run like a broken invariant. The folder is made once and shared by later calls, so its
 * files last from one input to the next.
 */
#include "fuzz_support.h"

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/os.h"

namespace pendrel::fuzz {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  // abort runs no static destructors, so after a failed check the folder and its files stay on
  // disk.
  std::abort();
}

bool SameDouble(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

namespace {

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pendrel-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    path_ = pattern + "/";
    platform::SetProgramFolder(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& TempFolder() {
  static const Folder folder;
  return folder.Path();
}

void WriteTempFile(const std::string& path, std::string_view bytes) {
  Check(platform::WriteFileAtomic(path, bytes), "cannot write a temporary file");
}

std::string ReadTempFile(const std::string& path) {
  std::string bytes;
  Check(platform::ReadFileBytes(path, bytes), "cannot read a file written before");
  return bytes;
}

void EnsureApplication() {
  // Never destroyed: at exit the main thread's thread-local objects (the
  // canvas's laid-out texts) are gone before any static, and the
  // application's post routines would still reach them.
  static QApplication* const app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "pendrel-fuzz";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace pendrel::fuzz
