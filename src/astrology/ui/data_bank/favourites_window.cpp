/*
 * Shows the favourites kept in a file and hands one back to the caller. ShowFavouriteCharts puts
 * the caller's chart into Current, runs the window and copies Chosen out if it ended with mrOk,
 * which Pick sets after filling Chosen. Adding and deleting change favourites_, save it and load
 * it again, so vector, list box and file stay in step. Row i of ListBox1 is favourites_[i], which
 * is why the two are cleared and filled together.
 */
#include "astrology/ui/data_bank/favourites_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "astrology/data_bank/favourite_charts.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

// Delete and OK follow the selection with a delay of up to 300 ms, so their handlers test the
// selection again themselves.
constexpr int kTimerMs = 300;

// The caption also becomes the tooltip. FormShow later empties the button's text, and the tooltip
// then still names the button.
QToolButton* PictureButton(QWidget* parent, const char* name, const char* caption,
                           QStyle::StandardPixmap picture) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(caption);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return button;
}

}  // namespace

TDD_Favorite::TDD_Favorite(QWidget* parent) : TQoraFontForm(parent, Qt::Tool) {
  setObjectName("DD_Favorite");
  setWindowTitle("Favorite Charts");
  SpeedButton1 = PictureButton(this, "SpeedButton1", "Add to ...", QStyle::SP_FileDialogNewFolder);
  SpeedButton2 = PictureButton(this, "SpeedButton2", "Delete", QStyle::SP_TrashIcon);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  // This call sets BitBtn1 and BitBtn2, so nothing may use them earlier.
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // OK picks the selected favourite before the window closes.
  disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
  // Has to follow the disconnect above, which drops every receiver of the signal. With nothing
  // selected, Pick returns and the window stays open.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Pick(); });
  auto* bar = new QHBoxLayout;
  bar->addWidget(SpeedButton1);
  bar->addWidget(SpeedButton2);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(buttons);
  resize(320, 360);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  Timer1Timer();
}

// The list box still exists here: child widgets are deleted later, by the QWidget base destructor.
TDD_Favorite::~TDD_Favorite() {
  ClearFavourites();
}

void TDD_Favorite::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A show event can come more than once in a window's life; the flag limits the setup and the
  // first load to one run.
  if (!shown_) FormShow();
}

void TDD_Favorite::FormShow() {
  shown_ = true;
  setWindowTitle(QString());
  SpeedButton1->setText(QString());
  SpeedButton2->setText(QString());
  SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  LoadFavourites();
}

void TDD_Favorite::ClearFavourites() {
  favourites_.clear();
  ListBox1->clear();
}

void TDD_Favorite::LoadFavourites() {
  ClearFavourites();
  // The namespace is required: inside the class the plain name would find this method instead of
  // the free function that reads the file. SaveFavourites does the same.
  favourites_ = pendrel::LoadFavourites();
  for (const pendrel::TChartDbRecord& r : favourites_) ListBox1->addItem(ToQt(r.Name));
}

bool TDD_Favorite::SaveFavourites() {
  if (pendrel::SaveFavourites(favourites_)) return true;
  pendrel::platform::ShowFileError(pendrel::FavouritesFile(), pendrel::platform::FileAccess::Write);
  return false;
}

void TDD_Favorite::SaveAndReload() {
  // A failed write keeps the old file; reading it back keeps the list
  // telling the truth about it.
  SaveFavourites();
  LoadFavourites();
}

void TDD_Favorite::SpeedButton1Click() {
  // Appends without comparing with the existing entries, so adding the same chart twice puts two
  // records in the list.
  favourites_.push_back(pendrel::NewFavourite(Current.Birth, Current.Name, Current.Contact));
  SaveAndReload();
}

void TDD_Favorite::SpeedButton2Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(favourites_.size()) || ListBox1->selectedItems().isEmpty())
    return;
  favourites_.erase(favourites_.begin() + row);
  SaveAndReload();
}

void TDD_Favorite::Pick() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(favourites_.size()) || ListBox1->selectedItems().isEmpty())
    return;
  const pendrel::TChartDbRecord& r = favourites_[static_cast<std::size_t>(row)];
  // Copied out of the record before the window finishes, because the caller reads Chosen and not
  // favourites_.
  Chosen.Birth = r.Header;
  Chosen.Name = r.Name;
  Chosen.Contact = r.Extension;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TDD_Favorite::Timer1Timer() {
  const bool selected = ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty();
  SpeedButton2->setEnabled(selected);
  BitBtn1->setEnabled(selected);
}

namespace pendrel {

bool ShowFavouriteCharts(const QFont& font, const TFavouriteChart& current,
                         TFavouriteChart& chosen) {
  TDD_Favorite window;
  window.setFont(font);
  PlaceNearCursor(window, true, true);
  // Set before the modal run, since the add button stores Current as soon as the user can press
  // it.
  window.Current = current;
  // On Cancel the caller's chosen chart is left as it was.
  if (platform::ExecModal(window) != platform::mrOk) return false;
  chosen = window.Chosen;
  return true;
}

}  // namespace pendrel
