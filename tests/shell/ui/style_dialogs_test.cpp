/*
 * Runs the picture size, curve naming, line style and time-series dialogs without a user, by
 * queuing handlers that play the user. A test first queues a handler with AnswerModal, then calls
 * the function that opens the dialog; the handler works the widgets, clicks a button and returns
 * the modal result. The test then checks what came back through the arguments, the form or a saved
 * file. Some state outlives a single dialog, namely the recent picture sizes, the next curve
 * colour and the program's time order, so the order of steps within a test matters.
 */
#include "shell/ui/style_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "astro_kernel/time/time_zone_history.h"
#include "figures/editing/time_series_export.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/indicator_dialogs.h"
#include "program_state.h"
#include "shell/style_export.h"

namespace pendrel {
namespace {

using platform::FromQt;
using platform::ToQt;

// Registers the dialogs before each test, so that the entry points can open them; dialogs_
// supplies the scripted answers and keeps a record of what was shown.
class StyleDialogsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { RegisterStyleDialogs(); }
  platform::TestDialogs dialogs_;
};

// ---- picture size -------------------------------------------------------

TEST_F(StyleDialogsTest, PictureSizeRefusesOutOfRangeAndOffersRecentSizes) {
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_BMP2&>(w);
    d.show();
    EXPECT_EQ(d.LongEditMask1->Value(), 200);
    EXPECT_EQ(d.LongEditMask2->Value(), 200);
    EXPECT_EQ(d.ComboBox1->count(), 0);
    EXPECT_EQ(FromQt(d.Label1->text()), platform::Cp1251(u8"Ширина"));
    // 20000 is past the bound and 5 below it: both go back to 200.
    d.LongEditMask1->SetText("20000");
    d.LongEditMask2->SetText("5");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(AskPictureSize(QFont()));
  EXPECT_EQ(PictureSizes().PictureWidth, 200);
  EXPECT_EQ(PictureSizes().PictureHeight, 200);

  // The newest size goes to the front. With the 200 by 200 confirmed through the dialog above, the
  // list now has three entries: 800x600, 640x480, 200x200.
  PictureSizes().Confirm(640, 480);
  PictureSizes().Confirm(800, 600);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_BMP2&>(w);
    d.show();
    EXPECT_EQ(d.ComboBox1->count(), 3);
    EXPECT_EQ(FromQt(d.ComboBox1->itemText(0)), "W=800  H=600");
    EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
    d.ComboBox1->setCurrentIndex(1);
    // Called by hand to stand for the user's click on the entry; it copies the chosen size, here
    // 640 by 480, into the two fields.
    d.ComboBox1Click();
    EXPECT_EQ(d.LongEditMask1->Value(), 640);
    EXPECT_EQ(d.LongEditMask2->Value(), 480);
    // 10000 is accepted where 20000 was refused, so the upper bound lies between them, 10000
    // included.
    d.LongEditMask2->SetText("10000");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(AskPictureSize(QFont()));
  EXPECT_EQ(PictureSizes().PictureWidth, 640);
  EXPECT_EQ(PictureSizes().PictureHeight, 10000);
  // A size typed over a chosen entry is remembered as a new one and moves to the front.
  EXPECT_EQ(PictureSizes().Recent.front(), (TPictureSizes::TSize{640, 10000}));

  // Cancel keeps everything.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_BMP2&>(w);
    d.show();
    d.LongEditMask1->SetText("300");
    d.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_FALSE(AskPictureSize(QFont()));
  // The typed 300 is dropped, and the width confirmed before stays.
  EXPECT_EQ(PictureSizes().PictureWidth, 640);
}

// ---- curve naming -------------------------------------------------------

TEST_F(StyleDialogsTest, CurveNameKeepsCyclingThroughThePalette) {
  std::vector<int> preselected;
  // Each round uses a new form, so the colour offered next must be kept outside the form. Sixteen
  // rounds are enough to pass the end of the palette and see the start again.
  for (int i = 0; i < 16; ++i) {
    RUR_S31 form;
    form.Edit1->setText("Sum Curve");
    dialogs_.AnswerModal([&preselected](QWidget& w) {
      auto& d = static_cast<RUR_S31&>(w);
      d.show();
      preselected.push_back(d.ColorGrid1->Selected());
      d.BitBtn1->click();
      return platform::mrOk;
    });
    ASSERT_EQ(platform::ExecModal(form), platform::mrOk);
    // The form reports the colour of the selected cell, so the index noted in the handler must
    // lead to the same entry of kColors.
    EXPECT_EQ(form.Color, TColorGrid::kColors[static_cast<std::size_t>(preselected.back())]);
    EXPECT_EQ(form.Width, 2);
  }
  // Index 15, white, is never offered: after 14 the sequence goes to 0, and the last round is back
  // at 1.
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1};
  EXPECT_EQ(preselected, expected);

  // Cancel counts as a close too; picking white offers black next.
  RUR_S31 form;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<RUR_S31&>(w);
    d.show();
    // The next colour follows from the cell selected at closing, not from a count of dialogs:
    // after 15 comes 0, whereas the loop above would have led on to 2.
    d.ColorGrid1->SetSelected(15);
    d.SpinEdit1->setValue(7);
    d.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_EQ(platform::ExecModal(form), platform::mrCancel);
  EXPECT_EQ(NextCurveColorIndex(), 0);
}

TEST_F(StyleDialogsTest, GlyphNameIsShownInGlyphsLockedAndReturnedMarked) {
  const std::string glyphs = "\xD5\xD6";
  RUR_S31 form;
  // The marker in front of the text tells the form that the name consists of glyph characters and
  // not of ordinary letters.
  form.Edit1->setText(ToQt(std::string(RUR_S31::kGlyphNameMarker) + glyphs));
  dialogs_.AnswerModal([&glyphs](QWidget& w) {
    auto& d = static_cast<RUR_S31&>(w);
    d.show();
    EXPECT_EQ(d.Edit1->font().family(), QString(platform::kGlyphFontName));
    EXPECT_FALSE(d.Edit1->isEnabled());
    // The marker is stripped for display, so the user sees the glyphs alone. The field is locked,
    // since the name is not meant for typing.
    EXPECT_EQ(FromQt(d.Edit1->text()), glyphs);
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_EQ(platform::ExecModal(form), platform::mrOk);
  // After OK the marker is back in front, so a caller can store the name and pass it in again
  // unchanged.
  EXPECT_EQ(FromQt(form.Edit1->text()), std::string(RUR_S31::kGlyphNameMarker) + glyphs);

  // A plain name stays editable and unmarked.
  RUR_S31 plain;
  plain.Edit1->setText("Ruro Zuduv");
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<RUR_S31&>(w);
    d.show();
    EXPECT_TRUE(d.Edit1->isEnabled());
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_EQ(platform::ExecModal(plain), platform::mrOk);
  EXPECT_EQ(FromQt(plain.Edit1->text()), "Ruro Zuduv");
}

// ---- line style ---------------------------------------------------------

TEST_F(StyleDialogsTest, LineStyleShowsTheNearestCellsAndReturnsTheirColours) {
  // The fields are pen colour, brush colour, pen style and width. The width of 1 matters here: it
  // leaves the pen style open to choice.
  TLineStyle style{0x808080, 0xCCFFFF, 2, 1};
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    // The grids can select only palette cells, so each colour is shown as the nearest one, 42 and
    // 62 here.
    EXPECT_EQ(d.DrawGrid1->Selected(), 42);
    EXPECT_EQ(d.DrawGrid2->Selected(), 62);
    EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
    EXPECT_TRUE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.Edit1->isVisibleTo(&d));
    EXPECT_TRUE(d.Panel2->isVisibleTo(&d));
    // Wider than one pixel, the pen style cannot be chosen; what the list
    // shows is stored.
    d.SpinEdit2->setValue(3);
    // The timer handler brings the controls in line with the width; calling it by hand avoids
    // waiting for a tick.
    d.Timer1Timer();
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_TRUE(EditLineStyle(style));
  // Neither grid was touched, yet the colours are now those of cells 42 and 62: OK writes back the
  // palette's colours, not the ones passed in. Pen style 2 is kept although its list was disabled.
  EXPECT_EQ(style, (TLineStyle{static_cast<std::int32_t>(StylePaletteColor(42)),
                               static_cast<std::int32_t>(StylePaletteColor(62)), 2, 3}));

  // Cancel writes nothing back.
  const TLineStyle before = style;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    d.SpinEdit2->setValue(9);
    d.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_FALSE(EditLineStyle(style));
  EXPECT_EQ(style, before);
}

TEST_F(StyleDialogsTest, NarrowEntryPointsShowAndReturnOnlyTheirFields) {
  std::int32_t color = 0x0000FF, width = 4;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    // The entry points share one dialog and hide what they do not edit; this one leaves the line
    // colour and the width.
    EXPECT_FALSE(d.Panel2->isVisibleTo(&d));
    EXPECT_FALSE(d.ComboBox1->isVisibleTo(&d));
    EXPECT_FALSE(d.Edit1->isVisibleTo(&d));
    EXPECT_EQ(d.SpinEdit2->value(), 4);
    d.SpinEdit2->setValue(6);
    d.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_FALSE(EditLineWidthColor(color, width));
  // The width was changed to 6 before the cancel, so the old values show that the arguments are
  // written on OK alone.
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_EQ(width, 4);

  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    // Cell 48 holds 0x00FF00, the value expected in `color` below.
    d.DrawGrid1->SetSelected(48);
    d.SpinEdit2->setValue(6);
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(EditLineWidthColor(color, width));
  EXPECT_EQ(color, 0x00FF00);
  EXPECT_EQ(width, 6);

  // The curve style has the name, cut to its length; no background, no
  // pen style.
  std::string name = "Curve";
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    EXPECT_TRUE(d.Edit1->isVisibleTo(&d));
    EXPECT_TRUE(d.Label3->isVisibleTo(&d));
    EXPECT_FALSE(d.Panel2->isVisibleTo(&d));
    EXPECT_EQ(FromQt(d.Edit1->text()), "Curve");
    d.Edit1->setText("A much longer curve name");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(EditCurveStyle(color, width, name, 10));
  // The limit of 10 counts characters, spaces included, so the cut may fall inside a word.
  EXPECT_EQ(name, "A much lon");

  // With the header, everything shows and the header comes back cut.
  TLineStyle style{0, 0xFFFFFF, 0, 1};
  std::string header = "Top";
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.show();
    EXPECT_TRUE(d.Panel2->isVisibleTo(&d));
    EXPECT_TRUE(d.ComboBox1->isVisibleTo(&d));
    EXPECT_TRUE(d.Edit1->isVisibleTo(&d));
    // The style has width 1, so its pen style may be chosen; index 4 is stored as PenStyle 4.
    d.ComboBox1->setCurrentIndex(4);
    d.Edit1->setText("Header text");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(EditLineStyleWithHeader(style, header, 6));
  // The limit is 6 this time, which leaves the first word of "Header text".
  EXPECT_EQ(header, "Header");
  EXPECT_EQ(style.PenStyle, 4);
  EXPECT_EQ(style.BrushColor, 0xFFFFFF);
}

// ---- time-series save ---------------------------------------------------

class SaveTimeSeriesTest : public StyleDialogsTest {
 protected:
  // Builds two readings in a zone that is three hours ahead of UT. The series keeps a pointer to
  // zone_, so the zone is a fixture member and outlives the dialog.
  TTimeSeriesExport Series() {
    zone_.Place = "East";
    TZonePeriod period;
    period.Offset = 3;
    period.LocalStart = period.UTStart = DateToCenturies(1900, 1, 1, 0);
    zone_.Periods = {period};
    TTimeSeriesExport series;
    series.mode = 1;
    series.zone = &zone_;
    // Friday 22:30 UT is Saturday in the zone.
    series.pairs = {{DateToCenturies(2020, 1, 3, 22.5), 1.5}, {DateToCenturies(2020, 1, 6, 9), 2}};
    return series;
  }
  T_TZ zone_;
};

TEST_F(SaveTimeSeriesTest, PreviewFollowsTheCombosAndTheFileHoldsIt) {
  // Sets a known start, so that both the change to 1 and the return to 0 can be seen.
  Program().TimeOrder = 0;
  const std::string file = dir_.file("series.csv");
  std::vector<std::string> preview;
  std::uint8_t order_while_open = 0;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_SaveTimeSeries&>(w);
    d.show();
    EXPECT_FALSE(d.Panel1->isVisibleTo(&d));
    EXPECT_TRUE(d.Panel3->isVisibleTo(&d));
    EXPECT_EQ(FromQt(d.Panel2->text()), "Time Zone: East");
    EXPECT_EQ(d.ListBox1->count(), 2);
    // Choice 1 leaves one of the two rows; choice 2 shows both again and puts a star before the
    // Saturday one. The list is rebuilt as soon as the combo changes.
    d.ComboBox3->setCurrentIndex(1);
    EXPECT_EQ(d.ListBox1->count(), 1);
    d.ComboBox3->setCurrentIndex(2);
    EXPECT_EQ(FromQt(d.ListBox1->item(0)->text()).substr(0, 2), "* ");
    d.ComboBox2->setCurrentIndex(1);
    // Has to be read while the dialog is open, because the setting is put back when the dialog is
    // destroyed.
    order_while_open = Program().TimeOrder;
    EXPECT_NE(FromQt(d.ListBox1->item(1)->text()).find("PM"), std::string::npos);
    // Collected after the last combo change and before saving, so these are the very rows the file
    // must hold.
    for (int i = 0; i < d.ListBox1->count(); ++i)
      preview.push_back(FromQt(d.ListBox1->item(i)->text()));
    // A cancelled file dialog saves nothing and keeps the dialog open.
    d.BitBtn1->click();
    EXPECT_TRUE(d.isVisible());
    d.BitBtn1->click();
    EXPECT_FALSE(d.isVisible());
    return d.property("modalResult").toInt();
  });
  // The file dialog answers are used up in the order queued: the first click on save gets the
  // cancel, the second the file name. Both must be in place before the dialog opens.
  dialogs_.AnswerText("", platform::mrCancel);
  dialogs_.AnswerText(file);
  ASSERT_TRUE(ShowSaveTimeSeries(Series()));
  EXPECT_EQ(order_while_open, 1);
  // Destroying the dialog brings the time form back.
  EXPECT_EQ(Program().TimeOrder, 0);
  // The name was given as series.csv, but the file is written as series.txt: the extension is
  // replaced, not added.
  EXPECT_TRUE(platform::FindFileIgnoringCase(file).empty());
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("series.txt"), bytes));
  ASSERT_EQ(preview.size(), 2u);
  // The file is the preview line by line, each line ending in CR LF, the last one too.
  EXPECT_EQ(bytes, preview[0] + "\r\n" + preview[1] + "\r\n");
}

TEST_F(SaveTimeSeriesTest, PlainNumbersWithACaptionAndAFailedWrite) {
  TTimeSeriesExport series;
  series.mode = 0;
  series.caption = "Wave";
  // Deliberately out of order: after sorting by the first number, the pair {1, 3} is the first
  // row.
  series.pairs = {{2, 1}, {1, 3}};
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_SaveTimeSeries&>(w);
    d.show();
    EXPECT_TRUE(d.Panel1->isVisibleTo(&d));
    EXPECT_EQ(FromQt(d.Panel1->text()), "Wave");
    EXPECT_FALSE(d.Panel3->isVisibleTo(&d));
    EXPECT_FALSE(d.Panel2->isVisibleTo(&d));
    // Sorted by the export before it reaches the dialog.
    EXPECT_EQ(FromQt(d.ListBox1->item(0)->text()), "   1.0000000   \t   3.0000000");
    // A failed write is reported and the dialog stays open.
    platform::SetFailRenameForTests(true);
    d.BitBtn1->click();
    platform::SetFailRenameForTests(false);
    EXPECT_TRUE(d.isVisible());
    d.BitBtn2->click();
    return platform::mrCancel;
  });
  dialogs_.AnswerText(dir_.file("wave"));
  // True although the dialog was cancelled and nothing was saved, so the result does not tell
  // whether a file exists.
  ASSERT_TRUE(ShowSaveTimeSeries(series));
  ASSERT_FALSE(dialogs_.Shown().empty());
  // The last dialog shown is the error message, which came after the file dialog.
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
  // The failed write leaves no wave.txt behind, the name the file would have had with its
  // extension added.
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("wave.txt")).empty());
}

}  // namespace
}  // namespace pendrel
