// The Swiss Ephemeris folders: the test of a folder with Debian's
// swe-standard-data and of an empty one, the search of a tree that holds a
// link back to its parent, and the asteroid count with its reports; the
// three settings are put back every time.
#include "astrology/settings/swiss_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "program_state.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

class SwissFolders : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    Calculation().UseSwissEphemStatus = 1;
    Calculation().SwessPath = "/nowhere";
    Calculation().SwessPathAdd = "/nowhere/else";
  }
  void TearDown() override { SetSwissLibraryHiddenForTests(false); }
  void ExpectSettingsKept() {
    EXPECT_EQ(Calculation().UseSwissEphemStatus, 1);
    EXPECT_EQ(Calculation().SwessPath, "/nowhere");
    EXPECT_EQ(Calculation().SwessPathAdd, "/nowhere/else");
  }
};

TEST_F(SwissFolders, TheSystemDataPassesAnEmptyFolderFails) {
  ASSERT_TRUE(SwissBinding().loaded);
  EXPECT_TRUE(TestSwissFolder(kSystemSwissDataFolder));
  const fs::path empty = fs::path(dir_.path()) / "empty";
  fs::create_directories(empty);
  EXPECT_FALSE(TestSwissFolder(empty.string()));
  ExpectSettingsKept();
  // The program's own positions still come from its own folders.
  SwissPosition mars;
  EXPECT_TRUE(SwissBodyPosition(4, 1.0, mars));
  EXPECT_EQ(SwissFolderText(std::string(81, 'a')).size(), 80u);
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(TestSwissFolder(kSystemSwissDataFolder));
}

TEST_F(SwissFolders, TheSearchFindsTheDataAndEndsDespiteALinkToItsParent) {
  // The tree is named from the test's folder: the library takes folders of
  // at most kSwissFolderMax letters, and the test's own folder can lie
  // deeper than that (a long TMPDIR).
  const fs::path kept = fs::current_path();
  fs::current_path(dir_.path());
  struct Back {
    fs::path folder;
    ~Back() { fs::current_path(folder); }
  } back{kept};
  const fs::path root = "tree";
  fs::create_directories(root / "a" / "data");
  fs::create_directories(root / "b");
  for (const char* file : {"seas_18.se1", "semo_18.se1", "sepl_18.se1"})
    fs::create_symlink(fs::path(kSystemSwissDataFolder) / file, root / "a" / "data" / file);
  fs::create_directory_symlink(fs::absolute(root), root / "b" / "up");
  std::vector<std::string> visited, found;
  SearchSwissFolders(
      root.string(), [&](const std::string& f) { visited.push_back(f); },
      [&](const std::string& f) { found.push_back(f); }, [] { return true; });
  EXPECT_EQ(found, (std::vector<std::string>{(root / "a" / "data").string()}));
  EXPECT_EQ(visited.size(), 4u);  // tree, a, a/data, b; not b/up
  // Stopped after the first folder.
  visited.clear();
  SearchSwissFolders(
      root.string(), [&](const std::string& f) { visited.push_back(f); }, {}, [] { return false; });
  EXPECT_EQ(visited.size(), 1u);
  ExpectSettingsKept();
}

TEST_F(SwissFolders, TheCountReportsEveryFiftyNumbersAndStops) {
  std::vector<std::string> reports;
  int asked = 0;
  const int count = CountSwissAsteroids(
      kSystemSwissDataFolder,
      [&](int found, int n) { reports.push_back(AsteroidCountText(found, n)); },
      [&] { return ++asked < 120; });
  EXPECT_EQ(asked, 120);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find(" asteroids available (from 50)"), std::string::npos);
  EXPECT_NE(reports[1].find("(from 100)"), std::string::npos);
  EXPECT_GE(count, 0);
  ExpectSettingsKept();
  EXPECT_EQ(AsteroidCountText(7, 50), "7 asteroids available (from 50)");
}

}  // namespace
}  // namespace pendrel
