#pragma once
// The "Simple Models" window: a model window on a simple model of its own,
// made by the event editors' subsystem under the class name below. The main
// window opens it through the window registry and hands it its model
// through this interface.
#include <string>

namespace pendrel {

class TEventsList;

inline constexpr char kSimpleModelClass[] = "TMM_ULE1";

class TSimpleModelWindow {
 public:
  virtual ~TSimpleModelWindow() = default;
  // The window's model becomes a copy of `events` under `formula`.
  virtual void SetSimpleModel(const TEventsList& events, const std::string& formula) = 0;
  // Its settings from a worksheet's file and section.
  virtual void LoadSettings(const std::string& file_name, const std::string& section) = 0;
  // Its "Calculate" button.
  virtual void CalculateModel() = 0;
};

}  // namespace pendrel
