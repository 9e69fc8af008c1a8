#pragma once
// The refresh that LoadSmallTickArray asks for a task file's history (its
// TFeedRefresh), run through the program's data-feed window, so that the
// small arrays themselves build without widgets:
//
//   LoadSmallTickArray(source, &main, 0, model, {}, downloaded, -1,
//                      RefreshFromDataFeed);
//
// The window's real-time update is stopped and its frame loaded with the
// history's description. A file feed is read again, its new bars appended;
// an eSignal feed is connected, the window (given the history for the
// time) shown next to the mouse, its symbol downloaded and the lines
// appended to the history, and the window closed. Then the frame's and the
// window's own description and history are put back. Without the window a
// file feed is still read again (it needs no window); an eSignal feed is
// not refreshed.
namespace pendrel {

class TTime_Set;

// True when the feed was asked (whether or not new bars came).
bool RefreshFromDataFeed(TTime_Set& history);

}  // namespace pendrel
