/*
 * Asks the X server about windows and root properties over a connection separate from Qt's, and
 * starts and stops an openbox process. A failed connection leaves the root at 0, which the queries
 * test first, so they return an empty answer instead of talking to the server. Replies are heap
 * blocks that the caller frees. The openbox part uses the display part twice: to clear a stale
 * property before the start, then to watch a probe window until it gets a frame.
 */
#include "x_display.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "wait_for.h"

extern char** environ;

namespace pendrel::test {

TXDisplay::TXDisplay() : connection_(xcb_connect(nullptr, nullptr)) {
  // xcb_connect returns an object even when it fails, so the error has to be asked for; the
  // destructor must still disconnect it.
  if (xcb_connection_has_error(connection_) == 0)
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

TXDisplay::~TXDisplay() {
  xcb_disconnect(connection_);
}

QRect TXDisplay::OuterFrame(std::uint32_t window) const {
  if (!Open()) return {};
  xcb_window_t outer = window;
  for (;;) {
    auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, outer), nullptr);
    if (tree == nullptr) return {};
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    // A framed window takes two rounds: its parent is the frame, so the climb goes on; the frame's
    // parent is the root, so it stops there. XCB_NONE is the parent of the root itself.
    if (parent == root_ || parent == XCB_NONE) break;
    outer = parent;
  }
  auto* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, outer), nullptr);
  if (geometry == nullptr) return {};
  // X gives the size without the border: 16 wide with a border of 1 is 18 outside.
  const QRect frame(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                    geometry->height + 2 * geometry->border_width);
  std::free(geometry);
  return frame;
}

std::uint32_t TXDisplay::MapProbe() const {
  if (!Open()) return 0;
  const xcb_window_t probe = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 16, 16, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_map_window(connection_, probe);
  // Requests wait in a buffer and no reply is read here, so without the flush the server might not
  // see the window.
  xcb_flush(connection_);
  return probe;
}

void TXDisplay::Destroy(std::uint32_t window) const {
  if (!Open() || window == 0) return;
  xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}

const char* TXDisplay::MapState(std::uint32_t window) const {
  if (!Open()) return "gone";
  auto* attributes = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr);
  if (attributes == nullptr) return "gone";
  const std::uint8_t state = attributes->map_state;
  std::free(attributes);
  return state == XCB_MAP_STATE_VIEWABLE     ? "viewable"
         : state == XCB_MAP_STATE_UNVIEWABLE ? "unviewable"
                                             : "unmapped";
}

namespace {

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name) {
  auto* atom = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (atom == nullptr) return XCB_NONE;
  const xcb_atom_t id = atom->atom;
  std::free(atom);
  return id;
}

}  // namespace

void TXDisplay::RemoveFromRoot(const char* property) const {
  if (!Open()) return;
  if (const xcb_atom_t name = ExistingAtom(connection_, property); name != XCB_NONE) {
    xcb_delete_property(connection_, root_, name);
    // The reply comes only after the server has handled the deletion before it, so the property is
    // gone on return.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
}

bool TXDisplay::RootHas(const char* property) const {
  if (!Open()) return false;
  const xcb_atom_t name = ExistingAtom(connection_, property);
  if (name == XCB_NONE) return false;
  auto* value = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, root_, name, XCB_ATOM_ANY, 0, 1), nullptr);
  const bool held = value != nullptr && value->type != XCB_NONE;
  std::free(value);
  return held;
}

TOpenbox::TOpenbox() {
  const TXDisplay display;
  // An openbox that ran before left its list behind.
  display.RemoveFromRoot("_NET_CLIENT_LIST");
  char program[] = "openbox";
  char option[] = "--sm-disable";
  char* arguments[] = {program, option, nullptr};
  if (posix_spawnp(&pid_, program, nullptr, nullptr, arguments, environ) != 0) {
    // Keeps the destructor from signalling a process that was never started.
    pid_ = 0;
    return;
  }
  // Framed once it handles windows; a probe it lost at its start is
  // followed by another.
  std::uint32_t probe = 0;
  int looks = 0;
  ready_ = WaitFor("openbox framing a window", [&] {
             if (probe != 0 && display.OuterFrame(probe).size() != QSize(16, 16)) return true;
             // The counter moves only while a probe exists; every 50th look without a frame
             // replaces it.
             if (probe == 0 || ++looks % 50 == 0) {
               display.Destroy(probe);
               probe = display.MapProbe();
             }
             return false;
           }).empty();
  display.Destroy(probe);
}

TOpenbox::~TOpenbox() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Reaps the child, and holds the destructor until openbox has ended.
  waitpid(pid_, nullptr, 0);
}

}  // namespace pendrel::test
