#pragma once
// A window manager of the test's own on the X display, for tests of what a
// program does while a real manager would still be framing its windows. It
// frames each client in a window of fixed extents, announces them in
// _NET_FRAME_EXTENTS and answers a client's moves and resizes as a
// reparenting manager does; when it frames is the test's choice:
//   kAtMap     frames a window before it maps it, as most managers do;
//   kLate      maps a window unframed and frames it only at FrameNow(), as a
//              manager slowed down by a loaded machine answers;
//   kNever     maps windows and never frames them (a manager that cannot).
// It runs on its own connection and thread, so the test's event loop sees
// its answers as it would see another program's.
#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pendrel::test {

class TStubWindowManager {
 public:
  enum class Framing { kAtMap, kLate, kNever };

  // Becomes the display's window manager; Running() tells whether it could
  // (another manager holds the display, no display).
  TStubWindowManager(Framing framing, const QMargins& extents);
  // Gives every window back to the root unframed and leaves the display.
  ~TStubWindowManager();
  TStubWindowManager(const TStubWindowManager&) = delete;
  TStubWindowManager& operator=(const TStubWindowManager&) = delete;

  bool Running() const { return running_; }
  const std::string& Error() const { return error_; }

  // Frames every mapped window that has no frame yet (kLate) and returns
  // once the frames are on the server.
  void FrameNow();
  // The extents of the frames made from now on (a manager decorates a
  // dialog otherwise than a main window).
  void SetExtents(const QMargins& extents);
  // The frame around `client` as the server holds it, in root coordinates;
  // none while the window has no frame.
  std::optional<QRect> FrameOf(xcb_window_t client) const;

 private:
  struct Client {
    xcb_window_t frame = XCB_NONE;
    bool mapped = false;
    QMargins extents;  // of its frame
  };
  void Loop();
  void Handle(xcb_generic_event_t* event);
  void Frame(xcb_window_t client, bool keep_client_in_place);
  void Unframe(xcb_window_t client);
  void Configure(const xcb_configure_request_event_t& request);
  void SendConfigureNotify(xcb_window_t client);
  QRect ClientRootGeometry(xcb_window_t client) const;
  bool StaticGravity(xcb_window_t client) const;
  xcb_atom_t Atom(const char* name) const;
  void Wake();

  Framing framing_;
  QMargins extents_;  // guarded by mutex_
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t check_ = XCB_NONE;
  xcb_atom_t frame_extents_ = XCB_NONE;
  bool running_ = false;
  std::string error_;
  int wake_[2] = {-1, -1};

  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::map<xcb_window_t, Client> clients_;
  std::map<xcb_window_t, QRect> frames_;  // client -> frame, root coordinates
  int frame_requests_ = 0;
  int frames_done_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace pendrel::test
