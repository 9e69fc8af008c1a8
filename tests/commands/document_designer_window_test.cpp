// The ZezudUvovuv Document Designer as the user opens it from the main
// window's "Document" button: the modal opening and its lists per item, the
// calendar-only opening that writes the calendar file at once, the
// pictures (BMP under the name as typed, clipboard, printer) and what the
// two paintings leave out.
#include "event_stats/ui/document_designer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "event_stats/zezuduvovuv/calendar_file.h"
#include "events/names/event_display_names.h"
#include "flat_sheet_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/text_printing.h"
#include "hypothesis_events.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrOk;

// Opens the document designer through the main window's button over 100 bars with known events,
// and compares its lists, files, pictures and printouts with what those events must give. The
// window lives only while the click is being handled, so the tests work on it inside the function
// they pass to OpenModally; the calendar-only opening needs no such function. Small readers turn
// files, list lines and pixels into values that can be compared. The launch, print and
// spreadsheet-folder settings are program-wide, so whatever a test sets there has to be set back.
constexpr int kN = 100;

// Binary mode keeps the "\r\n" and NUL bytes that the tests look for. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const std::string& file) {
  std::ifstream in(platform::NativePath(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The set of distinct colours in r, whose Right and Bottom are not included: {0, 0, 400, 225}
// covers the pixel rows 0 to 224. The rectangle must lie inside the image.
std::set<platform::TColor> Colours(const QImage& image, const TRect& r) {
  std::set<platform::TColor> found;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const QRgb p = image.pixel(x, y);
      // Packed with red in the low byte to match TColor: a pure red pixel becomes 0x0000FF and a
      // pure blue one 0xFF0000.
      found.insert(static_cast<platform::TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)));
    }
  return found;
}

// The main window over kN daily bars whose records hold the hypothesis
// tests' sky: NewMoon (slot 0, red) occurs five times, MarsIn(5, 25)
// (slot 1, blue) holds at bars 4, 5, 40, 41, 76 and 77; the model "L1+L2"
// is calculated.
class DocumentDesignerTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TForm1& w = ShownWithTable(kN);
    InstallMainWindowCommands(w);
    RegisterDocumentDesignerWindow();
    TFindDynamic& table = w.BarTable();
    FillHypothesisBars(table, kN);
    // The records were written directly, so the flag that marks them as filled is set by hand.
    // Both come before AddEventSeries, which calculates the model over these bars.
    table.BarsFilled = true;
    w.ModelEvents.Add(NewMoon(), true);
    w.ModelEvents.Add(MarsIn(5, 25), true);
    w.Edit1->setText("L1+L2");
    table.AddEventSeries(w.ModelEvents, true, "L1+L2", nullptr, 0, kN);
    // A fatal failure here keeps the test body from running, so no test works on a model that was
    // not calculated.
    ASSERT_TRUE(table.SeriesAdded);
    platform::SetLaunchHookForTests(
        [this](const std::string&, const std::vector<std::string>& arguments) {
          launched_ = arguments;
          return false;  // the companion program is missing
        });
  }
  void TearDown() override {
    // The hook set in SetUp captures this fixture and must not stay in place after the fixture is
    // gone.
    platform::SetLaunchHookForTests(nullptr);
    MainWindowTestBase::TearDown();
  }

  // The user's click on "Document"; `drive` runs while the window is open
  // modally.
  void OpenModally(const std::function<void(RUR_S16&)>& drive) {
    // Without this flag a click that opens nothing would pass, since none of the checks inside
    // drive would have run.
    bool driven = false;
    dialogs_.AnswerModal([&](QWidget& window) {
      auto* designer = qobject_cast<RUR_S16*>(&window);
      EXPECT_NE(designer, nullptr);
      if (designer == nullptr) return static_cast<int>(platform::mrCancel);
      // The designer chooses its item and fills its lists on show, so drive must not run before
      // this.
      designer->show();
      drive(*designer);
      driven = true;
      return static_cast<int>(mrOk);
    });
    // click() does nothing on a disabled button, so it is enabled by hand.
    window_->BitBtn12->setEnabled(true);
    window_->BitBtn12->click();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(Designers().empty());  // freed once the modal run ends
  }
  // topLevelWidgets() includes hidden windows too, so an empty result means that the designers
  // have been destroyed, not merely closed.
  static std::vector<RUR_S16*> Designers() {
    std::vector<RUR_S16*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<RUR_S16*>(top)) found.push_back(d);
    return found;
  }

  // The arguments of the latest launch asked for; empty as long as there was none.
  std::vector<std::string> launched_;
};

TEST_F(DocumentDesignerTest, DocumentButtonOpensTheDesignerWithTheListsOfEachItem) {
  OpenModally([&](RUR_S16& w) {
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Дизайнер Документов"));
    EXPECT_EQ(w.size(), QSize(605, 501));
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("Условия"));
    EXPECT_EQ(w.BitBtn4->text(), QString::fromUtf8("Печать"));
    EXPECT_EQ(w.BitBtn5->text(), QString::fromUtf8("BMP Файл"));
    EXPECT_EQ(w.CheckBox3->text(), QString::fromUtf8("Временной Ряд"));
    std::vector<std::string> names;
    window_->ModelEvents.FillNames(names, true);
    // Two events, the model and ALL CULMINATIONS, in this order.
    ASSERT_EQ(w.ComboBox1->count(), 4);
    EXPECT_EQ(FromQt(w.ComboBox1->itemText(0)), names[0]);
    EXPECT_EQ(w.ComboBox1->itemText(2), "L1+L2");
    // ALL CULMINATIONS is chosen on show: the five new moons, dated.
    EXPECT_EQ(w.ComboBox1->currentText(), "ALL CULMINATIONS");
    // CurrentIndex() is not simply the row in ComboBox1: row 1 gives 1, the model in row 2 gives
    // 301, and ALL CULMINATIONS in row 3 gives -1.
    EXPECT_EQ(w.CurrentIndex(), -1);
    EXPECT_EQ(w.Memo1->count(), 5);
    EXPECT_EQ(w.Panel7->text(), "5 lines");
    EXPECT_TRUE(w.BitBtn10->isEnabled());
    EXPECT_TRUE(w.SCalendarfile1->isEnabled());
    EXPECT_EQ(w.DateList()->Count(), 5);
    EXPECT_TRUE(w.ProgressBar1->isHidden());

    // The graded event: its name and its three intervals; nothing to export.
    w.ComboBox1->setCurrentIndex(1);
    w.BitBtn1->click();
    EXPECT_EQ(w.CurrentIndex(), 1);
    // The event holds at bars 4-5, 40-41 and 76-77; these three runs and the name line make 4.
    ASSERT_EQ(w.Memo1->count(), 4);
    EXPECT_EQ(FromQt(w.Memo1->item(0)->text()), EventDisplayName(MarsIn(5, 25), true, "MAXORB"));
    EXPECT_EQ(w.Panel7->text(), "4 lines");
    EXPECT_FALSE(w.BitBtn10->isEnabled());
    EXPECT_FALSE(w.SCalendarfile1->isEnabled());
    EXPECT_EQ(w.Memo1->font().family(), "QoraFont");

    // The graded model starts with its name; 'As text' lists in Arial.
    w.ComboBox1->setCurrentIndex(2);
    w.ComboBox2->setCurrentIndex(1);
    w.BitBtn1->click();
    EXPECT_EQ(w.CurrentIndex(), 301);
    ASSERT_GE(w.Memo1->count(), 1);
    EXPECT_EQ(w.Memo1->item(0)->text(), "L1+L2");
    EXPECT_EQ(w.Memo1->font().family(), "Arial");
  });
}

TEST_F(DocumentDesignerTest, CalendarOnlyOpeningWritesTheCalendarFileAtOnce) {
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Work")));
  // The answers are used in the order they are queued: first the file name, then the calendar name
  // that turns up as CALENDAR_NAME.
  dialogs_.AnswerText(ProgramFilePath("Work") + "moons");
  dialogs_.AnswerText("Moons");
  // This tag makes the same button take the calendar-only way, so no modal answer is queued here.
  window_->BitBtn12->setProperty("tag", 100);
  window_->BitBtn12->setEnabled(true);
  window_->BitBtn12->click();
  EXPECT_TRUE(Designers().empty());  // shown without waiting and freed
  // The name was typed without an extension, and the export adds its own.
  const std::string file = ProgramFilePath("Work") + "moons.pd_ics";
  const std::string bytes = ReadAll(file);
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.find("NAME=ULE_DD\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("CALENDAR_NAME=Moons\r\n"), std::string::npos);
  // One date line per new moon: the moment, SOH and the name after the NUL.
  const std::string tail = std::string(1, kCalendarFieldSeparator) + "     " +
                           EventDisplayName(NewMoon(), true, "MAXORB") + "\r\n";
  std::size_t count = 0;
  // Each search starts one byte after the last match, so no match is counted twice. The text
  // searched for includes the line end, which ties each match to the end of a date line.
  for (std::size_t at = bytes.find(tail); at != std::string::npos; at = bytes.find(tail, at + 1))
    ++count;
  EXPECT_EQ(count, 5u);
  // The file is handed over as the only argument. The hook reported a failed start, and the file
  // is still there to be read.
  EXPECT_EQ(launched_, std::vector<std::string>{file});
}

TEST_F(DocumentDesignerTest, PicturesGoToBmpClipboardAndPrinter) {
  const std::string plot = ProgramFilePath("") + "plot";
  const std::string pdf = ProgramFilePath("") + "page.pdf";
  OpenModally([&](RUR_S16& w) {
    // The first two edits give the size of the BMP file, the third and fourth that of the
    // clipboard picture. Different sizes, 120 x 80 and 300 x 200, show that the pairs are not
    // mixed up.
    w.LongEditMask1->SetValue(120);
    w.LongEditMask2->SetValue(80);
    dialogs_.AnswerText(plot);
    w.BitBtn3->click();
    // A cancelled dialog writes nothing.
    dialogs_.AnswerText("", platform::mrCancel);
    w.BitBtn5->click();
    w.LongEditMask3->SetValue(300);
    w.LongEditMask4->SetValue(200);
    w.BitBtn8->click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(300, 200));
    ASSERT_NE(w.Picture(), nullptr);
    EXPECT_EQ(w.Picture()->size(), QSize(300, 200));
    // The printer is shared by the whole program. It is turned to a PDF file for this one click
    // and set back right after, so that later printing does not go into page.pdf.
    QPrinter& printer = ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(platform::NativePath(pdf)));
    w.BitBtn6->click();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  });
  QImage saved;
  // The file has no extension, so the format is named for the loader. The next checks make sure
  // that no second file with ".bmp" added was written.
  ASSERT_TRUE(saved.load(QString::fromStdString(platform::NativePath(plot)), "BMP"));
  EXPECT_EQ(saved.size(), QSize(120, 80));
  EXPECT_FALSE(std::filesystem::exists(platform::NativePath(plot + ".bmp")));
  // Only the presence of some content is checked. file_size throws when the file is missing, which
  // fails the test as well.
  EXPECT_GT(std::filesystem::file_size(platform::NativePath(pdf)), 0u);
}

// Splits at "\r\n" and keeps empty lines, so a separating line in an export would show up as an
// extra entry. Text after the last line end is dropped: "a\r\n\r\nb\r\nc" gives "a", "" and "b".
std::vector<std::string> FileLines(const std::string& file) {
  const std::string bytes = ReadAll(file);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The texts are copied, so they stay usable after Memo1 is filled for the next item.
std::vector<std::string> MemoLines(const RUR_S16& w) {
  std::vector<std::string> lines;
  for (int i = 0; i < w.Memo1->count(); ++i) lines.push_back(FromQt(w.Memo1->item(i)->text()));
  return lines;
}

TEST_F(DocumentDesignerTest, ListExportsSaveAllItemsTheTabbedListAndPrintIt) {
  const std::string all = ProgramFilePath("") + "all.txt";
  const std::string tabbed = ProgramFilePath("") + "tabbed.txt";
  const std::string plain = ProgramFilePath("") + "plain.txt";
  std::vector<std::string> printed;
  QFont printed_font;
  // Keeps the lines and the font of the print job in the test's own variables instead of printing
  // them.
  SetPrintHookForTests([&](const std::vector<std::string>& lines, const QFont& font) {
    printed = lines;
    printed_font = font;
    return true;
  });
  OpenModally([&](RUR_S16& w) {
    // What each item lists by itself, first to last.
    std::vector<std::string> joined;
    // Indexed by the row in ComboBox1: items[0] and items[1] are the events, items[2] the model
    // and items[3] ALL CULMINATIONS. The export checks below compare against these lists.
    std::vector<std::vector<std::string>> items;
    for (int i = 0; i < w.ComboBox1->count(); ++i) {
      w.ComboBox1->setCurrentIndex(i);
      w.BitBtn1->click();
      items.push_back(MemoLines(w));
      joined.insert(joined.end(), items.back().begin(), items.back().end());
    }
    // Back to the first item, so that finding ALL CULMINATIONS chosen afterwards shows that the
    // export has gone through the whole list.
    w.ComboBox1->setCurrentIndex(0);
    w.BitBtn1->click();
    dialogs_.AnswerText(all);
    w.BitBtn9->click();
    // No separating lines; the last item stays chosen.
    EXPECT_EQ(FileLines(all), joined);
    EXPECT_EQ(w.ComboBox1->currentText(), "ALL CULMINATIONS");
    // The yes/no event gives dates only, the graded one starts with its name.
    EXPECT_EQ(items[0].size(), 5u);
    // The first five characters of the entry are cut off before the search; the rest of its text
    // must not occur in the date line.
    EXPECT_EQ(items[0][0].find(FromQt(w.ComboBox1->itemText(0)).substr(5)), std::string::npos);
    EXPECT_EQ(items[1][0], EventDisplayName(MarsIn(5, 25), true, "MAXORB"));

    // ALL CULMINATIONS: the first five blanks of each line become a tab.
    dialogs_.AnswerText(tabbed);
    w.HTMLfile1->trigger();
    const std::vector<std::string> lines = FileLines(tabbed);
    ASSERT_EQ(lines.size(), items[3].size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t run = items[3][i].find("     ");
      ASSERT_NE(run, std::string::npos);
      // Just five blanks are replaced: if they start at position 10, characters 0 to 9 stay, a tab
      // follows, then everything from position 15. A sixth blank would remain after the tab.
      EXPECT_EQ(lines[i], items[3][i].substr(0, run) + "\t" + items[3][i].substr(run + 5));
    }
    // Lines without five blanks go in unchanged; a cancelled dialog writes
    // nothing.
    w.ComboBox1->setCurrentIndex(1);
    w.BitBtn1->click();
    dialogs_.AnswerText(plain);
    w.HTMLfile1->trigger();
    EXPECT_EQ(FileLines(plain), items[1]);
    dialogs_.AnswerText("", platform::mrCancel);
    w.HTMLfile1->trigger();
    dialogs_.AnswerText("", platform::mrCancel);
    w.BitBtn9->click();
    // A completed export of all items ends on the last one; the cancelled one has left the choice
    // on row 1.
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);

    w.BitBtn2->click();
    EXPECT_EQ(printed, items[1]);
    EXPECT_EQ(printed_font.family(), "QoraFont");
    EXPECT_EQ(printed_font.pointSize(), 10);
  });
  // The hook refers to local variables of this test. A failed ASSERT inside the function above
  // leaves only that function, so this line is still reached.
  SetPrintHookForTests(nullptr);
}

// 'Excel file': a new sheet of the date list handed to the desktop, one row
// per item, the glyph font on column B only with 'With astro glyphs'; when
// nothing takes the sheet the user is told.
TEST_F(DocumentDesignerTest, ExcelFileHandsTheDateListToTheSpreadsheetProgram) {
  platform::SetSpreadsheetFolderForTests(ProgramFilePath(""));
  std::vector<std::string> sheets;
  // The hook holds this by reference, so setting it to false later makes the next launch fail
  // without a new hook.
  bool taken = true;
  // Takes the place of the hook from SetUp; TearDown removes it.
  platform::SetLaunchHookForTests(
      [&](const std::string& document, const std::vector<std::string>&) {
        sheets.push_back(document);
        return taken;
      });
  OpenModally([&](RUR_S16& w) {
    // A reference to the window's own list, valid only while the designer is open.
    const TQoraDoubleAndStringList& dates = *w.DateList();
    ASSERT_EQ(dates.Count(), 5);
    // Checks the newest sheet against the date list: one row per date, with the date in the first
    // column and the event in the second.
    const auto check_sheet = [&](bool as_text) {
      SCOPED_TRACE(as_text ? "As text" : "With astro glyphs");
      ASSERT_FALSE(sheets.empty());
      const auto rows = ReadSheet(ReadAll(sheets.back()));
      ASSERT_EQ(rows.size(), 5u);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const TDoubleAndString& item = dates.Get(static_cast<std::int32_t>(i));
        std::string date;
        w.Dynamic->History().FormatTime(1, true, item.Value, true, date);
        // The event name follows the NUL in the item's text: for "ab", NUL, "cd" the search gives
        // 2 and the name starts at 3. Without a NUL, npos + 1 wraps round to 0 and the whole text
        // is taken.
        std::string event = item.Text.substr(item.Text.find('\0') + 1);
        if (as_text) {
          std::string spelt;
          // As text, the sheet must hold the spelt-out form of the glyphs, so the expected name is
          // converted in the same way.
          GlyphText(event, spelt);
          event = spelt;
        }
        ASSERT_EQ(rows[i].size(), 2u);
        EXPECT_EQ(rows[i][0].Text, date);
        EXPECT_EQ(rows[i][1].Text, event);
        EXPECT_EQ(rows[i][0].Font, "");
        EXPECT_EQ(rows[i][1].Font, as_text ? "" : "QoraFont");
      }
    };
    w.Excelfile1->trigger();
    ASSERT_EQ(sheets.size(), 1u);
    check_sheet(false);
    w.ComboBox2->setCurrentIndex(1);
    w.Excelfile1->trigger();
    ASSERT_EQ(sheets.size(), 2u);
    // Each export gets a file of its own, so the second does not overwrite the first.
    EXPECT_NE(sheets[0], sheets[1]);
    check_sheet(true);

    // Earlier entries are cleared, so the count of 1 below covers only the message about the
    // failed start.
    dialogs_.ClearShown();
    taken = false;
    w.Excelfile1->trigger();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "The spreadsheet application could not be started");
  });
  platform::SetSpreadsheetFolderForTests("");
}

TEST_F(DocumentDesignerTest, PaintingsLeaveOutWhatTheirSwitchesAndTheLineCountSay) {
  OpenModally([&](RUR_S16& w) {
    const TRect r{0, 0, 400, 300};
    // Paints a view on a fresh white picture, so every colour other than white comes from
    // DrawDocument.
    const auto document = [&](const TDocumentView& view) {
      QImage image(400, 300, QImage::Format_RGB32);
      image.fill(Qt::white);
      platform::TCanvas canvas(&image);
      DrawDocument(canvas, r, view);
      return image;
    };
    // The target rectangle may be smaller than the picture, which lets a test see what is drawn
    // outside it.
    const auto preview = [&](const TDocumentView& view, const TRect& into) {
      QImage image(400, 300, QImage::Format_RGB32);
      image.fill(Qt::white);
      platform::TCanvas canvas(&image);
      DrawEventPreview(canvas, into, view);
      return image;
    };
    constexpr platform::TColor kRed = 0x0000FF, kBlue = 0xFF0000;
    // Taken while ALL CULMINATIONS is chosen. The blocks below change copies of it, so none of
    // them affects the next.
    TDocumentView view = w.View();
    {
      SCOPED_TRACE("rows of both events");
      // The upper 225 of the 300 pixel rows hold the items; the time axis lies below.
      const std::set<platform::TColor> used = Colours(document(view), {0, 0, 400, 225});
      EXPECT_TRUE(used.count(kRed));
      EXPECT_TRUE(used.count(kBlue));
    }
    {
      SCOPED_TRACE("from 50,000 lines only labels and names");
      TDocumentView many = view;
      // Only the count is raised, no such lines are made. A count equal to the limit already stops
      // the drawing of the occurrences.
      many.ResultLines = kDocumentDrawLimit;
      const QImage image = document(many);
      const std::set<platform::TColor> used = Colours(image, r);
      EXPECT_FALSE(used.count(kRed));
      EXPECT_FALSE(used.count(kBlue));
      EXPECT_GT(used.size(), 1u);  // the labels
      // The strip at the bottom stays white, so the time axis is left out as well.
      EXPECT_EQ(Colours(image, {0, 226, 400, 300}), std::set<platform::TColor>{platform::clWhite});
    }
    {
      SCOPED_TRACE("no box ticked: the time axis alone");
      TDocumentView none = view;
      none.ShowItems = none.ShowCondition = none.ShowDataSet = false;
      const QImage image = document(none);
      EXPECT_EQ(Colours(image, {0, 0, 400, 225}), std::set<platform::TColor>{platform::clWhite});
      EXPECT_GT(Colours(image, {0, 225, 400, 300}).size(), 1u);
    }
    {
      SCOPED_TRACE("ALL CULMINATIONS previews silver");
      // No single item is chosen here, so the preview is one plain area and no other colour may
      // occur.
      EXPECT_EQ(Colours(preview(view, r), r), std::set<platform::TColor>{platform::clSilver});
    }
    {
      SCOPED_TRACE("the item's text at the canvas's corner, margins or not");
      TDocumentView first = view;
      first.CurrentIndex = 0;
      first.ItemText = FromQt(w.ComboBox1->itemText(0));
      const QImage image = preview(first, {20, 15, 380, 285});
      // This corner lies outside the rectangle given to the preview, so only text placed at the
      // canvas's own origin can colour it.
      EXPECT_GT(Colours(image, {0, 0, 20, 15}).size(), 1u);
      EXPECT_TRUE(Colours(image, {20, 15, 380, 168}).count(kRed));  // the occurrences
    }
  });
}

}  // namespace
}  // namespace pendrel::test
