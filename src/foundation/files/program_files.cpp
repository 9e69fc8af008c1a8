/*
 * Builds the paths of the program's own files and does small jobs on files: checking, noting,
 * deleting, copying and renaming in text. The file jobs pass names through `NormalizeSlashes`
 * before they touch the disk, and new content is written by `WriteFileAtomic`. Failures come back
 * as false or end the job quietly.
 */
#include "foundation/files/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

std::string ProgramFilePath(std::string_view name) {
  std::string folder = AddBackslash(platform::ProgramFolder());
  return AddBackslash(folder + platform::NormalizeSlashes(std::string(name)));
}

std::string IniFileName() {
  // The number is fixed at 0, so the name is "Pendrel_ini1b_0.ini".
  return "Pendrel_ini1b_" + std::to_string(0) + ".ini";
}

std::string StockIndexIniFileName() {
  return "PD_StockIndex1_" + std::to_string(0) + ".ini";
}

bool CheckReadOnly(const std::string& file_name, bool show) {
  bool read_only = platform::IsReadOnlyFile(platform::NormalizeSlashes(file_name));
  if (read_only && show)
    platform::MessageBox("The file " + file_name + " is read only!", "", platform::MsgButtons::Ok);
  return read_only;
}

namespace {

// False for a folder, so deleting and copying refuse one.
bool IsFile(const std::string& path) {
  return QFileInfo(platform::ToQt(path)).isFile();
}

}  // namespace

void WriteFolderInfo(const std::string& folder_in, const std::string& line) {
  const std::string folder = AddBackslash(platform::NormalizeSlashes(folder_in));
  if (!platform::FindFileIgnoringCase(folder + "Info.txt").empty()) return;
  // Only a folder made here gets its note: an existing folder without one is
  // somebody's own and stays as it is.
  QDir dir;
  // `mkdir` makes one level only and returns false when the folder exists, so an existing folder
  // or a missing parent ends the routine here.
  if (folder.empty() || !dir.mkdir(platform::ToQt(folder))) return;
  ProcessPendingMessages();
  platform::WriteFileAtomic(folder + "Info.txt", line + "\r\n");
  ProcessPendingMessages();
}

bool DeleteFileIfExists(const std::string& file_name) {
  const std::string path = platform::NormalizeSlashes(file_name);
  if (path.empty() || !IsFile(path)) return false;
  QFile file(platform::ToQt(path));
  // Opening is a test: a file that cannot be read is left in place.
  if (!file.open(QIODevice::ReadOnly)) return false;
  file.close();
  return file.remove();
}

bool CopyFileBytewise(const std::string& source, const std::string& target) {
  const std::string from = platform::NormalizeSlashes(source);
  if (from.empty() || !IsFile(from)) return false;
  std::string bytes;
  if (!platform::ReadFileBytes(from, bytes)) return false;
  return platform::WriteFileAtomic(platform::NormalizeSlashes(target), bytes);
}

std::string ChangeFileExt(const std::string& file_name, std::string_view extension) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t dot = file_name.rfind('.');
  // The dot must come after the last "/": "a.b/name" has no extension and becomes "a.b/name.jpg",
  // while "a/b.txt" becomes "a/b.jpg". Only "/" is looked for, so the path should have its slashes
  // normalized before.
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_ext ? file_name.substr(0, dot) : file_name) + std::string(extension);
}

}  // namespace pendrel
