/*
 * Runs a small window manager on its own X connection and thread, so a test can have client
 * windows framed and ask where the frames stand. The constructor claims the root's redirected
 * requests and announces support; Loop then sleeps on the X socket and a pipe, passes events to
 * Handle, and serves framing requests. The test's thread talks to it through counters, a stop
 * flag, the extents and the frame rectangles, all guarded by mutex_, with a pipe byte to end the
 * sleep. clients_ is used by the loop thread alone, so it is read there without the lock.
 */
#include "stub_window_manager.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace pendrel::test {
namespace {

constexpr std::uint32_t kWinGravityFlag = 1u << 9;  // PWinGravity of WM_SIZE_HINTS
constexpr std::uint32_t kStaticGravity = 10;

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes over a malloc'ed xcb reply or error. A null pointer is fine: the result tests false and
// nothing is freed.
template <class Reply>
ReplyPtr<Reply> Own(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

// Each early return leaves error_ set and the thread unstarted.
TStubWindowManager::TStubWindowManager(Framing framing, const QMargins& extents)
    : framing_(framing), extents_(extents) {
  int screen_number = 0;
  // xcb hands back a connection object even when connecting fails, so the error state is tested
  // too.
  connection_ = xcb_connect(nullptr, &screen_number);
  if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
    error_ = "no X display";
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  // The server lets one client at a time select substructure redirect on a root. The checked
  // request waits for the answer, so an error here means the role is taken.
  const std::uint32_t mask =
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (auto error =
          Own(xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                                 connection_, root_, XCB_CW_EVENT_MASK, &mask)))) {
    error_ = "another window manager runs on the display";
    return;
  }
  frame_extents_ = Atom("_NET_FRAME_EXTENTS");
  const xcb_atom_t supported = Atom("_NET_SUPPORTED");
  const xcb_atom_t supporting = Atom("_NET_SUPPORTING_WM_CHECK");
  // By the EWMH convention the root and this off-screen window both name the window in the same
  // property, which is how clients tell a live manager from a leftover property.
  check_ = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  for (xcb_window_t on : {root_, check_})
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, on, supporting, XCB_ATOM_WINDOW, 32, 1,
                        &check_);
  const xcb_atom_t names[] = {supported, supporting, frame_extents_};
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, supported, XCB_ATOM_ATOM, 32, 3,
                      names);
  xcb_flush(connection_);
  if (pipe(wake_) != 0) {
    error_ = "no pipe";
    return;
  }
  running_ = true;
  thread_ = std::thread([this] { Loop(); });
}

// The order matters: Loop uses the pipe and the connection until its last line, so the thread is
// joined before either is closed.
TStubWindowManager::~TStubWindowManager() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    Wake();
    thread_.join();
  }
  for (int fd : wake_)
    if (fd >= 0) close(fd);
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

// Blocks until Loop has framed the mapped, unframed clients. With no earlier requests wanted is 1,
// and the wait ends once Loop sets frames_done_ to 1; a pass that serves a later request satisfies
// this one as well.
void TStubWindowManager::FrameNow() {
  if (!running_) return;
  std::unique_lock lock(mutex_);
  const int wanted = ++frame_requests_;
  lock.unlock();
  Wake();
  lock.lock();
  done_.wait(lock, [&] { return frames_done_ >= wanted; });
}

// Applies to frames made from now on; Frame copies the extents into the client's record, so
// existing frames keep theirs.
void TStubWindowManager::SetExtents(const QMargins& extents) {
  std::lock_guard lock(mutex_);
  extents_ = extents;
}

// Gives the outer rectangle, extents included, in root coordinates, or nothing while the client
// has no frame.
std::optional<QRect> TStubWindowManager::FrameOf(xcb_window_t client) const {
  std::lock_guard lock(mutex_);
  const auto it = frames_.find(client);
  if (it == frames_.end()) return std::nullopt;
  return it->second;
}

void TStubWindowManager::Wake() {
  const char byte = 1;
  if (write(wake_[1], &byte, 1) != 1) std::abort();
}

void TStubWindowManager::Loop() {
  pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
  for (;;) {
    // The queue is emptied before sleeping because xcb may have read events off the socket while
    // waiting for a reply; poll would not report those.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      Handle(event);
      std::free(event);
    }
    xcb_flush(connection_);
    if (xcb_connection_has_error(connection_) != 0) break;
    poll(fds, 2, -1);
    if ((fds[1].revents & POLLIN) == 0) continue;
    // Several wakes may be read at once. The bytes carry no meaning; the counters and stop_ say
    // what is wanted.
    char bytes[64];
    (void)!read(wake_[0], bytes, sizeof bytes);
    std::unique_lock lock(mutex_);
    // Leaving the loop also releases the lock, which Unframe needs to take again below.
    if (stop_) break;
    const int requested = frame_requests_;
    lock.unlock();
    if (frames_done_ < requested) {
      std::vector<xcb_window_t> unframed;
      for (const auto& [window, client] : clients_)
        if (client.mapped && client.frame == XCB_NONE) unframed.push_back(window);
      // Passing true puts the frame around the client, which keeps its place on the root.
      for (xcb_window_t window : unframed) Frame(window, true);
      // Every request served before the test goes on.
      free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
      lock.lock();
      // Uses the count read before framing, as frame_requests_ may have grown since; a newer
      // request has its own wake byte and gets another pass.
      frames_done_ = requested;
      done_.notify_all();
    }
  }
  // Every window goes back to the root where it stands.
  std::vector<xcb_window_t> framed;
  for (const auto& [window, client] : clients_)
    if (client.frame != XCB_NONE) framed.push_back(window);
  for (xcb_window_t window : framed) Unframe(window);
  xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTED"));
  xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTING_WM_CHECK"));
  xcb_destroy_window(connection_, check_);
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void TStubWindowManager::Handle(xcb_generic_event_t* event) {
  // The top bit marks events sent by another client with SendEvent; masking it treats them like
  // the server's own.
  switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST: {
      const auto* map = reinterpret_cast<xcb_map_request_event_t*>(event);
      Client& client = clients_[map->window];
      // Set before Frame, which maps the new frame only for a client marked as mapped.
      client.mapped = true;
      if (framing_ == Framing::kAtMap && client.frame == XCB_NONE)
        Frame(map->window, StaticGravity(map->window));
      xcb_map_window(connection_, map->window);
      if (client.frame != XCB_NONE) xcb_map_window(connection_, client.frame);
      break;
    }
    case XCB_CONFIGURE_REQUEST:
      Configure(*reinterpret_cast<xcb_configure_request_event_t*>(event));
      break;
    case XCB_UNMAP_NOTIFY: {
      const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
      const auto it = clients_.find(unmap->window);
      if (it == clients_.end()) break;
      // A framed client reports through its frame; the root's report of a
      // framed one is the move into its frame.
      if (it->second.frame != XCB_NONE ? unmap->event == it->second.frame : unmap->event == root_) {
        if (it->second.frame != XCB_NONE) Unframe(unmap->window);
        it->second.mapped = false;
      }
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
      // Frame windows are not in clients_, so reports about them stop here.
      const auto it = clients_.find(destroyed->window);
      if (it == clients_.end()) break;
      if (it->second.frame != XCB_NONE) xcb_destroy_window(connection_, it->second.frame);
      std::lock_guard lock(mutex_);
      frames_.erase(destroyed->window);
      clients_.erase(it);
      break;
    }
    default:
      break;
  }
}

// Creates the atom if the name is new, waits for the reply, and gives XCB_NONE on failure.
xcb_atom_t TStubWindowManager::Atom(const char* name) const {
  auto reply = Own(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : XCB_NONE;
}

// The geometry reply places a window relative to its parent, which may be a frame, so the position
// comes from translating the client's corner to the root. The result is a null rectangle if either
// query fails.
QRect TStubWindowManager::ClientRootGeometry(xcb_window_t client) const {
  auto geometry =
      Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, client), nullptr));
  auto at = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, client, root_, 0, 0), nullptr));
  if (!geometry || !at) return {};
  return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

// Whether the client asks to keep its own corner where it is when framed;
// otherwise its frame's corner takes the position it asks for.
bool TStubWindowManager::StaticGravity(xcb_window_t client) const {
  auto hints = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_ANY, 0, 18),
      nullptr));
  // The hints are 18 words of 32 bits, 72 bytes in all; the flags are the first word and the
  // gravity is the last, so a shorter property cannot be read.
  if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 18 * 4)
    return false;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
  return (values[0] & kWinGravityFlag) != 0 && values[17] == kStaticGravity;
}

// With extents of 4 left, 20 top, 4 right and 4 bottom, a 200x150 client at (100, 100) gets a
// 208x174 frame. Kept in place, the frame goes to (96, 80); otherwise the frame takes (100, 100)
// and the client moves to (104, 120).
void TStubWindowManager::Frame(xcb_window_t client, bool keep_client_in_place) {
  const QRect at = ClientRootGeometry(client);
  if (at.isNull()) return;
  Client& record = clients_[client];
  {
    std::lock_guard lock(mutex_);
    record.extents = extents_;
  }
  const QMargins& extents = record.extents;
  const QRect frame(
      keep_client_in_place ? at.topLeft() - QPoint(extents.left(), extents.top()) : at.topLeft(),
      at.size().grownBy(extents));
  const xcb_window_t window = xcb_generate_id(connection_);
  // Once reparented, the client is no longer a child of the root, so the frame must select the
  // same events for its requests and notices to keep arriving. The values follow the order of the
  // mask bits.
  const std::uint32_t values[] = {
      0x808080, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_,
                    static_cast<std::int16_t>(frame.x()), static_cast<std::int16_t>(frame.y()),
                    static_cast<std::uint16_t>(frame.width()),
                    static_cast<std::uint16_t>(frame.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  // In the save set, the client is returned to the root if this connection ends, instead of being
  // destroyed with the frame.
  xcb_change_save_set(connection_, XCB_SET_MODE_INSERT, client);
  xcb_reparent_window(connection_, client, window, static_cast<std::int16_t>(extents.left()),
                      static_cast<std::int16_t>(extents.top()));
  // _NET_FRAME_EXTENTS is ordered left, right, top, bottom, unlike the QMargins constructor.
  const std::uint32_t announced[] = {
      static_cast<std::uint32_t>(extents.left()), static_cast<std::uint32_t>(extents.right()),
      static_cast<std::uint32_t>(extents.top()), static_cast<std::uint32_t>(extents.bottom())};
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, client, frame_extents_, XCB_ATOM_CARDINAL,
                      32, 4, announced);
  record.frame = window;
  if (record.mapped) xcb_map_window(connection_, window);
  {
    std::lock_guard lock(mutex_);
    frames_[client] = frame;
  }
  // Comes after the record and frames_ are filled in, since the notice is computed from both.
  SendConfigureNotify(client);
}

void TStubWindowManager::Unframe(xcb_window_t client) {
  Client& record = clients_[client];
  // Read while the client is still inside the frame, so that it lands on the root at the same
  // spot.
  const QRect at = ClientRootGeometry(client);
  xcb_reparent_window(connection_, client, root_, static_cast<std::int16_t>(at.x()),
                      static_cast<std::int16_t>(at.y()));
  xcb_change_save_set(connection_, XCB_SET_MODE_DELETE, client);
  // Destroying a window destroys its children, so the client must have been moved out first.
  xcb_destroy_window(connection_, record.frame);
  record.frame = XCB_NONE;
  std::lock_guard lock(mutex_);
  frames_.erase(client);
}

void TStubWindowManager::Configure(const xcb_configure_request_event_t& request) {
  const auto it = clients_.find(request.window);
  if (it == clients_.end() || it->second.frame == XCB_NONE) {
    // Not framed: done as asked.
    std::vector<std::uint32_t> values;
    // X expects one value for each bit set, in ascending bit order, so the calls below must keep
    // their order. A mask with x and width gives just {x, width}.
    const auto add = [&](std::uint16_t flag, std::uint32_t value) {
      if ((request.value_mask & flag) != 0) values.push_back(value);
    };
    add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x));
    add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y));
    add(XCB_CONFIG_WINDOW_WIDTH, request.width);
    add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
    add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
    add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
    add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
    xcb_configure_window(connection_, request.window, request.value_mask, values.data());
    return;
  }
  QRect frame;
  {
    std::lock_guard lock(mutex_);
    frame = frames_[request.window];
  }
  const QMargins extents = it->second.extents;
  // Starts from the present size, so a request that names only one dimension leaves the other
  // alone.
  QSize client = frame.size().shrunkBy(extents);
  if ((request.value_mask & XCB_CONFIG_WINDOW_WIDTH) != 0) client.setWidth(request.width);
  if ((request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) != 0) client.setHeight(request.height);
  // With static gravity the requested position is the client's own corner: x = 100 with a left
  // extent of 4 puts the frame at 96. Otherwise the frame itself goes to 100.
  const QPoint offset =
      StaticGravity(request.window) ? QPoint(extents.left(), extents.top()) : QPoint(0, 0);
  QPoint corner = frame.topLeft();
  if ((request.value_mask & XCB_CONFIG_WINDOW_X) != 0) corner.setX(request.x - offset.x());
  if ((request.value_mask & XCB_CONFIG_WINDOW_Y) != 0) corner.setY(request.y - offset.y());
  frame = QRect(corner, client.grownBy(extents));
  std::vector<std::uint32_t> values = {
      static_cast<std::uint32_t>(frame.x()), static_cast<std::uint32_t>(frame.y()),
      static_cast<std::uint32_t>(frame.width()), static_cast<std::uint32_t>(frame.height())};
  std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                       XCB_CONFIG_WINDOW_HEIGHT;
  if ((request.value_mask & XCB_CONFIG_WINDOW_STACK_MODE) != 0) {
    mask |= XCB_CONFIG_WINDOW_STACK_MODE;
    values.push_back(request.stack_mode);
  }
  xcb_configure_window(connection_, it->second.frame, mask, values.data());
  // Only the size is sent, because the client's position inside its frame does not change.
  const std::uint32_t size[] = {static_cast<std::uint32_t>(client.width()),
                                static_cast<std::uint32_t>(client.height())};
  xcb_configure_window(connection_, request.window,
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  {
    std::lock_guard lock(mutex_);
    frames_[request.window] = frame;
  }
  SendConfigureNotify(request.window);
}

// The client learns where it stands on the root, as the protocol has a
// manager tell a reparented window.
void TStubWindowManager::SendConfigureNotify(xcb_window_t client) {
  QRect frame;
  {
    std::lock_guard lock(mutex_);
    frame = frames_[client];
  }
  // Uses the extents the frame was built with: a frame at (96, 80) with 4 left and 20 top reports
  // the client at (100, 100).
  const QMargins& extents = clients_[client].extents;
  xcb_configure_notify_event_t notify{};
  notify.response_type = XCB_CONFIGURE_NOTIFY;
  notify.event = client;
  notify.window = client;
  notify.above_sibling = XCB_NONE;
  notify.x = static_cast<std::int16_t>(frame.x() + extents.left());
  notify.y = static_cast<std::int16_t>(frame.y() + extents.top());
  const QSize size = frame.size().shrunkBy(extents);
  notify.width = static_cast<std::uint16_t>(size.width());
  notify.height = static_cast<std::uint16_t>(size.height());
  // SendEvent transmits a full 32 bytes and the notify struct is shorter, so it is copied into a
  // zeroed buffer.
  char event[32] = {};
  std::memcpy(event, &notify, sizeof notify);
  xcb_send_event(connection_, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
}

}  // namespace pendrel::test
