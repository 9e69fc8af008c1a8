// Writes the prepared window sizes of "125% Size":
//   make_form_sizes <output file>
// It starts the program itself on an empty folder of its own (its settings
// and home there too, every dialog answered as no user is there), makes one
// window of each class the program registers and takes the size the
// window's constructor gives it, as the window takes it when first shown:
// after its layout has had its say. A window that gives itself no size
// (the toolkit sizes it to its contents, which the fonts decide) has no
// design size to enlarge and is left out.
#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "run_program.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"
#include "shipped_files.h"

namespace {

namespace fs = std::filesystem;
namespace s = pendrel::shipped;

std::vector<s::TWindowDesignSize> DesignSizes() {
  std::vector<s::TWindowDesignSize> sizes;
  for (const std::string& name : pendrel::RegisteredWindowClasses()) {
    const QPointer<QWidget> made = pendrel::CreateWindowOfClass(name);
    if (!made) continue;
    auto* form = qobject_cast<TQoraFontForm*>(made.data());
    if (form != nullptr && form->isWindow() && form->testAttribute(Qt::WA_Resized)) {
      // The layout's minimum holds at the first show as well.
      if (QLayout* layout = form->layout()) layout->activate();
      sizes.push_back({form->metaObject()->className(), form->width(), form->height()});
    }
    delete made.data();
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_form_sizes <output file>\n");
    return 2;
  }
  const std::string out = argv[1];
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string pattern = (fs::temp_directory_path() / "pendrel-form-sizes-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "make_form_sizes: no temporary folder\n");
    return 1;
  }
  const fs::path root = pattern;
  for (const char* name : {"program", "home", "config", "cache", "runtime"})
    fs::create_directories(root / name);
  fs::permissions(root / "runtime", fs::perms::owner_all);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  pendrel::platform::SetProgramFolder((root / "program").string());

  std::vector<s::TWindowDesignSize> sizes;
  int status = 0;
  {
    pendrel::platform::TestDialogs dialogs;
    TProgramServices services = BuiltInProgramServices();
    services.Started = [&](TForm1& window) {
      sizes = DesignSizes();
      dialogs.Answer(pendrel::platform::mrYes);  // the exit question
      window.close();
    };
    char name[] = "pendrel";
    char* program_argv[] = {name, nullptr};
    int program_argc = 1;
    status = RunProgram(program_argc, program_argv, services);
  }
  std::error_code error;
  fs::remove_all(root, error);
  if (status != 0 || sizes.empty()) {
    std::fprintf(stderr, "make_form_sizes: the program gave no window sizes (status %d)\n", status);
    return 1;
  }
  if (!s::WriteLargerFormSizes(out, sizes)) {
    std::fprintf(stderr, "make_form_sizes: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
