#pragma once
// The notes of a chart and its e-mail link. A chart's notes are a plain
// text file in the program folder, named after the chart's name and date;
// the chart-data dialog marks a chart that has one. The e-mail button hands
// a "mailto:" link with the chart's e-mail text to the desktop's mail
// program.
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// Every occurrence of `c` in `text` replaced by `replacement`.
std::string ReplaceChars(std::string_view text, char c, std::string_view replacement);
// `text` with the nine characters that a file name cannot hold on every
// system (" # $ % * / : ? \) replaced by their "$...$" words, each character
// of `text` on its own, so a replacement is never replaced again.
std::string FileSafeName(std::string_view text);
// The notes file of a chart: the program folder, then FileSafeName of the
// name, "@", year, "_", month, "_", day (plain integers), then ".NTS".
std::string NotesFileName(std::string_view name, int year, int month, int day);

// The lines of a notes file; none when it is missing.
std::vector<std::string> ReadNotes(const std::string& path);
// Writes the lines (each ended by CR LF), replacing the file. With no line
// nothing is written, so an existing file stays. False when the write failed.
bool WriteNotes(const std::string& path, const std::vector<std::string>& lines);

// The "mailto:" link of an address, a subject and a body (used up to its
// first NUL, at most 30,000 characters). Each part is percent-encoded, so
// "&", "?" or "#" in it cannot add a parameter or end the address; blanks
// read "%20", carriage returns "%0D", "@" stays.
std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body);
// Hands the link to the desktop's mail program; false when nothing could be
// asked to open it.
bool SendMailTo(std::string_view address, std::string_view subject, std::string_view body);

// The body of the e-mail button: the computer's local date and time as
// "dd.mm.yyyy hh:mm:ss".
std::string MailBodyNow();

}  // namespace pendrel
