#pragma once
// What saving and opening a worksheet share inside this library.
#include <QObject>
#include <array>
#include <string>
#include <vector>

#include "scripts/worksheet_file.h"

class QCheckBox;
class TForm1;
class TWW_DataFeed;

namespace pendrel {

struct TWorksheetKind;

// The object-use dialog, one of the windows the program makes at start.
inline constexpr char kObjectUseForm[] = "UUPD_UseObj";

// Held while saving or opening runs; Taken is false when one already ran.
struct TWorksheetLock {
  TWorksheetLock();
  ~TWorksheetLock();
  TWorksheetLock(const TWorksheetLock&) = delete;
  TWorksheetLock& operator=(const TWorksheetLock&) = delete;
  const bool Taken;
};

void ServeWorksheetQueue(int times);
// The kind's scratch files in "Ini", in the order of its parts, each
// deleted.
std::vector<std::string> KindFiles(const TWorksheetKind& kind);
// The five data-feed controls of "Task File:RT_PARAMETERS_VIEW".
std::vector<QObject*> RealTimeControls(TWW_DataFeed& feed);
// The object switches as a worksheet keeps them: "B1", "B2" the object-use
// dialog's two object boxes (unset without the dialog), "B3", "B4" the
// program-wide planetary-hours and lunar-days switches.
TWorksheetObjectSwitches CurrentObjectSwitches();
// The switches read back: the object boxes take theirs, the two program-wide
// switches theirs, and the dialog's boxes 3 and 4 show them.
void ApplyObjectSwitches(const TWorksheetObjectSwitches& switches);
TWorksheetView CurrentWorksheetView(const TForm1& w);

}  // namespace pendrel
