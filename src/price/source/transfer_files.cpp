/*
 * Builds the transfer text in memory and writes it to one fixed file, replacing what an earlier
 * transfer left.
 */
#include "price/source/transfer_files.h"

#include <filesystem>

#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

std::string TransferFolder() {
  return ProgramFilePath("TIME_SET");
}

bool WriteClipboardTransfer(const std::vector<std::string>& lines, bool replace_tabs) {
  std::string bytes;
  for (const std::string& line : lines) {
    for (const char c : line) {
      if (replace_tabs && c == '\t')
        bytes += "  ";
      else
        bytes += c;
    }
    bytes += "\r\n";
  }
  // A failed folder creation does not throw here; the result comes from the write alone.
  std::error_code error;
  std::filesystem::create_directories(platform::NativePath(TransferFolder()), error);
  return platform::WriteFileAtomic(TransferFolder() + kClipboardTransferFile, bytes);
}

}  // namespace pendrel
