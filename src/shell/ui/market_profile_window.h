#pragma once
// The "Market Profile" window: the settings of the profile drawn in a strip
// right of the main chart's price panel. The main chart's renderer draws it
// as a side column and lets it widen the price panel's scale; the window's
// own projection draws nothing.
#include <string>

#include "shell/market_profile.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;
class TNumInp;
class TShape;

class TMM_Profile : public TPredictorForm,
                    public pendrel::TChartSideColumn,
                    public pendrel::TChartScaleFitter {
  Q_OBJECT
 public:
  // Above this many bars the profile is computed on "Caluclate" only.
  static constexpr int kImmediateBars = 1500;

  explicit TMM_Profile(QWidget* parent = nullptr);
  ~TMM_Profile() override;

  static std::string SettingsFile();

  TShape* InfoShape;
  QComboBox* ComboBox1;  // view
  QSpinBox* SpinEdit1;   // last n bars
  TNumInp* NumInp1;      // bin, per cent of the price
  QComboBox* ComboBox2;  // weight of a bar
  QToolButton* SpeedButton1;
  QPushButton* BitBtn1;  // "Caluclate"
  QPushButton* BitBtn3;  // "ok"
  QToolButton* BitBtn2;  // "Use as Default"

  // The strip's background, light yellow until the settings file says
  // otherwise.
  pendrel::platform::TColor BackgroundColor = 0xC2FFFF;
  std::int32_t LineWidth = 1;
  pendrel::TMarketProfile Profile;

  void LoadSettings(const std::string& file);
  void SaveSettings(const std::string& file);
  void ComputeProfile();
  // The close range the main chart shows, into Profile's price range.
  void FitPriceRanges(pendrel::TTime_Set& history);
  std::int32_t StripWidth(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void DrawProfile(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);

  void DrawProjection(pendrel::platform::TCanvas&, const pendrel::TRect&, const pendrel::TRect&,
                      bool, bool) override {}

  // The renderer's side column and scale fitting.
  TColumnGroup SideColumnGroup() const override { return kMarketProfileColumn; }
  std::int32_t SideColumnWidth(pendrel::platform::TCanvas& canvas,
                               const pendrel::TRect& chart) override {
    return StripWidth(canvas, chart);
  }
  void DrawSideColumn(pendrel::platform::TCanvas& canvas, const pendrel::TRect& column,
                      const pendrel::TRect&, std::int32_t, bool) override {
    DrawProfile(canvas, column);
  }
  void FitPanelScale(pendrel::TTime_Set& history, std::uint8_t, double, double) override {
    FitPriceRanges(history);
  }

 protected:
  void showEvent(QShowEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void BuildControls();
  void InputsChanged();
  void ShowCalculateButton();
  void RepaintChart();
  void EditStyle();
  // The viewed range of the main window: whether it shows every table bar,
  // and its first and last moment.
  void ViewedRange(bool& whole, double& first, double& last) const;
  bool shown_once_ = false;
};

// Opens the window the way the main window's command does: through the
// model-window creation, the strip's colour 0xC2FFFF, the service panel's
// Separate Panel button up and hidden (the profile never takes a panel of
// its own); a settings file given is read after the show, before the
// panels are laid out.
TMM_Profile* OpenMarketProfile(const TModelWindowLinks& links,
                               const std::string& settings_file = {});
