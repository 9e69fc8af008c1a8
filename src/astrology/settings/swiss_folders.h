#pragma once
// The Swiss Ephemeris folders as the settings dialog tests and finds them:
// a folder works when the library gives a position of Chiron (body 15) at
// 1950 January 1, 0h from its files; the search walks a folder tree for such
// folders; the count asks for the numbered asteroids one by one with the
// mode and folders of a test, and puts the three settings back.
#include <cstdint>
#include <functional>
#include <string>

namespace pendrel {

inline constexpr std::size_t kSwissFolderMax = 80;
inline constexpr int kSwissTestBody = 15;
// The library's body number of asteroid n is this + n.
inline constexpr int kAsteroidNumberBase = 10000;
inline constexpr int kMostCountedAsteroids = 500000;

// The folder cut to 80 characters.
std::string SwissFolderText(const std::string& folder);

// Whether the library finds its files in the folder (cut to 80
// characters), asked for Chiron with that folder alone.
bool TestSwissFolder(const std::string& folder);

// Walks the tree below `root` depth first without following symbolic links
// and without entering the system's pseudo file systems: `visit` gets every
// folder before its entries and `found` every one that passes the test;
// `go_on` is asked after every folder and stops the walk when it returns
// false. The process's current folder is not changed.
void SearchSwissFolders(const std::string& root,
                        const std::function<void(const std::string&)>& visit,
                        const std::function<void(const std::string&)>& found,
                        const std::function<bool()>& go_on);

// Counts the asteroids 1, 2, ... that the library gives a position for at
// 1990 January 1, 0h from `folder`; `report`(count, n) after every 50th
// number, `go_on` after every number (false stops). Stops after n = limit.
int CountSwissAsteroids(const std::string& folder, const std::function<void(int, int)>& report,
                        const std::function<bool()>& go_on, int limit = kMostCountedAsteroids);

// The text of the count after n numbers.
std::string AsteroidCountText(int count, int n);

}  // namespace pendrel
