// Similarity models and the text form of a small array's source: the input's
// first two bytes (little-endian) give the length of the ".pt1" text that
// follows them, the rest is the ".pt2" records; the whole input is also read
// as a source text. A model never holds more ticks than its records, its
// texts stay within their lengths and it comes back the same through a save;
// a source text read, written and read again stays the same.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/similarity/small_price_arrays.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  const std::string& folder = pendrel::fuzz::TempFolder();
  std::size_t split = 0;
  if (size >= 2) split = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
  const std::string_view pt1 = size >= 2 ? input.substr(2, split) : std::string_view();
  const std::string_view pt2 = size >= 2 ? input.substr(2 + split) : input;
  pendrel::fuzz::WriteTempFile(folder + "input.pt1", pt1);
  pendrel::fuzz::WriteTempFile(folder + "input.pt2", pt2);

  pendrel::TSmallTickArray model;
  model.LoadFromFiles(folder + "input.pt1");
  Check(model.Count() >= 0 && static_cast<std::size_t>(model.Count()) <= pt2.size() / 16,
        "more ticks than the records hold");
  Check(model.Times.size() == model.Ticks.size() && model.Classes.size() == model.Ticks.size(),
        "the arrays differ in length");
  Check(model.TimeTick.size() <= 10 && model.Name.size() <= 50, "a text is too long");
  for (std::size_t i = 0; i < model.Ticks.size(); ++i) {
    double stored = 0;
    std::memcpy(&stored, pt2.data() + 16 * i, 8);
    Check(pendrel::fuzz::SameDouble(model.Ticks[i].Time, stored),
          "a moment was not read as stored");
  }
  if (model.Count() > 0) {
    Check(model.SaveToFiles(folder + "again"), "a model read could not be saved");
    pendrel::TSmallTickArray again;
    again.LoadFromFiles(folder + "again.pt1");
    Check(again.Count() == model.Count(), "the saved model reads back with another count");
    Check(again.TimeTick == model.TimeTick, "the bar-length tag changed through a save");
    for (std::size_t i = 0; i < model.Ticks.size(); ++i)
      Check(pendrel::fuzz::SameDouble(again.Ticks[i].Time, model.Ticks[i].Time) &&
                pendrel::fuzz::SameDouble(again.Ticks[i].Close, model.Ticks[i].Close),
            "a tick changed through a save");
  }

  const pendrel::TDownload_From_File source = pendrel::DownloadSourceFromText(input);
  const pendrel::TDownload_From_File once =
      pendrel::DownloadSourceFromText(pendrel::DownloadSourceToText(source));
  const pendrel::TDownload_From_File twice =
      pendrel::DownloadSourceFromText(pendrel::DownloadSourceToText(once));
  Check(once.Kind == source.Kind && once.FileName == source.FileName,
        "the kind or file name changed through the text form");
  Check(twice == once, "the source changed through a second text form");
  return 0;
}
