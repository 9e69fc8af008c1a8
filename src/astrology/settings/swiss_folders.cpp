#include "astrology/settings/swiss_folders.h"

#include <sys/vfs.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

// Puts the three settings back however the test ends.
class SavedSwissSettings {
 public:
  SavedSwissSettings()
      : mode_(Calculation().UseSwissEphemStatus),
        path_(Calculation().SwessPath),
        path_add_(Calculation().SwessPathAdd) {}
  ~SavedSwissSettings() {
    Calculation().UseSwissEphemStatus = mode_;
    Calculation().SwessPath = path_;
    Calculation().SwessPathAdd = path_add_;
  }
  SavedSwissSettings(const SavedSwissSettings&) = delete;
  SavedSwissSettings& operator=(const SavedSwissSettings&) = delete;

 private:
  std::int32_t mode_;
  std::string path_;
  std::string path_add_;
};

// The kernel's own file systems (process, device and control views), which
// hold no ephemeris files and, followed, would not end.
bool IsPseudoFileSystem(const fs::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return true;
  static constexpr unsigned long kPseudo[] = {
      0x9fa0,      // proc
      0x62656572,  // sysfs
      0x1cd1,      // devpts
      0x27e0eb,    // cgroup
      0x63677270,  // cgroup2
      0x64626720,  // debugfs
      0x73636673,  // securityfs
      0x74726163,  // tracefs
      0x6165676c,  // pstore
      0xcafe4a11,  // bpf
      0x62656570,  // configfs
      0x65735543,  // fusectl
      0x19800202,  // mqueue
      0x42494e4d,  // binfmt_misc
  };
  const auto type = static_cast<unsigned long>(info.f_type);
  for (unsigned long magic : kPseudo)
    if (type == magic) return true;
  return false;
}

void Walk(const fs::path& folder, const std::function<void(const std::string&)>& visit,
          const std::function<void(const std::string&)>& found, const std::function<bool()>& go_on,
          bool& stopped) {
  if (stopped || IsPseudoFileSystem(folder)) return;
  const std::string text = platform::FromNativePath(folder.string());
  if (visit) visit(text);
  if (TestSwissFolder(text) && found) found(text);
  if (go_on && !go_on()) {
    stopped = true;
    return;
  }
  std::error_code error;
  std::vector<fs::path> children;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    // symlink_status: a link to a folder is not a folder here.
    std::error_code status_error;
    if (fs::is_directory(it->symlink_status(status_error)) && !status_error)
      children.push_back(it->path());
  }
  for (const fs::path& child : children) {
    Walk(child, visit, found, go_on, stopped);
    if (stopped) return;
  }
}

}  // namespace

std::string SwissFolderText(const std::string& folder) {
  return folder.size() > kSwissFolderMax ? folder.substr(0, kSwissFolderMax) : folder;
}

bool TestSwissFolder(const std::string& folder) {
  // The library is asked with this folder alone: the program's own calls
  // also search the system's data folder after the user's, which would make
  // every folder pass.
  SwissBindingState& binding = SwissBinding();
  const SwissFunctions& f = binding.functions;
  if (!binding.loaded || f.set_ephe_path == nullptr || f.calc == nullptr || f.julday == nullptr)
    return false;
  f.set_ephe_path(platform::NativePath(SwissFolderText(folder)).c_str());
  // The next position call of the program hands its own path again.
  binding.path_in_use.clear();
  binding.folder_in_use.clear();
  constexpr std::int32_t kFromFiles = 2;  // the library's own ephemeris files
  const double jd = f.julday(1950, 1, 1, 0, 1);
  double xx[6] = {};
  char error[kSwissTextSize] = {};
  const std::int32_t used = f.calc(jd, kSwissTestBody, kFromFiles, xx, error);
  return used >= 0 && (used & kFromFiles) != 0;
}

void SearchSwissFolders(const std::string& root,
                        const std::function<void(const std::string&)>& visit,
                        const std::function<void(const std::string&)>& found,
                        const std::function<bool()>& go_on) {
  bool stopped = false;
  Walk(fs::path(platform::NativePath(root)), visit, found, go_on, stopped);
}

int CountSwissAsteroids(const std::string& folder, const std::function<void(int, int)>& report,
                        const std::function<bool()>& go_on, int limit) {
  SavedSwissSettings saved;
  CalculationSettings& settings = Calculation();
  settings.UseSwissEphemStatus = 2;
  settings.SwessPath = SwissFolderText(folder);
  settings.SwessPathAdd.clear();
  const double moment = DateToCenturies(1990, 1, 1, 0);
  int count = 0;
  for (int n = 1; n <= limit; ++n) {
    SwissPosition position;
    if (SwissBodyPosition(kAsteroidNumberBase + n, moment, position)) ++count;
    if (n % 50 == 0 && report) report(count, n);
    if (go_on && !go_on()) break;
  }
  return count;
}

std::string AsteroidCountText(int count, int n) {
  return std::to_string(count) + " asteroids available (from " + std::to_string(n) + ")";
}

}  // namespace pendrel
