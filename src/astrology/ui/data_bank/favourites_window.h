#pragma once
// The favourite charts: a short personal list kept in "Favirite.qrn" in the
// program folder. The caller hands over its current chart; the user adds
// it, deletes a favourite or picks one, which the caller then takes. Every
// change is written to the file at once and read back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "foundation/ui/base_forms.h"

class QListWidget;
class QPushButton;
class QToolButton;

namespace pendrel::platform {
class TTimer;
}

// A chart as the window takes and gives it: birth data, name and contact
// block.
struct TFavouriteChart {
  pendrel::TBirthData Birth;
  std::string Name;  // at most 255 bytes
  std::array<std::uint8_t, pendrel::kChartExtensionBytes> Contact{};
};

class TDD_Favorite : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Favorite(QWidget* parent = nullptr);
  ~TDD_Favorite() override;

  // Empties the captions (the buttons show their pictures) and loads the
  // favourites.
  void FormShow();
  void LoadFavourites();
  // Writes the list; false (after the file-error message) when the file
  // cannot be written.
  bool SaveFavourites();
  void ClearFavourites();
  void SpeedButton1Click();  // add the current chart
  void SpeedButton2Click();  // delete the selected favourite
  // OK and a double click: the selected favourite becomes the chosen chart.
  void Pick();
  void Timer1Timer();

  TFavouriteChart Current;
  TFavouriteChart Chosen;
  const std::vector<pendrel::TChartDbRecord>& Favourites() const { return favourites_; }

  QToolButton* SpeedButton1;  // "Add to ..."
  QToolButton* SpeedButton2;  // "Delete"
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Writes the list, then reads the file back so that list and file agree.
  void SaveAndReload();

  std::vector<pendrel::TChartDbRecord> favourites_;
  bool shown_ = false;
};

namespace pendrel {

// The window in `font` beside the mouse pointer with `current` handed
// over, shown modally; true on OK with a favourite picked, `chosen` then
// that chart.
bool ShowFavouriteCharts(const QFont& font, const TFavouriteChart& current,
                         TFavouriteChart& chosen);

}  // namespace pendrel
