#pragma once
// The X display of a test that runs on a real one (xvfb-run), as the X
// server holds it, on a connection of the test's own: where a window's
// frame really is, and whether a window manager runs. TOpenbox runs openbox
// on the display for as long as it lives.
#include <sys/types.h>

#include <QRect>
#include <cstdint>

struct xcb_connection_t;

namespace pendrel::test {

class TXDisplay {
 public:
  TXDisplay();
  ~TXDisplay();
  TXDisplay(const TXDisplay&) = delete;
  TXDisplay& operator=(const TXDisplay&) = delete;

  bool Open() const { return root_ != 0; }
  // The outermost window around `window` below the root (its frame, or the
  // window itself while it has none), in root coordinates; empty when the
  // window is gone.
  QRect OuterFrame(std::uint32_t window) const;
  // "unmapped", "unviewable" (mapped in an unmapped frame) or "viewable",
  // for a failure's message; "gone" when there is no such window.
  const char* MapState(std::uint32_t window) const;
  // Whether the root holds the property (a window manager announces itself
  // and its state there).
  bool RootHas(const char* property) const;
  // Whether a window manager announces itself.
  bool ManagerRuns() const { return RootHas("_NET_SUPPORTING_WM_CHECK"); }
  // Takes a property off the root (what a manager that ended left there).
  void RemoveFromRoot(const char* property) const;
  // A small window of the test's own, mapped; and gone again.
  std::uint32_t MapProbe() const;
  void Destroy(std::uint32_t window) const;

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
};

// Openbox on the test's display from construction to destruction. Ready()
// once it frames windows: it announces itself before it handles them, and a
// window mapped at its start can be left unmapped for good.
class TOpenbox {
 public:
  TOpenbox();
  ~TOpenbox();
  TOpenbox(const TOpenbox&) = delete;
  TOpenbox& operator=(const TOpenbox&) = delete;

  // False when openbox is not installed or did not start within the wait.
  bool Ready() const { return ready_; }

 private:
  pid_t pid_ = 0;
  bool ready_ = false;
};

}  // namespace pendrel::test
