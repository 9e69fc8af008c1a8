// The report of the newer composite window, driven through its 'Report'
// button and the report options on a small table whose scan covers the Sun
// and the Moon: what the run scans and keeps, the Results list, the events
// clipboard and the Box, the document with its pictures (read back with
// Python's HTML parser), 'Break', the save dialog and the files that cannot
// be written.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/text/report_frame.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/num_input.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/older/older_report.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "newer_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

using Options = RUR_S22_AddSum1A;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> Items(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(platform::FromQt(list.item(i)->text()));
  return items;
}

// The captions of the viewers the run opened; the viewers are closed.
std::vector<std::string> CloseViewers() {
  std::vector<std::string> captions;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<TWW_Html_Help*>(w); viewer != nullptr && viewer->isVisible()) {
      captions.push_back(platform::FromQt(viewer->windowTitle()));
      viewer->close();
      delete viewer;
    }
  return captions;
}

// The footer around its creation moment, which changes by the second.
std::string FooterHead() {
  const std::string foot = HtmlReportFooter("");
  return foot.substr(0, foot.find("Report created: ") + 16);
}
std::string FooterTail() {
  return HtmlReportFooter("").substr(FooterHead().size());
}

// What Python's HTML parser finds in a page: "img", "href" and "name"
// values, and the page's text.
std::multimap<std::string, std::string> ParseHtml(const std::string& path) {
  QProcess python;
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/html_report_check.py",
                                    QString::fromStdString(path)});
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::multimap<std::string, std::string> found;
  std::istringstream lines(python.readAllStandardOutput().toStdString());
  for (std::string line; std::getline(lines, line);) {
    const std::size_t blank = line.find(' ');
    if (blank != std::string::npos) found.emplace(line.substr(0, blank), line.substr(blank + 1));
  }
  return found;
}

class NewerReportTest : public NewerWindowTest {
 protected:
  void TearDown() override {
    CloseViewers();
    platform::SetFailRenameForTests(false);
    NewerWindowTest::TearDown();
  }
  // The window with the Sun and the Moon as the report's objects.
  RUR_S22_NewNew& OpenForReport() {
    RUR_S22_NewNew& w = Open();
    w.ReportObjects = ObjectSet{0, 1};
    sun_ = platform::FromQt(w.ComboBox1->itemText(0));
    moon_ = platform::FromQt(w.ComboBox1->itemText(1));
    fs::remove_all(Temp());
    return w;
  }
  // "Create" and "Add to Composite Box" over geo longitude at the first
  // harmonic, differences only, every term kept (the Sun makes less than a
  // cycle before the LBC), unless a test says otherwise.
  static void Defaults(Options& o) {
    // The options window keeps its controls between uses.
    o.ComboBox2->setCurrentIndex(kReportCreate);
    o.CheckBox12->setChecked(true);
    o.ComboBox1->setCurrentIndex(kFilterAllTerms);
    o.CheckBox10->setChecked(false);
    o.NumInp2->SetValue(0);
    for (QCheckBox* off : {o.CheckBox8, o.CheckBox9, o.CheckBox18, o.CheckBox6, o.CheckBox16})
      off->setChecked(false);
    o.CheckBox1->setChecked(true);
    o.CheckBox15->setChecked(true);
    for (int item = 0; item < o.CheckListBox1->count(); ++item)
      o.CheckListBox1->SetChecked(item, item == 0);
  }
  int Messages() const {
    int count = 0;
    for (const platform::ShownDialog& d : dialogs_.Shown())
      count += d.kind == platform::DialogKind::Message ? 1 : 0;
    return count;
  }
  // 'Report' with the options window driven by `set` and confirmed.
  void Report(RUR_S22_NewNew& w, const std::function<void(Options&)>& set) {
    dialogs_.AnswerModal([&](QWidget& window) {
      auto& o = static_cast<Options&>(window);
      o.show();
      Defaults(o);
      if (set) set(o);
      o.BitBtn1->click();
      return o.property("modalResult").toInt();
    });
    w.BitBtn3->click();
  }
  static void NoDocumentNoBox(Options& o) {
    o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
    o.CheckBox12->setChecked(false);
  }
  // The window is usable again after a run.
  static void ExpectRestored(RUR_S22_NewNew& w) {
    EXPECT_FALSE(w.Calculating());
    EXPECT_TRUE(w.Panel13->isHidden());
    EXPECT_FALSE(w.BitBtn3->isHidden());
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.PaintBox2->isHidden());
    EXPECT_TRUE(w.ListBox1->isEnabled());
    EXPECT_TRUE(w.PageControl1->isEnabled());
  }
  std::string Temp() const { return ProgramFilePath("Temp"); }
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  platform::TestDialogs dialogs_;
  std::string sun_, moon_;
};

TEST_F(NewerReportTest, DoNotCreateListsExportsAndFillsTheBox) {
  RUR_S22_NewNew& w = OpenForReport();
  ClearEventsClipboard();
  Report(w, [](Options& o) {
    o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
    o.CheckBox16->setChecked(true);
  });
  // Positions of the Sun and the Moon, their difference, their mid-point;
  // the other objects are not in the report's set.
  const std::vector<std::string> items = Items(*w.ListBox1);
  ASSERT_EQ(items.size(), 4u);
  // (Geo longitude has no keyword in the caption.)
  EXPECT_EQ(items[0].rfind(sun_ + "    (T ", 0), 0u) << items[0];
  EXPECT_EQ(items[1].rfind(moon_ + "    (T ", 0), 0u) << items[1];
  EXPECT_EQ(items[2].rfind(sun_ + " -  " + moon_ + "    (T ", 0), 0u) << items[2];
  EXPECT_EQ(items[3].rfind(sun_ + " /  " + moon_ + "    (T ", 0), 0u) << items[3];
  ASSERT_EQ(w.ResultTerms.size(), 4u);
  EXPECT_EQ(w.ResultTerms[2]->Obj1, 1);
  EXPECT_EQ(w.ResultTerms[2]->Obj2, 0);
  EXPECT_GT(EventsClipboard().Count(), 0);
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  RUR_S22NNN_SumNew3& box = *w.CompositeBoxWindow;
  EXPECT_EQ(box.Terms().size(), 4u);
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(w.StatusBar1->text(), "4 terms added");
  EXPECT_EQ(w.Panel34->text(), "4");
  // No file, no picture, no message, no viewer.
  EXPECT_TRUE(FilesIn(Temp()).empty());
  EXPECT_TRUE(w.ReportDocument.empty());
  EXPECT_EQ(Messages(), 0);
  EXPECT_TRUE(CloseViewers().empty());
  ExpectRestored(w);
  // The window shows the last term scanned.
  EXPECT_EQ(w.Model()->FirstObject, 1);
  EXPECT_EQ(w.Model()->SecondObject, 0);
  EXPECT_TRUE(w.SpeedButton16->isChecked());

  // Without a pair mode nothing is scanned, after the Box was closed and
  // shown again and the list emptied.
  box.hide();
  Report(w, [](Options& o) {
    o.CheckBox15->setChecked(false);
    o.CheckBox16->setChecked(false);
  });
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_TRUE(w.ResultTerms.empty());
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.Terms().size(), 4u);
  ExpectRestored(w);

  // An empty object set: every term skipped, nothing recalculated.
  w.ReportObjects = ObjectSet{};
  Report(w, NoDocumentNoBox);
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_EQ(w.Panel34->text(), "0");
}

// At each paint of a widget, the term the window's model holds.
class TPaintedTerms : public QObject {
 public:
  TPaintedTerms(QWidget& widget, const RUR_S22_NewNew& w) : w_(w) {
    widget.installEventFilter(this);
  }
  std::vector<std::string> Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      Painted.push_back(std::to_string(w_.Model()->FirstObject) + " " +
                        std::to_string(w_.Model()->SecondObject) +
                        (w_.SpeedButton16->isChecked() ? " /" : " -"));
    return false;
  }

 private:
  const RUR_S22_NewNew& w_;
};

// The run shows its terms at the screen's pace, not at every term: once
// it ends, the diagram and its strip are painted with the last term.
TEST_F(NewerReportTest, TheDiagramsShowTheLastTermOnceTheRunEnds) {
  RUR_S22_NewNew& w = OpenForReport();
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(w.PaintBox1->isVisible());
  TPaintedTerms diagram(*w.PaintBox1, w), strip(*w.PaintBox4, w);
  Report(w, [](Options& o) {
    NoDocumentNoBox(o);
    o.CheckBox16->setChecked(true);
  });
  QApplication::processEvents();
  EXPECT_EQ(w.ListBox1->count(), 4);
  for (const TPaintedTerms* box : {&diagram, &strip}) {
    ASSERT_FALSE(box->Painted.empty());
    EXPECT_EQ(box->Painted.back(), "1 0 /");
  }
}

TEST_F(NewerReportTest, KindsAndHarmonicsScanned) {
  RUR_S22_NewNew& w = OpenForReport();
  const auto kinds = [&] {
    std::vector<int> zods;
    for (const auto& term : w.ResultTerms) zods.push_back(term->Zod);
    return zods;
  };
  const auto harmonics = [&] {
    std::vector<double> h;
    for (const auto& term : w.ResultTerms) h.push_back(term->Harmonic);
    return h;
  };
  // Two harmonics: each term twice, harmonic after harmonic.
  Report(w, [](Options& o) {
    NoDocumentNoBox(o);
    o.CheckListBox1->SetChecked(1, true);
  });
  EXPECT_EQ(harmonics(), (std::vector<double>{1, 2, 1, 2, 1, 2}));
  // Declination and geo latitude scan "1H" only, and only they run when no
  // harmonic is checked; the phase has no pairs; "In Mundo" is skipped on a
  // daily history although checked.
  struct Case {
    const char* name;
    std::function<void(Options&)> set;
    std::vector<int> kinds;
  };
  const int decl = kTermDeclination, lat = kTermGeoLatitude, phase = kTermPhase;
  const Case cases[] = {
      {"declination at 1H",
       [](Options& o) {
         o.CheckListBox1->SetChecked(1, true);
         o.CheckBox1->setChecked(false);
         o.CheckBox9->setChecked(true);
       },
       {decl, decl, decl}},
      {"no harmonic",
       [](Options& o) {
         o.CheckListBox1->SetChecked(0, false);
         o.CheckBox9->setChecked(true);
         o.CheckBox18->setChecked(true);
         o.CheckBox10->setChecked(true);
         o.CheckBox6->setChecked(true);
       },
       {decl, decl, decl, lat, lat, lat}},
      {"phase positions only",
       [](Options& o) {
         o.CheckBox1->setChecked(false);
         o.CheckBox10->setChecked(true);
         o.CheckBox16->setChecked(true);
       },
       {phase}},  // the Sun has no phase
      {"in mundo disabled",
       [](Options& o) {
         o.CheckBox1->setChecked(false);
         o.CheckBox6->setChecked(true);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Report(w, [&](Options& o) {
      NoDocumentNoBox(o);
      c.set(o);
    });
    EXPECT_EQ(kinds(), c.kinds);
    for (double h : harmonics()) EXPECT_EQ(h, 1);
  }
  EXPECT_FALSE(w.ReportOptionsWindow->CheckBox6->isEnabled());
}

TEST_F(NewerReportTest, MinimumCyclesEqualToTheTermsKeepsIt) {
  RUR_S22_NewNew& w = OpenForReport();
  w.ReportObjects = ObjectSet{0};
  Report(w, NoDocumentNoBox);
  ASSERT_EQ(w.ListBox1->count(), 1);
  const double cycles = w.Model()->CyclesBeforeLbc();
  ASSERT_GT(cycles, 0);
  ASSERT_LT(cycles, 1e10);
  for (const auto& [minimum, kept] :
       std::vector<std::pair<double, int>>{{cycles, 1}, {cycles * 1.0001, 0}}) {
    Report(w, [minimum](Options& o) {
      NoDocumentNoBox(o);
      o.NumInp2->SetValue(minimum);
    });
    EXPECT_EQ(w.ListBox1->count(), kept) << minimum;
  }
}

TEST_F(NewerReportTest, CreateWritesAParsableDocumentWithItsPictures) {
  RUR_S22_NewNew& w = OpenForReport();
  table_.History().LoadedFile = "/data/A<B&C.csv";
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  const std::vector<std::string> viewers = CloseViewers();
  ASSERT_EQ(viewers.size(), 1u);
  const std::string document = viewers[0];
  EXPECT_EQ(document, w.ReportDocument);
  ASSERT_EQ(document.rfind(Temp() + "CompTemp", 0), 0u) << document;
  const std::string number = document.substr(Temp().size() + 8);
  ASSERT_GT(number.size(), 4u);
  EXPECT_EQ(number.substr(number.size() - 4), ".htm");
  const std::string digits = number.substr(0, number.size() - 4);
  EXPECT_LE(digits.size(), 4u);
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;

  const std::string page = ReadText(document);
  for (const char* part :
       {"<html><body>\r\n",
        "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Pendrel Advanced Composite "
        "report</b></font></p><br><br>",
        "<a href=\"#A1\">Geo Longitude Position</a>",
        "<a href=\"#A2_angl\">Geo Longitude Aspects</a>",
        "<center><p><img border=\"0\" src=\"temp_geo_pos_0_0.jpg\"></p></center>",
        "Price history analysis for A&lt;B&amp;C.csv  from ", "reveals <b>3</b> important factors.",
        "The choice criterion is: <i>Use all terms</i>",
        "The most active planet is: ", "</html></body>\r\n"})
    EXPECT_TRUE(Contains(page, part)) << part;
  EXPECT_FALSE(Contains(page, "A<B"));
  EXPECT_TRUE(Contains(page, FooterHead()));
  EXPECT_TRUE(Contains(page, FooterTail()));
  // Equal counts keep the object order: the Sun, then the Moon, 3 each.
  const std::size_t first = page.find("<br><center><b>   " + HtmlEscape(sun_) + "</b>  3 points");
  const std::size_t second = page.find("<br><center><b>   " + HtmlEscape(moon_) + "</b>  3 points");
  EXPECT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_TRUE(second != std::string::npos);
  // The phase was not scanned and leaves no trace.
  EXPECT_FALSE(Contains(page, "Planetary Phase"));

  // Read as a browser would: every link has its anchor, every picture is
  // beside the document with the chosen size less one pixel.
  const auto found = ParseHtml(document);
  std::vector<std::string> names, pictures;
  for (auto [it, end] = found.equal_range("name"); it != end; ++it) names.push_back(it->second);
  for (auto [it, end] = found.equal_range("href"); it != end; ++it) {
    if (it->second.rfind('#', 0) != 0) continue;  // the footer's address
    EXPECT_NE(std::find(names.begin(), names.end(), it->second.substr(1)), names.end())
        << it->second;
  }
  for (auto [it, end] = found.equal_range("img"); it != end; ++it) pictures.push_back(it->second);
  EXPECT_EQ(pictures, (std::vector<std::string>{"temp_geo_pos_0_0.jpg", "temp_geo_pos_1_0.jpg",
                                                "temp_geo_angle_0_1_angl_0.jpg"}));
  for (const std::string& picture : pictures) {
    const QImage image(platform::ToQt(Temp() + picture));
    EXPECT_EQ(image.size(), QSize(499, 349)) << picture;
  }
  ASSERT_EQ(found.count("text"), 1u);
  EXPECT_TRUE(Contains(found.find("text")->second, "analysis for A<B&C.csv  from"));

  // No kept term: the title, the notice, the footer and the closing line.
  Report(w, [](Options& o) {
    o.CheckBox12->setChecked(false);
    o.NumInp2->SetValue(100);
  });
  ASSERT_EQ(CloseViewers().size(), 1u);
  const std::string none = ReadText(w.ReportDocument);
  EXPECT_TRUE(Contains(none,
                       "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active "
                       "Composites!</font></b></p>\r\n" +
                           FooterHead()));
  const std::string end = FooterTail() + "\r\n</html></body>\r\n";
  ASSERT_GT(none.size(), end.size());
  EXPECT_EQ(none.substr(none.size() - end.size()), end);
  EXPECT_FALSE(Contains(none, "Content:"));
  EXPECT_FALSE(Contains(none, "<img"));
}

TEST_F(NewerReportTest, SaveIntoFileNamesThePicturesAfterTheDocument) {
  RUR_S22_NewNew& w = OpenForReport();
  const std::string folder = ProgramFilePath("Work");
  fs::create_directories(folder);
  const auto save = [](Options& o) {
    o.ComboBox2->setCurrentIndex(kReportSaveIntoFile);
    o.CheckBox12->setChecked(false);
  };
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    Defaults(o);
    save(o);
    o.BitBtn1->click();
    return o.property("modalResult").toInt();
  });
  dialogs_.AnswerText(folder + "My Report.htm");
  dialogs_.Answer(platform::mrOk);
  w.BitBtn3->click();
  const std::string document = folder + "My Report.htm";
  EXPECT_TRUE(Contains(ReadText(document), "src=\"myreporthtm_geo_pos_0_0.jpg\""));
  EXPECT_EQ(QImage(platform::ToQt(folder + "myreporthtm_geo_angle_0_1_angl_0.jpg")).size(),
            QSize(499, 349));
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().caption, "Document");
  EXPECT_EQ(dialogs_.Shown().back().text,
            "Document " + document + " has been created!\nIt contains 3 pictures.");
  EXPECT_TRUE(CloseViewers().empty());

  // "Create" names its pictures after the last saved document.
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  EXPECT_EQ(CloseViewers().size(), 1u);
  EXPECT_TRUE(fs::exists(Temp() + "myreporthtm_geo_pos_0_0.jpg"));

  // A cancelled save dialog scans nothing: the list and the Box empty, the
  // window usable.
  w.SpeedButton4Click();
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  Report(w, [](Options& o) { o.ComboBox2->setCurrentIndex(kReportSaveIntoFile); });
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_TRUE(w.CompositeBoxWindow->Terms().empty());
  EXPECT_TRUE(w.CompositeBoxWindow->isVisible());
  ExpectRestored(w);
}

TEST_F(NewerReportTest, BreakKeepsFinishedSectionsAndCountsTheCurrentOne) {
  RUR_S22_NewNew& w = OpenForReport();
  bool closed_while_running = false, second_start = false;
  QObject::connect(w.ListBox1->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (w.ListBox1->count() != 1) return;
    // While the run goes the window stays and refuses a second run.
    w.close();
    closed_while_running = !w.isVisible();
    second_start = w.BitBtn3->isVisible() && w.BitBtn3->isEnabled();
    w.BitBtn8->click();
  });
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  EXPECT_FALSE(closed_while_running);
  EXPECT_FALSE(second_start);
  EXPECT_TRUE(w.isVisible());
  // The break comes at the second term: the positions section was not
  // finished, so the document has no section, yet counts the kept term.
  EXPECT_EQ(w.ListBox1->count(), 1);
  ASSERT_FALSE(w.ReportDocument.empty());
  const std::string page = ReadText(w.ReportDocument);
  EXPECT_TRUE(Contains(page, "reveals <b>1</b> important factors."));
  EXPECT_FALSE(Contains(page, "<img"));
  EXPECT_FALSE(Contains(page, "href=\"#A1\""));
  EXPECT_TRUE(fs::exists(Temp() + "temp_geo_pos_0_0.jpg"));
  EXPECT_FALSE(fs::exists(Temp() + "temp_geo_pos_1_0.jpg"));
  EXPECT_TRUE(CloseViewers().empty());
  ExpectRestored(w);
  // Closing works again once the run is over.
  w.close();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(NewerReportTest, FilesThatCannotBeWrittenStopTheRun) {
  RUR_S22_NewNew& w = OpenForReport();
  platform::SetFailRenameForTests(true);
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  platform::SetFailRenameForTests(false);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text,
            "Cannot write the picture file " + Temp() + "temp_geo_pos_0_0.jpg");
  EXPECT_TRUE(w.ReportDocument.empty());
  EXPECT_TRUE(FilesIn(Temp()).empty());
  EXPECT_TRUE(CloseViewers().empty());
  ExpectRestored(w);

  // A document name that is a folder: the pictures are written, the
  // document is not, the list keeps the kept terms.
  const std::string folder = ProgramFilePath("Work");
  fs::create_directories(folder + "Taken.htm");
  dialogs_.ClearShown();
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    Defaults(o);
    o.ComboBox2->setCurrentIndex(kReportSaveIntoFile);
    o.CheckBox12->setChecked(false);
    o.BitBtn1->click();
    return o.property("modalResult").toInt();
  });
  dialogs_.AnswerText(folder + "Taken.htm");
  w.BitBtn3->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Cannot write the report file " + folder + "Taken.htm");
  EXPECT_TRUE(fs::is_directory(folder + "Taken.htm"));
  EXPECT_EQ(w.ListBox1->count(), 3);
  EXPECT_TRUE(w.ReportDocument.empty());
  ExpectRestored(w);
}

TEST_F(NewerReportTest, ReportButtonHandsOverTheZonesAndRestoresThem) {
  RUR_S22_NewNew& w = OpenForReport();
  w.ComboBox7->setCurrentIndex(kZoneKindTurning);
  w.CheckBox9->setChecked(false);
  bool predictable_enabled = true, active_enabled = false;
  int kind_during = -1;
  QObject::connect(w.ListBox1->model(), &QAbstractItemModel::rowsInserted,
                   [&] { kind_during = w.ComboBox7->currentIndex(); });
  Report(w, [&](Options& o) {
    NoDocumentNoBox(o);
    predictable_enabled = o.CheckBox3->isEnabled();
    active_enabled = o.CheckBox4->isEnabled();
    o.ComboBox3->setCurrentIndex(2);
  });
  EXPECT_FALSE(predictable_enabled);
  EXPECT_FALSE(w.ReportOptionsWindow->CheckBox3->isChecked());
  EXPECT_TRUE(active_enabled);
  // "All Terms" looks at no zones: none during the run, back afterwards.
  EXPECT_EQ(kind_during, kZoneKindNone);
  EXPECT_EQ(w.ComboBox7->currentIndex(), kZoneKindTurning);
  EXPECT_EQ(w.Zones.Settings.StatLevel, 2);
  EXPECT_EQ(w.ListBox1->count(), 3);

  // Cancel runs nothing.
  dialogs_.Answer(platform::mrCancel);
  w.BitBtn3->click();
  EXPECT_EQ(w.ListBox1->count(), 3);
  ExpectRestored(w);
}

}  // namespace
}  // namespace pendrel
