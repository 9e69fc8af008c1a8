#pragma once
// Fundamental data (economic reports, rates, inventories ...) as series of
// (moment, value) pairs read from the files in the folder "Fundamentals" of
// the program folder:
// - *.fnd: a continuous series, binary records of two little-endian doubles
//   (the moment in Julian centuries, the value), values between the records
//   by linear interpolation;
// - *.fnd_d: dated reports, one a line, as text.
// A series is named by the first "."-separated word of its file name. The
// series are read once, on first need; 1e10 means no value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lists/xy_series_list.h"

namespace pendrel {

inline constexpr const char* kFundamentalsFolder = "Fundamentals";

class TOneFundamental : public TQoraDoubleAndDoubleList {
 public:
  const std::string& Name() const { return name_; }
  virtual bool Discrete() const = 0;

 protected:
  // Named after the file; the file is not read here.
  explicit TOneFundamental(const std::string& file_name);

 private:
  std::string name_;
};

class TOneFundamentalContinue : public TOneFundamental {
 public:
  // Filled with the file's whole records, in file order; a final partial
  // record and a file that cannot be read add nothing.
  explicit TOneFundamentalContinue(const std::string& file_name);
  // The same from the file's bytes.
  TOneFundamentalContinue(const std::string& file_name, std::string_view bytes);
  bool Discrete() const override { return false; }
};

class TOneFundamentalDisckret : public TOneFundamental {
 public:
  // Filled with the file's reports; a file that cannot be read adds nothing.
  explicit TOneFundamentalDisckret(const std::string& file_name);
  TOneFundamentalDisckret(const std::string& file_name, std::string_view text);
  bool Discrete() const override { return true; }
};

using FundamentalList = std::vector<std::unique_ptr<TOneFundamental>>;

// The program-wide series; null until LoadFundamentals.
const FundamentalList* FundamentalSeries();
// Reads every *.fnd, then every *.fnd_d of the folder (extensions in any
// letter case), replacing what was loaded; a missing folder gives an empty
// list.
void LoadFundamentals();
void FreeFundamentals();

// Look-ups by series name (letter case ignored, the first series of the
// class answers); 1e10 for a name no series has.
// The interpolated value of the continuous series at the moment.
double FundamentalValue(std::string_view name, double moment);
// Y(i+1) - Y(i) of the pair interval that holds the moment.
double FundamentalChange(std::string_view name, double moment);
// The first report in start <= X < start + length: its value, and its
// moment into `moment`; left unchanged when none lies there.
double FundamentalEventValue(std::string_view name, double& moment, double start, double length);
// The first report after the first in the window: mode 1 the size of its
// rise from the report before, mode 2 that of its fall. Its moment goes into
// `moment`; when it did not move that way or no report lies in the window
// both the result and the moment are 1e10.
double FundamentalEventChange(std::string_view name, int mode, double& moment, double start,
                              double length);

}  // namespace pendrel
