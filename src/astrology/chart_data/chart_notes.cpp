/*
 * Names the notes file of a chart, reads and writes its lines, and builds the mail link that goes
 * to the desktop. Two separate escapings are at work: text for a path goes through FileSafeName,
 * and text for a link goes through Encoded. The functions keep no state of their own; MailBodyNow
 * takes its time from ReadComputerClock, so a replaced clock source shows up there too.
 */
#include "astrology/chart_data/chart_notes.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <array>
#include <cstdio>
#include <utility>

#include "astrology/chart_data/internet_time.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

constexpr std::size_t kBodyMax = 30000;

// "$" is itself in the table, so a "$" typed in a name cannot pass for the start of a word: "a#b"
// gives "a$Perc$b" and "a$b" gives "a$Dol$b". These words are part of the names of notes files on
// disk; with a word changed, NotesFileName no longer leads to files written before.
constexpr std::array<std::pair<char, const char*>, 9> kUnsafeCharacters = {{
    {'"', "$Rtyh$"},
    {'#', "$Perc$"},
    {'$', "$Dol$"},
    {'%', "$Prc$"},
    {'*', "$TTYY$"},
    {'/', "$RegSl$"},
    {':', "$DblPt$"},
    {'?', "$Qst$"},
    {'\\', "$BkSl$"},
}};

std::string Encoded(std::string_view text) {
  // The texts are 1251; the link carries them as UTF-8, "@" of an address
  // kept as it is.
  const QByteArray bytes = QUrl::toPercentEncoding(platform::ToQt(std::string(text)), "@");
  return bytes.toStdString();
}

}  // namespace

std::string ReplaceChars(std::string_view text, char c, std::string_view replacement) {
  std::string out;
  for (const char x : text) {
    if (x == c)
      out += replacement;
    else
      out += x;
  }
  return out;
}

std::string FileSafeName(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const char* word = nullptr;
    for (const auto& [unsafe, replacement] : kUnsafeCharacters)
      if (c == unsafe) word = replacement;
    if (word != nullptr)
      out += word;
    else
      out += c;
  }
  return out;
}

std::string NotesFileName(std::string_view name, int year, int month, int day) {
  const std::string stem = std::string(name) + "@" + std::to_string(year) + "_" +
                           std::to_string(month) + "_" + std::to_string(day);
  return ProgramFilePath("") + FileSafeName(stem) + ".NTS";
}

std::vector<std::string> ReadNotes(const std::string& path) {
  std::string bytes;
  const std::string found = platform::FindFileIgnoringCase(path);
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return {};
  return SplitLines(bytes);
}

bool WriteNotes(const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(path, bytes);
}

std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
  std::string_view used = body.substr(0, std::min(body.size(), kBodyMax));
  // Without a NUL, find gives npos and the minimum falls back to the whole text. Both cuts come
  // before the encoding, so no percent sequence is split; the finished link can be longer than the
  // limit.
  used = used.substr(0, std::min(used.find('\0'), used.size()));
  return "mailto:" + Encoded(address) + "?subject=" + Encoded(subject) + "&body=" + Encoded(used);
}

bool SendMailTo(std::string_view address, std::string_view subject, std::string_view body) {
  return platform::OpenDocument(MailtoLink(address, subject, body));
}

std::string MailBodyNow() {
  const TComputerClock now = ReadComputerClock();
  char text[96];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", now.Day, now.Month, now.Year,
                now.Hour, now.Minute, now.Second);
  return text;
}

}  // namespace pendrel
