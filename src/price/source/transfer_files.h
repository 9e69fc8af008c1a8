#pragma once
// The files through which price lines reach the price-file window from
// outside its own file list: "Clipboard.txt", rewritten for every clipboard,
// web or broker transfer, and "IB_File.txt", which the broker feeder leaves.
// Both lie in the folder "TIME_SET" under the program folder.
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kClipboardTransferFile[] = "Clipboard.txt";
inline constexpr char kFeederTransferFile[] = "IB_File.txt";
// The broker feeder, a program beside the executable; its menu items work
// only while the file is there.
inline constexpr char kBrokerFeederProgram[] = "broker_feeder";

// The folder "TIME_SET" under the program folder, ending in "/".
std::string TransferFolder();
// The lines, each ending in CR LF, with every tab replaced by two blanks
// when `replace_tabs`, written through the safe writer into
// "Clipboard.txt" (the folder made when missing). False when it cannot be
// written.
bool WriteClipboardTransfer(const std::vector<std::string>& lines, bool replace_tabs);

}  // namespace pendrel
