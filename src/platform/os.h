#pragma once
// Operating-system services the system relies on: its program folder, files
// found by pattern, safe whole-file writes, free memory, opening documents and
// starting programs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pendrel::platform {

// The program folder, ending with "/": the folder of the executable unless a
// test has set another one.
std::string ProgramFolder();
// Makes `folder` the program folder ("/" is appended when missing). An empty
// text returns to the executable's folder.
void SetProgramFolder(const std::string& folder);
// The folder of this user's own settings, which stay when a program folder
// is replaced, ending with "/": "pendrel" in the user's configuration folder
// ($XDG_CONFIG_HOME, else "~/.config"), unless a test has set another one.
// It is not made here; MakeSystemSettingsFolder makes it before a write.
std::string SystemSettingsFolder();
// Makes `folder` the system settings folder ("/" is appended when missing).
// An empty text returns to the user's configuration folder.
void SetSystemSettingsFolder(const std::string& folder);
// Makes the system settings folder and those above it that are missing;
// false when it is not a folder afterwards.
bool MakeSystemSettingsFolder();

// Names (not paths) of the files in `folder` whose names match the wildcard
// `pattern` ("*" and "?"), letter case ignored, sorted by name. A closing
// ".*" also matches a name without an extension, so "*.*" lists every file.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern);
// The existing path of `path` when a file of that name exists in its folder in
// any letter case ("/" and "\" both separate folders); empty when none does.
std::string FindFileIgnoringCase(const std::string& path);
// Paths inside the system are 1251 texts like every other text, a letter
// that the code page lacks marked (text_codec.h); the file system names
// files in bytes, UTF-8 as a rule. These convert at that edge (every
// routine here does so itself): NativePath(FromNativePath(bytes)) gives
// back the very bytes, so a name from the environment, a folder list or a
// file dialog reaches its own file. Texts that show a path read the marks
// (ToQt).
std::string NativePath(std::string_view path);
std::string FromNativePath(std::string_view native);
// Both "\" and "/" become "/".
std::string NormalizeSlashes(std::string path);

// Writes `bytes` to `path` through a temporary file in the same folder that
// is then renamed over the old file, so a failed write never loses it. The
// new file keeps the old one's mode; a target without an owner write bit is
// refused and left alone. Returns false on any failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// A temporary is named "<file>.~<process id>.XXXXXX", the file's name cut
// where the whole would pass the folder's longest name, and the folder is
// synced after the rename. A target in a folder without the owner write bit
// is refused as well.
//
// While a TFailedWrites lives, each WriteFileAtomic that fails adds the path,
// why (a 1251 text) and the system's error number (0 for a refusal of its
// own) to it; the newest one collects when they nest.
struct TFailedWrite {
  std::string Path, Reason;
  int Error = 0;
};
class TFailedWrites {
 public:
  TFailedWrites();
  ~TFailedWrites();
  TFailedWrites(const TFailedWrites&) = delete;
  TFailedWrites& operator=(const TFailedWrites&) = delete;
  void Add(const std::string& path, std::string reason, int error = 0);
  const std::vector<TFailedWrite>& List() const { return list_; }

 private:
  std::vector<TFailedWrite> list_;
  TFailedWrites* previous_;
};
// Removes from `folder` (with `with_sub_folders`, from its own sub-folders
// too, one level down, linked ones passed over) the temporaries of
// WriteFileAtomic whose process is gone (killed or crashed before its
// rename), and this process's own; returns how many. Other files are never
// touched.
int RemoveStaleTemporaries(const std::string& folder, bool with_sub_folders = false);

// The lock of a program folder, or of the user's settings folder, against a
// second copy of the program that would write back the state it read at its
// start over the first one's.
// Held from the making to the end of the object, which removes the file; a
// copy that died leaves a file without a lock, which the next takes over.
inline constexpr char kProgramFolderLockName[] = "Pendrel.lock";
class TProgramFolderLock {
 public:
  explicit TProgramFolderLock(const std::string& folder);
  ~TProgramFolderLock();
  TProgramFolderLock(const TProgramFolderLock&) = delete;
  TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }
  // Another living process holds it; HolderPid() names it (0 if unknown).
  bool InUse() const { return in_use_; }
  long HolderPid() const { return holder_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool in_use_ = false;
  long holder_ = 0;
};
// A copy of the program that another copy's lock keeps from its folders
// writes back none of its state over the other's: while folders are
// guarded, WriteFileAtomic leaves every file inside them (sub-folders
// included) as it is and returns false, noting no failed write. An empty
// list ends the guard.
void GuardFoldersFromWrites(const std::vector<std::string>& folders);
// While one lives the guard is lifted: a save of the user's own data that
// the user asked for at the exit still goes through.
class TGuardLifted {
 public:
  TGuardLifted();
  ~TGuardLifted();
  TGuardLifted(const TGuardLifted&) = delete;
  TGuardLifted& operator=(const TGuardLifted&) = delete;

 private:
  std::vector<std::string> kept_;
};

// Test hook: while set, the rename step of WriteFileAtomic fails.
void SetFailRenameForTests(bool fail);
// Test hook: called before each step of every WriteFileAtomic with the
// target's path. Returning false stops the write at that step as a kill of
// the process would: the temporary stays as it is (none before Create), the
// target is left, WriteFileAtomic returns false (true at SyncFolder, after
// the rename). Write comes before each piece written. Null removes it.
enum class TWriteStep { Create, Write, Sync, Close, Rename, SyncFolder };
using WriteStepHook = std::function<bool(TWriteStep step, const std::string& path)>;
void SetWriteStepHookForTests(WriteStepHook hook);
// Test hook: while not negative, the disk takes only that many more bytes
// of WriteFileAtomic's temporaries; past them a write fails as on a full
// disk (ENOSPC).
void SetDiskRoomForTests(long long bytes);
// True when `path` exists and its mode has no owner write bit.
bool IsReadOnlyFile(const std::string& path);
// True when files can be made in `folder`: it exists as a folder, its mode
// has the owner write bit (root writes anywhere, so the bit is what marks a
// folder read-only there) and this user may write in it (another owner, a
// read-only mount).
bool FolderWritable(const std::string& folder);
// Says once at start, in a message and on standard error, that the program
// folder cannot be written and what that costs; the program goes on.
// Returns whether the folder is writable.
bool CheckProgramFolderWritable();
// Reads a whole file; false when it cannot be opened or read (a folder).
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Free physical memory in bytes (0 when unknown).
std::uint64_t FreePhysicalMemory();
// The share of physical memory in use, per cent 0..100 (0 when unknown).
std::uint32_t MemoryLoadPercent();

// Opens a web address, an HTML file or a document with the desktop's
// associated program. Returns false when nothing could be asked to open it.
bool OpenDocument(const std::string& url_or_path);
// Starts `program` with `arguments`, never through a shell. Returns false when
// it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// The same with further environment variables (name, value) set for the
// program on top of this process's environment.
using EnvironmentList = std::vector<std::pair<std::string, std::string>>;
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const EnvironmentList& environment);
// Test hook: replaces OpenDocument and StartProgram (first argument is the
// document or program); null restores the real ones.
using LaunchHook = std::function<bool(const std::string&, const std::vector<std::string>&)>;
void SetLaunchHookForTests(LaunchHook hook);
// The environment list of the last StartProgram that the test hook answered
// (empty for a start without one).
const EnvironmentList& LastTestLaunchEnvironment();

}  // namespace pendrel::platform
