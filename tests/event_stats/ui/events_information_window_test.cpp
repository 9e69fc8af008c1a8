#include "event_stats/ui/events_information_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <functional>

#include "close_price_table.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

using test::BarMoment;

void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window as the efficiency tests open it, over a small history: prices
// are the closes of the bars at or before each moment.
class EventsInformationTest : public test::ClosePriceTableTest {
 protected:
  void TearDown() override {
    if (w_) {
      w_->Tester.BreakFlag = true;
      delete w_.data();
    }
    Flush();
    test::ClosePriceTableTest::TearDown();
  }

  // Occurrences at `bars`, offsets -n..n, the given offsets.
  void Open(const std::vector<double>& closes, const std::vector<std::int32_t>& bars,
            std::int32_t n, std::int32_t buy, std::int32_t sell) {
    Load(closes);
    w_ = new RUR_S34A;
    w_->SetTable(&table_);
    w_->Panel1Caption->setText("Sun conjunct Moon");
    w_->SetOffsetRange(n);
    w_->SetTestedInterval(BarMoment(1), BarMoment(static_cast<std::int32_t>(closes.size())));
    for (const std::int32_t b : bars) w_->Tester.Points.emplace_back(BarMoment(b));
    for (std::int32_t i = -n; i <= n; ++i) w_->Profile(i) = i;
    w_->Tester.BuyOffset = buy;
    w_->Tester.SellOffset = sell;
    w_->show();
  }

  QPointer<RUR_S34A> w_;
};

TEST_F(EventsInformationTest, ShowEvaluatesTheOpenersOffsets) {
  // Bar 3 -> 5 (12 -> 14) and 8 -> 10 (17 -> 19) rise; 12 -> 14 falls.
  std::vector<double> closes = test::RisingCloses(12);
  closes.push_back(15);
  closes.push_back(14);
  Open(closes, {3, 8, 12}, 5, 0, 2);
  EXPECT_EQ(w_->width(), 546);
  EXPECT_EQ(w_->height(), 519);
  EXPECT_TRUE(w_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w_->Label5->text(), QString::fromUtf8("Кол. выигрыей :"));
  EXPECT_EQ(w_->GroupBox2->title().at(0), QChar('C'));  // Latin
  EXPECT_EQ(w_->BitBtn2->text(), QString::fromUtf8("Оптимиз. риска"));
  EXPECT_EQ(w_->SpinEdit1->minimum(), -5);
  EXPECT_EQ(w_->SpinEdit2->value(), 2);
  EXPECT_EQ(w_->Label6->text(), "2 (price UP 66.7% )");
  EXPECT_EQ(w_->Label8->text(), "1 (price DOWN 33.3% )");
  EXPECT_EQ(w_->GroupBox5->title(), "Winning Trades (price UP)");
  EXPECT_EQ(w_->Label12->text(), "2.00000$( 16.67%)");
  const QStringList summary = w_->Memo2->toPlainText().split('\n');
  ASSERT_EQ(summary.size(), 3);
  const double c = 14.0 / 12 * 19 / 17 * 14 / 21;
  EXPECT_EQ(platform::FromQt(summary[0]),
            StrFormat("If you invest $1000 , your profit will be $%8.2f or %5.2f%% for %d action  "
                      "%5.2f%%/action",
                      (c - 1) * 1000, (c - 1) * 100, 3, (c - 1) * 100 / 3));
  EXPECT_EQ(platform::FromQt(summary[2]),
            "Buy and Hold strategy=" + StrFormat("%6.2f", (14.0 - 10) / 10 * 100) + "%");
  EXPECT_EQ(w_->ComboBox2->count(), 2);
  EXPECT_TRUE(w_->ComboBox2->itemText(0).contains("%up  "));
  EXPECT_TRUE(w_->ComboBox3->itemText(0).contains("%down  "));

  // The strategy box alone recomputes nothing; the next offset change does.
  w_->ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(w_->Label6->text(), "2 (price UP 66.7% )");
  w_->SpinEdit2->setValue(1);
  EXPECT_TRUE(w_->Label6->text().contains("(price DOWN"));
  EXPECT_EQ(w_->GroupBox5->title(), "Winning Trades (price DOWN)");

  // A buy box above the sell box exchanges them.
  w_->SpinEdit1->setValue(3);
  EXPECT_EQ(w_->SpinEdit1->value(), 1);
  EXPECT_EQ(w_->SpinEdit2->value(), 3);
  EXPECT_EQ(w_->Tester.BuyOffset, 1);

  // Both clipboard buttons copy their lines with CR LF.
  w_->SpeedButton2Click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("%\r\n"));
  w_->SpeedButton1Click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("All transactions:\r\n"));
}

TEST_F(EventsInformationTest, SortedByAmountPutsTheLargestMoveFirst) {
  // Moves from bars 2, 4, 6 and 8 to the next bar: +10 %, +20 %, +100 %,
  // +10 %.
  Open({1, 10, 11, 10, 12, 10, 20, 10, 11, 11}, {2, 4, 6, 8}, 3, 0, 1);
  auto has = [&](int i, const char* text) { return w_->ComboBox2->itemText(i).startsWith(text); };
  // In occurrence order; the move of exactly 100 % has no item.
  ASSERT_EQ(w_->ComboBox2->count(), 3);
  EXPECT_TRUE(has(0, "10.00%up  "));
  EXPECT_TRUE(has(1, "20.00%up  "));
  EXPECT_EQ(w_->Tester.UpList.size(), 4u);
  w_->RadioButton2->setChecked(true);
  ASSERT_EQ(w_->ComboBox2->count(), 3);
  EXPECT_TRUE(has(0, "20.00%up  "));
  EXPECT_EQ(w_->Tester.UpList[0].Moment, BarMoment(6));
  EXPECT_EQ(w_->Tester.UpList[2].Moment, BarMoment(2));
  EXPECT_EQ(w_->Tester.UpList[3].Moment, BarMoment(8));
  EXPECT_EQ(w_->ComboBox2->currentIndex(), 0);
  EXPECT_EQ(w_->ComboBox3->currentIndex(), -1);
}

TEST_F(EventsInformationTest, NoTradesCloseTheWindowAfterTheHandler) {
  // A flat history trades nothing.
  Open(std::vector<double>(12, 5.0), {6}, 3, 0, 1);
  ASSERT_TRUE(w_);
  EXPECT_TRUE(w_->isVisible());
  EXPECT_EQ(w_->Memo1->toPlainText(), "All transactions:");
  Flush();
  EXPECT_FALSE(w_);
}

TEST_F(EventsInformationTest, UnchosenOffsetsStartTheRiskSearch) {
  Open(test::RisingCloses(30), {10, 20}, 4, kNoOffset, kNoOffset);
  ASSERT_TRUE(w_);
  EXPECT_FALSE(w_->Searching());
  EXPECT_EQ(w_->Tester.Strategies.size(), 36u);  // N (2N + 1) for N = 4
  EXPECT_FALSE(w_->Tester.Strategies[0]->Lines.empty());
  // Every pair wins twice: the first pair stays.
  EXPECT_EQ(w_->SpinEdit1->value(), -4);
  EXPECT_EQ(w_->SpinEdit2->value(), -3);
  EXPECT_FALSE(w_->Panel2->isVisible());
  // The close asked by the first evaluation is taken back by the last.
  Flush();
  EXPECT_TRUE(w_);
}

TEST_F(EventsInformationTest, ASearchRefusesToCloseAndData1352EndsIt) {
  Open(test::RisingCloses(30), {10, 20}, 5, 0, 1);
  ASSERT_TRUE(w_);
  // A close during the search is refused; 1352 breaks it and closes the
  // window once the search has returned.
  int pairs = 0;
  QPointer<RUR_S34A> w = w_;
  std::function<void()> poke = [&] {
    ++pairs;
    if (pairs == 2) {
      EXPECT_FALSE(w->close());
      EXPECT_TRUE(w->Searching());
      w->BitBtn1Click();  // a second search starts nothing
      w->UserMessage(RUR_S34A::kDataInvalidMessage, 0, 0);
    } else if (w) {
      QMetaObject::invokeMethod(w.data(), poke, Qt::QueuedConnection);
    }
  };
  QMetaObject::invokeMethod(w_.data(), poke, Qt::QueuedConnection);
  w_->BitBtn1Click();
  Flush();
  EXPECT_FALSE(w);
}

TEST_F(EventsInformationTest, BreakStopsTheSearchInALiveWindow) {
  Open(test::RisingCloses(30), {10, 20}, 5, 0, 1);
  // 'Break' once a pair has been judged.
  QPointer<RUR_S34A> w = w_;
  std::function<void()> press = [&] {
    if (w->Tester.Strategies.size() >= 2)
      w->BitBtn3->click();
    else
      QMetaObject::invokeMethod(w.data(), press, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(w_.data(), press, Qt::QueuedConnection);
  w_->BitBtn1Click();
  EXPECT_GE(w_->Tester.Strategies.size(), 2u);
  EXPECT_LT(w_->Tester.Strategies.size(), 55u);
  EXPECT_FALSE(w_->Searching());
  EXPECT_EQ(w_->SpinEdit1->value(), -5);
  EXPECT_NE(w_->Memo2->toPlainText(), "");
  Flush();
  ASSERT_TRUE(w_);
  EXPECT_TRUE(w_->isVisible());
}

TEST(StrategyPreview, CirclesUpToTwelveOffsetsAndTheArrow) {
  struct Case {
    std::int32_t n;
    bool circles;
  };
  for (const Case& c : {Case{12, true}, Case{13, false}}) {
    std::array<double, 2 * RUR_S34A::kMaxOffset + 1> profile{};
    for (std::int32_t i = -c.n; i <= c.n; ++i)
      profile[static_cast<std::size_t>(i + RUR_S34A::kMaxOffset)] = i % 2 == 0 ? 1.0 : 0.0;
    QImage image(261, 101, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      platform::TCanvas canvas(&image);
      DrawStrategyPreview(canvas, TRect{0, 0, 260, 100}, profile, c.n, kNoOffset, kNoOffset, 0);
    }
    // The point at offset 0 (value 1, on top) sits in the middle column;
    // its circle is filled yellow.
    EXPECT_EQ((image.pixel(130, 0) & 0xFFFFFF) == 0xFFFF00u, c.circles) << c.n;
    EXPECT_EQ(image.pixel(130, 99) & 0xFFFFFF, 0xFFFFFFu);  // between two segments
  }
  // A flat profile draws the white ground alone.
  std::array<double, 2 * RUR_S34A::kMaxOffset + 1> flat{};
  QImage image(50, 50, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    DrawStrategyPreview(canvas, TRect{0, 0, 50, 50}, flat, 5, -1, 1, 0);
  }
  for (int y = 0; y < 50; y += 7)
    for (int x = 0; x < 50; x += 7) ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace pendrel
