#pragma once
// What a worksheet needs of the composite window without linking the
// composite library: the window class kCompositeWindowClass implements
// TCompositeWorksheetWindow. Saving writes the window's Composite Box
// terms and its options; opening makes a window, applies the options and
// loads the terms into its Box.
#include <array>
#include <cstdint>
#include <string>

#include "price/indicators/indicator_settings.h"

namespace pendrel {

inline constexpr char kCompositeWindowClass[] = "RUR_S22_NewNew";

// The window's options as it shows them.
struct TCompositeWindowOptions {
  // The service panel's draw button is down.
  bool DrawButton = false;
  // "Composite Box", "Target for Comp. Box", "Current Composite", "Target
  // for Composite".
  std::array<bool, 4> Lines{};
  TIndicatorSettings Target{};
  // 0 "Synodic algorithm", 1 "Auto Adjust", 2 "Index Itself", 3 "Random
  // Value (for testing)".
  std::int32_t Algorithm = 0;
  // SpeedButton16 down: the mid-point of the two bodies, not their
  // difference.
  bool MidPoint = false;
  // The item indexes of ComboBox2, ComboBox1, ComboBox5 and ComboBox6 (the
  // current term's bodies, coordinate and harmonic).
  std::array<std::int32_t, 4> Current{};
};

class TCompositeWorksheetWindow {
 public:
  virtual ~TCompositeWorksheetWindow() = default;
  // The window has had its Composite Box opened.
  virtual bool HasCompositeBox() const = 0;
  // The Box's term list into the file; false when it could not be written.
  virtual bool SaveBoxTerms(const std::string& file_name) = 0;
  // Opens the Box, loads the term list of the file into it and closes it.
  virtual void LoadBoxTerms(const std::string& file_name) = 0;
  // Its "All" view button, pressed once a new window is shown.
  virtual void ViewWholeHistory() = 0;
  virtual TCompositeWindowOptions WorksheetOptions() const = 0;
  // The options set, the window recalculated and its target's caption
  // shown.
  virtual void ApplyWorksheetOptions(const TCompositeWindowOptions& options) = 0;
};

}  // namespace pendrel
