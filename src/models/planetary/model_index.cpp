/*
 * Lists model files by mask and takes their display lines apart again. ListModelFiles joins file
 * name and model name with '@'; ModelIndexRow and ModelIndexInfo find their words in such a line
 * by position, so the join and the word numbers must change together.
 */
#include "models/planetary/model_index.h"

#include <algorithm>
#include <cctype>

#include "events/models/event_models.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// A line with too few words gives empty texts instead of a read past the end.
std::string Word(const std::vector<std::string_view>& words, std::size_t n) {
  return n < words.size() ? std::string(words[n]) : std::string();
}

}  // namespace

std::vector<TModelIndexEntry> ListModelFiles(const std::string& folder, const std::string& masks) {
  std::vector<TModelIndexEntry> entries;
  for (std::string_view mask : SplitFields(masks, ';')) {
    if (mask.empty()) continue;
    for (const std::string& name : platform::FindFiles(folder, mask)) {
      const bool listed =
          std::any_of(entries.begin(), entries.end(),
                      [&](const TModelIndexEntry& e) { return e.FileName == name; });
      if (listed) continue;
      // Only the name is wanted: the first section holds it.
      TEvList scratch;
      // Folder and name are joined as they stand, so the folder must end with its separator.
      scratch.LoadFromFile(folder + name, "", 1);
      // The model reader names a model without a name after its file; the
      // index shows such a file (or one that is no model) with empty fields.
      const std::string header = scratch.HEADER == name ? std::string() : scratch.HEADER;
      entries.push_back({name, name + "@" + header});
    }
  }
  return entries;
}

TModelIndexRow ModelIndexRow(const std::string& line) {
  const std::vector<std::string_view> words = SplitFields(line, '@');
  TModelIndexRow row;
  row.File = Word(words, 0);
  // Without a dot the whole name stays; "a.b.c" becomes "a".
  row.File = row.File.substr(0, row.File.find('.'));
  // The cast matters for bytes above 127, since tolower is undefined for negative values.
  for (char& c : row.File) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  row.Tradable = Word(words, 1);
  row.Description = Word(words, 2);
  row.Created = Word(words, 4);
  return row;
}

std::vector<std::string> ModelIndexInfo(const std::string& line) {
  const std::vector<std::string_view> words = SplitFields(line, '@');
  const std::string info = Word(words, 3);
  std::vector<std::string> lines;
  if (info.empty()) return lines;
  // The parts are views into info, which must therefore outlive the loop; each is copied into
  // lines.
  for (std::string_view part : SplitFields(info, '^')) lines.emplace_back(part);
  return lines;
}

// "3 x" rates 3, while a lone "3" rates 0.
int ModelRating(const std::string& description) {
  if (description.size() < 2 || description[0] < '1' || description[0] > '5') return 0;
  return description[0] - '0';
}

}  // namespace pendrel
