#pragma once
// A test program keeps off the account of the user who runs it: while an
// TOwnAccountFolders lives, the home, the configuration, cache, data and
// state folders, the runtime folder (mode 0700) and the temporary folder all
// point into one fresh folder of the program's own under the temporary
// folder it was started with, removed with all it holds at the end. Qt's
// file dialogs then keep their state ("QtProject.conf") there, the program's
// system settings go there, and no runtime folder is left behind. The
// shared test main makes one before anything else; a test program with a
// main of its own does the same.
#include <string>

namespace pendrel::test {

class TOwnAccountFolders {
 public:
  TOwnAccountFolders();
  ~TOwnAccountFolders();
  TOwnAccountFolders(const TOwnAccountFolders&) = delete;
  TOwnAccountFolders& operator=(const TOwnAccountFolders&) = delete;

  // The folder, ending with "/"; empty when none could be made (the
  // variables are then left as they were).
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace pendrel::test
