// The whole program on a real display, from start to close: a fresh program
// folder with a small daily price file, "Download historical price data"
// with the file picked and loaded, the chart grabbed, then the exit with
// Yes. Its own main: the program makes its own application object, and the
// display is the X server xvfb-run gives, not the offscreen platform.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "run_program.h"
#include "shell/ui/main_window.h"

namespace {

int failures = 0;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "start_to_close: FAILED: %s\n", what.c_str());
}

// Fails the run when the program hangs (a modal window nobody answers, a
// loop that never ends).
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "start_to_close: FAILED: no end after %lld s\n",
                         static_cast<long long>(limit.count()));
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// Pixels of `after` that differ from `before`, in the rows from..to.
int ChangedPixels(const QImage& before, const QImage& after, int from, int to) {
  int changed = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
  return changed;
}

void DriveProgram(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  QCoreApplication::processEvents();
  const QImage empty = window.PaintBoxM->grab().toImage();
  // The user picks the file, asks for no market dialog, presses "Load" and
  // closes the dialog.
  dialogs.AnswerModal([](QWidget& w) {
    auto& open = static_cast<TFF_Open&>(w);
    Check(open.SelectFile("daily.txt"), "the price file is offered in TIME_SET");
    open.ComboBox1->setCurrentIndex(5);  // MM/DD/YYYY
    open.CheckBox5->setChecked(true);
    open.BitBtn1->click();
    open.BitBtn2->click();
    return pendrel::platform::mrCancel;
  });
  window.SpeedButton1->click();
  QCoreApplication::processEvents();
  Check(window.BarTable().History().BarCount() == 60, "the 60 bars are loaded");
  Check(window.PaintBoxM->isVisible(), "the chart is shown again");

  const QImage chart = window.PaintBoxM->grab().toImage();
  Check(chart.size() == empty.size(), "the chart keeps its size");
  if (chart.size() == empty.size() && !chart.isNull()) {
    QSet<QRgb> colours;
    for (int y = 0; y < chart.height(); ++y)
      for (int x = 0; x < chart.width(); ++x) colours.insert(chart.pixel(x, y));
    Check(colours.size() >= 3, "at least three colours on the chart");
    const int all = chart.width() * chart.height();
    Check(ChangedPixels(empty, chart, 0, chart.height()) * 100 >= all,
          "at least 1 % of the chart changed");
    // The time band runs along the chart's foot.
    Check(ChangedPixels(empty, chart, chart.height() * 9 / 10, chart.height()) > 0,
          "the time band is inked");
  }

  dialogs.Answer(pendrel::platform::mrYes);
  window.close();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "pendrel-start-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "start_to_close: no temporary folder\n");
    return 2;
  }
  const fs::path folder = pattern;
  fs::create_directories(folder / "TIME_SET");
  fs::copy_file(fs::path(PENDREL_TEST_DATA_DIR) / "fixtures" / "daily.txt",
                folder / "TIME_SET" / "daily.txt");
  pendrel::platform::SetProgramFolder(folder.string());

  int status = -1;
  std::size_t left = 0;
  {
    Watchdog watchdog(std::chrono::seconds(240));
    pendrel::platform::TestDialogs dialogs;
    TProgramServices services;
    services.Started = [&dialogs](TForm1& window) { DriveProgram(window, dialogs); };
    status = RunProgram(argc, argv, services);
    left = dialogs.Pending();
  }
  Check(status == 0, "the program ends with status 0, not " + std::to_string(status));
  Check(left == 0, "no queued answer is left, " + std::to_string(left) + " are");
  std::error_code error;
  fs::remove_all(folder, error);
  if (failures == 0) std::printf("start_to_close: passed\n");
  return failures == 0 ? 0 : 1;
}
