#pragma once
// What the Bradley window makes of a model's name and file name, and the
// values it exports: plain rules, so that a test reads them without the
// window.
//
// A model name is an '@'-separated text: word 1 the tradable class, word 2
// the description (when it is longer than one character, a leading digit
// is a rating or kind digit and not part of the description), word 3 an
// information text, word 4 the creation date.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

class TQoraDoubleList;

// The folder of the Bradley models in the program folder, and the file
// dialogs' filter.
inline constexpr char kBradleyFolder[] = "Dyn";
inline constexpr char kBradleyFileFilter[] = "Bradley Model (*.brd)";
// The caption of the window before and after a model is open.
inline constexpr char kBradleyCaption[] = "Bradley Barometer";

// Word 2 of the model name, less its first character when that is a digit
// 1 to 9 and the word is longer than one character.
std::string BradleyDescription(const std::string& model_name);
// The name "Save As" gives a custom model: "Custom@5" + description +
// "@Custom model@" + date. An empty description becomes " ".
std::string CustomModelName(const std::string& description, const std::string& date);
// The file Save writes for a model whose file name is `file_name`: the
// Bradley folder + the name part of the file with the extension ".brd";
// empty when the model has no file name yet (Save then asks for one).
std::string BradleySaveFile(const std::string& file_name);

// A per-bar series (bars 1..rows) as a strategy curve: rows + 1 values,
// value k for bar k + 1, scaled to 0..1 between the series' least and
// largest present value (every present value 0 when they are equal), 1e10
// where the series has none. The element reads values past its end as no
// value, so a later, larger table is safe.
std::vector<float> StrategyCurveValues(const TQoraDoubleList& series, std::int32_t rows);

}  // namespace pendrel
