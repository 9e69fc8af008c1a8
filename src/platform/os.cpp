#include "platform/os.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel::platform {
namespace fs = std::filesystem;
namespace {

std::string g_program_folder;
std::string g_system_settings_folder;
bool g_fail_rename = false;
WriteStepHook g_write_step_hook;
long long g_disk_room = -1;
LaunchHook g_launch_hook;
EnvironmentList g_launch_environment;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return WithSlash(FromNativePath(exe.parent_path().string()));
}

// A path of the system (1251) as a std::filesystem path in the file system's
// encoding.
fs::path Native(const std::string& path) {
  return fs::path(NativePath(NormalizeSlashes(path)));
}

// Letter case folded, Cyrillic letters and those outside the code page
// included, one code point a letter.
std::u32string Folded(std::string_view text) {
  const QString letters = ToQt(text);
  std::u32string folded;
  folded.reserve(static_cast<size_t>(letters.size()));
  for (qsizetype i = 0; i < letters.size(); ++i) {
    // A lone surrogate (a byte of a name that is no UTF-8) stays itself, so
    // that two such names never fold alike.
    char32_t cp = letters[i].unicode();
    if (letters[i].isHighSurrogate() && i + 1 < letters.size() && letters[i + 1].isLowSurrogate())
      cp = QChar::surrogateToUcs4(letters[i], letters[i + 1]), ++i;
    folded += QChar::toLower(cp);
  }
  return folded;
}

// Both texts are already case-folded.
bool WildcardMatch(std::u32string_view pattern, std::u32string_view name) {
  // Iterative matcher with one backtrack point for the last "*".
  size_t p = 0, n = 0, star = std::u32string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Folded(a) == Folded(b);
}

}  // namespace

std::string ProgramFolder() {
  if (g_program_folder.empty()) g_program_folder = ExecutableFolder();
  return g_program_folder;
}

void SetProgramFolder(const std::string& folder) {
  g_program_folder = WithSlash(NormalizeSlashes(folder));
}

std::string SystemSettingsFolder() {
  if (!g_system_settings_folder.empty()) return g_system_settings_folder;
  std::string base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.config";
  } else {
    // No home: the settings stay with the program.
    return ProgramFolder();
  }
  return WithSlash(FromNativePath(base)) + "pendrel/";
}

void SetSystemSettingsFolder(const std::string& folder) {
  g_system_settings_folder = WithSlash(NormalizeSlashes(folder));
}

bool MakeSystemSettingsFolder() {
  std::error_code ec;
  const fs::path folder = Native(SystemSettingsFolder());
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

std::string NativePath(std::string_view path) {
  return PathToUtf8(path);
}

std::string FromNativePath(std::string_view native) {
  return PathFromUtf8(native);
}

std::string NormalizeSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::u32string mask = Folded(pattern);
  const std::u32string_view mask_view(mask);
  for (fs::directory_iterator it(Native(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = FromNativePath(it->path().filename().string());
    const std::u32string folded = Folded(name);
    // A closing ".*" also takes names without an extension, as desktop file
    // masks do ("*.*" lists every file, MASTER among them).
    const bool any_extension = mask.size() >= 2 && mask_view.substr(mask.size() - 2) == U".*" &&
                               name.find('.') == std::string::npos &&
                               WildcardMatch(mask_view.substr(0, mask.size() - 2), folded);
    if (any_extension || WildcardMatch(mask_view, folded)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindFileIgnoringCase(const std::string& path_in) {
  const std::string path = NormalizeSlashes(path_in);
  std::error_code ec;
  if (fs::exists(Native(path), ec)) return path;
  const size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string wanted = path.substr(folder.size());
  while (folder.size() > 1 && folder[folder.size() - 2] == '/') folder.pop_back();
  for (fs::directory_iterator it(Native(folder.empty() ? "." : folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = FromNativePath(it->path().filename().string());
    if (EqualIgnoringCase(name, wanted)) return folder + name;
  }
  return {};
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (stat(Native(path).c_str(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0;
}

bool FolderWritable(const std::string& folder) {
  const fs::path native = Native(folder);
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & S_IWUSR) == 0) return false;
  return access(native.c_str(), W_OK) == 0;
}

bool CheckProgramFolderWritable() {
  const std::string folder = ProgramFolder();
  if (FolderWritable(folder)) return true;
  StartupWarning(Cp1251(u8"Папка программы недоступна для записи: ") + folder +
                 Cp1251(u8"\nПрограмма работает, но не сохранит настройки, размеры окон и "
                        u8"данные, а библиотеку глифов Glyphs10.lib будет строить заново при "
                        u8"каждом запуске."));
  return false;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // A folder opens as a stream, and its first read throws.
  std::error_code error;
  if (std::filesystem::is_directory(Native(path), error)) return false;
  std::ifstream in(Native(path), std::ios::binary);
  if (!in) return false;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

void SetFailRenameForTests(bool fail) {
  g_fail_rename = fail;
}

namespace {

TFailedWrites* g_failed_writes = nullptr;

bool FailedWrite(const std::string& path, std::string reason, int error = 0) {
  if (g_failed_writes != nullptr) g_failed_writes->Add(path, std::move(reason), error);
  return false;
}

std::string SystemReason(int error) {
  return Utf8ToCp1251(std::strerror(error));
}

// The marker of a temporary: "<name>.~<process id>.XXXXXX". Only these
// names are ever removed as stale, and only once their process is gone.
constexpr std::string_view kTemporaryMarker = ".~";

}  // namespace

TFailedWrites::TFailedWrites() : previous_(g_failed_writes) {
  g_failed_writes = this;
}
TFailedWrites::~TFailedWrites() {
  g_failed_writes = previous_;
}
void TFailedWrites::Add(const std::string& path, std::string reason, int error) {
  list_.push_back({path, std::move(reason), error});
}

namespace {

// The longest name a file of `folder` may have, in bytes.
std::size_t NameMax(const std::string& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// "<name>.~<process id>.XXXXXX" beside the target, the name cut so that the
// whole stays within the folder's longest name: every name the folder
// takes can be written, and the removal of stale temporaries, which reads
// the form from its end, still finds it.
std::string TemporaryPattern(const fs::path& target, const std::string& folder) {
  const std::string suffix = std::string(kTemporaryMarker) + std::to_string(getpid()) + ".XXXXXX";
  std::string name = target.filename().string();
  const std::size_t room = NameMax(folder);
  if (name.size() + suffix.size() > room)
    name.resize(room > suffix.size() + 1 ? room - suffix.size() : 1);
  return (target.parent_path() / (name + suffix)).string();
}

// A step the test hook may stop: then nothing further of the write happens,
// as when the process is killed there.
bool Step(TWriteStep step, const std::string& path) {
  return !g_write_step_hook || g_write_step_hook(step, path);
}

std::vector<fs::path> g_guarded_folders;

bool InGuardedFolder(const std::string& native) {
  if (g_guarded_folders.empty()) return false;
  std::error_code ec;
  const fs::path file = fs::absolute(fs::path(native), ec).lexically_normal();
  for (const fs::path& folder : g_guarded_folders) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (end == folder.end() && rest != file.end()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> g_guard_list;

void GuardFoldersFromWrites(const std::vector<std::string>& folders) {
  g_guard_list = folders;
  g_guarded_folders.clear();
  std::error_code ec;
  for (const std::string& folder : folders) {
    // "a/b/" normalises to "a/b/" with an empty last part: dropped, so that
    // the parts compare with those of the files inside.
    fs::path native = fs::absolute(Native(folder), ec).lexically_normal();
    if (!native.empty() && !native.has_filename()) native = native.parent_path();
    if (!native.empty()) g_guarded_folders.push_back(native);
  }
}

TGuardLifted::TGuardLifted() : kept_(g_guard_list) {
  GuardFoldersFromWrites({});
}

TGuardLifted::~TGuardLifted() {
  GuardFoldersFromWrites(kept_);
}

bool WriteFileAtomic(const std::string& path_in, std::string_view bytes) {
  const std::string path = Native(path_in).string();
  if (InGuardedFolder(path)) return false;
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (exists && (st.st_mode & S_IWUSR) == 0)
    return FailedWrite(path_in, Cp1251(u8"файл только для чтения"));
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  // Root writes anywhere: the folder's mode bit is what marks it read-only,
  // as FolderWritable reads it.
  if (struct stat fst{}; stat(folder.c_str(), &fst) == 0 && (fst.st_mode & S_IWUSR) == 0)
    return FailedWrite(path_in, Cp1251(u8"папка только для чтения"));

  if (!Step(TWriteStep::Create, path_in)) return false;
  std::string tmp = TemporaryPattern(fs::path(path), folder);
  int fd = mkstemp(tmp.data());
  if (fd < 0) return FailedWrite(path_in, SystemReason(errno), errno);
  bool ok = true;
  int error = 0;
  const auto fail = [&ok, &error] {
    if (ok) error = errno;
    ok = false;
  };
  // Stopped by the test hook: the temporary stays as a kill leaves it.
  const auto stop = [fd] {
    ::close(fd);
    return false;
  };
  for (size_t done = 0; ok && done < bytes.size();) {
    if (!Step(TWriteStep::Write, path_in)) return stop();
    size_t chunk = bytes.size() - done;
    if (g_disk_room >= 0) chunk = std::min(chunk, static_cast<size_t>(g_disk_room));
    ssize_t n = chunk == 0 ? -1 : ::write(fd, bytes.data() + done, chunk);
    if (chunk == 0) errno = ENOSPC;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      fail();
    } else {
      done += static_cast<size_t>(n);
      if (g_disk_room >= 0) g_disk_room -= n;
    }
  }
  if (ok && !Step(TWriteStep::Sync, path_in)) return stop();
  if (ok && ::fsync(fd) != 0) fail();
  mode_t mode = exists ? (st.st_mode & 07777) : 0644;
  if (ok && ::fchmod(fd, mode) != 0) fail();
  if (ok && !Step(TWriteStep::Close, path_in)) return stop();
  if (::close(fd) != 0) fail();
  if (ok && g_fail_rename) {
    errno = EIO;
    fail();
  }
  if (ok && !Step(TWriteStep::Rename, path_in)) return false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) fail();
  if (!ok) {
    std::remove(tmp.c_str());
    return FailedWrite(path_in, SystemReason(error), error);
  }
  if (!Step(TWriteStep::SyncFolder, path_in)) return true;
  // The rename is in the folder's entries: synced, a power cut leaves the
  // old file or the new one, never neither.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void SetWriteStepHookForTests(WriteStepHook hook) {
  g_write_step_hook = std::move(hook);
}

void SetDiskRoomForTests(long long bytes) {
  g_disk_room = bytes;
}

int RemoveStaleTemporaries(const std::string& folder, bool with_sub_folders) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(Native(folder), ec), end; !ec && it != end; it.increment(ec)) {
    // A linked folder may lead anywhere: only the folder's own are walked.
    if (with_sub_folders && it->is_directory(ec) && !it->is_symlink(ec))
      removed += RemoveStaleTemporaries(FromNativePath(it->path().string()), false);
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // "<name>.~<digits>.<six letters or digits>"
    if (name.size() < kTemporaryMarker.size() + 9) continue;
    const std::size_t random = name.size() - 6;
    if (name[random - 1] != '.' ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(random), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; }))
      continue;
    const std::size_t marker = name.rfind(kTemporaryMarker, random - 1);
    if (marker == std::string::npos || marker == 0) continue;
    const std::string digits = name.substr(marker + kTemporaryMarker.size(),
                                           random - 1 - marker - kTemporaryMarker.size());
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // This process writes nothing while the start clears; another one that
    // still runs may be writing it now.
    if (pid != getpid() && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    std::error_code remove_error;
    if (fs::remove(it->path(), remove_error)) ++removed;
  }
  return removed;
}

TProgramFolderLock::TProgramFolderLock(const std::string& folder)
    : path_(Native(WithSlash(NormalizeSlashes(folder)) + kProgramFolderLockName).string()) {
  // A folder that cannot be written keeps no state to guard.
  if (!FolderWritable(folder)) return;
  // The kernel drops an flock when its process ends, however it ends: a
  // file left by a killed copy holds no lock and is simply taken over.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      if (busy) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        holder_ = n > 0 ? std::atol(text) : 0;
      }
      ::close(fd);
      in_use_ = busy;
      return;
    }
    // The holder before may have removed the file between our open and our
    // lock: a lock on a name no longer in the folder guards nothing.
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) != 0 || ::stat(path_.c_str(), &named) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
      // The number only names the holder in the other copy's message.
    }
    fd_ = fd;
    return;
  }
}

TProgramFolderLock::~TProgramFolderLock() {
  if (fd_ < 0) return;
  // Removed while still held, so no other copy locks the old file.
  ::unlink(path_.c_str());
  ::close(fd_);
}

std::uint64_t FreePhysicalMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::uint64_t kb = 0;
  std::string unit;
  while (in >> key >> kb >> unit)
    if (key == "MemAvailable:") return kb * 1024;
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0
             ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
             : 0;
}

std::uint32_t MemoryLoadPercent() {
  // Lines "Key: value kB"; some later ones have no unit, so read line by line.
  std::ifstream in("/proc/meminfo");
  std::string line;
  std::uint64_t total = 0, available = 0;
  bool have_available = false;
  while (std::getline(in, line) && (total == 0 || !have_available)) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kb = 0;
    if (!(fields >> key >> kb)) continue;
    if (key == "MemTotal:") total = kb;
    if (key == "MemAvailable:") available = kb, have_available = true;
  }
  if (total == 0 || !have_available || available > total) return 0;
  return static_cast<std::uint32_t>((total - available) * 100 / total);
}

void SetLaunchHookForTests(LaunchHook hook) {
  g_launch_hook = std::move(hook);
  g_launch_environment.clear();
}

bool OpenDocument(const std::string& url_or_path) {
  if (g_launch_hook) return g_launch_hook(url_or_path, {});
  QString text = ToQt(url_or_path);
  QUrl url = QUrl::fromUserInput(text, ToQt(ProgramFolder()), QUrl::AssumeLocalFile);
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return StartProgram(program, arguments, {});
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const EnvironmentList& environment) {
  if (g_launch_hook) {
    g_launch_environment = environment;
    return g_launch_hook(program, arguments);
  }
  QStringList args;
  for (const auto& a : arguments) args << ToQt(a);
  QProcess process;
  process.setProgram(ToQt(NormalizeSlashes(program)));
  process.setArguments(args);
  if (!environment.empty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) env.insert(ToQt(name), ToQt(value));
    process.setProcessEnvironment(env);
  }
  return process.startDetached();
}

const EnvironmentList& LastTestLaunchEnvironment() {
  return g_launch_environment;
}

}  // namespace pendrel::platform
