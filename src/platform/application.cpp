#include "platform/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "platform/dialogs.h"
#include "platform/glyph_style.h"

namespace pendrel::platform {
namespace {

bool OwnPrivateFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

int& PrepareFirst(int& argc) {
  PrepareRuntimeFolder();
  return argc;
}

}  // namespace

std::string PrepareRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set != nullptr && OwnPrivateFolder(set)) return set;
  // The temporary folder the user chose, as Qt's own fallback takes it.
  std::string temp = "/tmp";
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && *tmpdir == '/') {
    struct stat st {};
    if (::stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode)) temp = tmpdir;
  }
  while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
  const std::string folder =
      (temp == "/" ? std::string() : temp) + "/runtime-" + std::to_string(::geteuid());
  // A folder of another user, a link or one with other modes is not taken.
  if (::mkdir(folder.c_str(), 0700) != 0 && !OwnPrivateFolder(folder)) return {};
  if (!OwnPrivateFolder(folder)) return {};
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(PrepareFirst(argc), argv) {
  InstallGlyphAwareStyle();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  ++caught_;
  // Shown after the handler has unwound, so the message box's own event
  // loop does not run inside the failed handler.
  ShowMessage(message.empty() ? std::string("Error") : message);
  return false;
}

}  // namespace pendrel::platform
