#pragma once
// Program-wide switches and texts that the main window, the options dialogs
// and the option files set. They live here, in the lowest layer that reads
// them; their owners change them.
#include <cstdint>
#include <string>

namespace pendrel {

struct ProgramFlags {
  // True while the application is minimized by the main window's "Minimize"
  // command; progress windows then show nothing and do not stay on top.
  bool ProgramMinimized = false;
  // "Chinese Windows": glyphs are drawn from the glyph bitmap library in
  // place of the glyph font.
  bool ChineseWindows = false;
  // Window enlargement in per cent; above 100 windows are scaled up by it.
  int FormScalePercent = 100;
  // Column 0..17 of the sidereal correction table (1 = Lahiri).
  int SiderealSystem = 1;
  // "TIME_STYLE": order of day and month in date texts, 0 day first, 1 month
  // first.
  std::uint8_t DateOrder = 0;
  // Chart windows follow the mouse with cursor lines while this is not 0
  // (the main window's cross-hair menu item).
  std::uint8_t CrossHairCursor = 1;
  // "MILITARY_TIME": 0 the 24-hour clock, 1 the 12-hour clock with AM/PM.
  std::uint8_t TimeOrder = 0;
  // "AngleScale_Incline": angle of the label-axis and time-scale texts in
  // tenths of a degree, counter-clockwise; the main window's view options
  // set it.
  std::int32_t AxisLabelAngle = 540;
  // Font of the chart texts.
  std::string StandardFontName = "Arial";
  // Where chart data was last saved; none until the chart-data dialog or
  // the system settings set them. An empty or blank drive means none.
  std::string ChartDataSaveDrive = " ";
  std::string ChartDataSaveDirectory;
  // The chart file and the row of its list last chosen in the chart-data
  // dialog's data bank.
  std::string ChartDataSaveFileName;
  std::int32_t ChartDataSaveRow = 0;
  // Where the computer stands, for the chart-data dialog's "Here": zone in
  // packed hours east positive, latitude and longitude packed D.MMSS (north
  // and east positive), and the place's name (1251 bytes, at most 78).
  double ComputerLocationZone = 3.0;
  double ComputerLocationLatitude = 55.45;
  double ComputerLocationLongitude = 37.35;
  std::string ComputerLocationPlace = "\xCC\xEE\xF1\xEA\xE2\xE0";  // Moscow, in Russian
  // Set by the key X in the main window and others (and by the advisor's
  // break key); long loops and pointer glides stop when they see it.
  bool GlobalBreakFlag = false;

  // Program options that the price histories, their charts and the time
  // scales read. The options files fill them at start and write them back
  // when the main window closes; a key missing from the file keeps the value
  // given here. The default trade-time record and the holiday table ("Trade_Time",
  // "Gap_Holidays") are the kernel's (astro_kernel/time/trade_time.h); parallax and
  // aberration are the calculation settings' (astro_kernel/chart/calculation_settings.h).

  // "TIME_ZONE": the exchange's zone offset in hours, east positive, used
  // where a price history has no zone history of its own.
  double TimeZoneHours = -5.0;
  // "PREDICT_SPAN": forecast horizon in bars.
  std::int32_t PredictSpan = 500;
  // "DownloadWithoutTZDialog": load price files without asking for the zone.
  bool DownloadWithoutTZDialog = false;
  // "STOCK_DIRECTORY", "STOCK_PAGE_INDEX", "STOCK_StrGridEquitiesRow": the
  // last folder, page and equities grid row of the price-file window.
  std::string StockDirectory;
  std::int32_t StockPageIndex = 0;
  std::int32_t StockGridEquitiesRow = 0;
  // "Primitive_D_Selected": figure pick radius in pixels.
  std::int32_t PrimitivePickRadius = 9;
  // "DETRENDED_ZIGZAG_BASIS": proportion of the detrended zigzag, 0 by price
  // bar, 1 by time.
  std::uint8_t DetrendedZigzagBasis = 1;
  // "Exclude_Weekends_In_NN": the future time axis of projection lines holds
  // trading times only.
  bool ExcludeWeekendsInNN = true;
  // "Expand_MaxV_For_Close", "Expand_MinV_For_Close": top and bottom margins
  // of the price panel, per cent of the price range.
  std::uint8_t ExpandMaxVForClose = 6;
  std::uint8_t ExpandMinVForClose = 5;
  // "LBC_View_Left_Margin_For_MinV_MaxV": bars left of the learning border
  // that enter the vertical range.
  std::int32_t LbcViewLeftMargin = 30;
  // Colours are 0x00BBGGRR. "StockColor": the close line; "GraphBarColorPlus"
  // and "GraphBarColorMinus": bars closing above and below their open.
  std::uint32_t StockColor = 0;
  std::uint32_t GraphBarColorPlus = 0x00FF00;
  std::uint32_t GraphBarColorMinus = 0x0000FF;
  // "GraphStyle_Width": line thickness of the price chart.
  std::uint8_t PriceLineWidth = 1;
  // "Japanese_Density": bar width setting of the price bars.
  std::int32_t JapaneseDensity = 125;
  // "Prolong_Last_Price_Bar", "Prolong_Last_Price_Bar_Width": the last bar
  // drawn prolonged to the right, and by how much.
  std::uint8_t ProlongLastPriceBar = 1;
  std::int32_t ProlongLastPriceBarWidth = 50;
  // "Display_Count_Down": countdown to the next bar, 0 none, 1 and 2 its kinds.
  std::uint8_t DisplayCountDown = 2;
  // "Volume_Rect_Part": size of the volume area inside the price panel; 0
  // draws no volume area.
  std::int32_t VolumeRectPart = 35;
  // How a bar's body is measured against it: 0 (Close - Open) / (High -
  // Low), 1 (Close - Open) / Close.
  std::int32_t BodyToRangeFormula = 0;
  // "Time_Scale_Dencity1": density of the time-scale labels, per cent.
  std::int32_t TimeScaleDensity = 100;
  // "Time_Scale_Weekend_Color": marks of closed time on the time scale.
  std::uint32_t TimeScaleWeekendColor = 65535;
  // "DrawTimeGrid_Color", "DrawTimeGrid_Style": colour and pen style (0 solid,
  // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot) of the time grid lines.
  std::uint32_t DrawTimeGridColor = 8421504;
  std::int32_t DrawTimeGridStyle = 3;
  // "Planetary_Hours_Algorithm": 0 day and night in twelve hours each, 1 the
  // four quarters of the day in six hours each.
  std::uint8_t PlanetaryHoursAlgorithm = 1;
  // "Rising_Algorithm_Use_Refraction": rising and setting with refraction.
  bool RisingAlgorithmUseRefraction = false;
  // "PD_Fuzzy_Membership_Function": the shape with which price events grade
  // a value inside its range: 0 Gaussian, 1 triangle, 2 rectangle.
  std::uint8_t FuzzyMembershipShape = 0;
  // "ULE_SupOptimiztion_For_Wavelets": wavelet events (kind 40) count as
  // curves of a single object pair.
  bool SupOptimizationForWavelets = true;
  // Section "RPO" of "RPO.ini": the remembered relative oscillator, smoothing
  // method (0 Simple, 1 Exponent, 2 Symmetric1, 3 Symmetric2), price field
  // and its three averaging windows (the third 0: MA1 - MA2).
  std::int32_t RpoSmoothMethod = 1;
  std::int32_t RpoSmoothField = 3;
  std::int32_t RpoWindow1 = 1;
  std::int32_t RpoWindow2 = 10;
  std::int32_t RpoWindow3 = 10;
  // Where the wave curves of the cycle events count time from: 0 the epoch
  // of the moment scale (Julian day 2415020), 1 the chart moment. The
  // spectrum analyzer reads and sets it.
  std::uint8_t WaveTimeOrigin = 0;
  // Which weight the towards/from events give: 0 "Version 1" (always 1), 1
  // "Version 2" (graded by the orb left). The program options window sets
  // it.
  std::uint8_t DynamicModelVersion = 1;

  // Program options that the main window, its chart and model windows, the
  // back tests and the option windows read; kept under the keys in quotes.
  //
  // "DrawTimeGrid": grid lines at the time-scale labels.
  bool DrawTimeGrid = false;
  // "Screen_Proportions_Time_HRect_FontSize": points of the time scale.
  std::int32_t TimeScaleFontSize = 9;
  // "Screen_Proportions_Left_Digits", "Screen_Proportions_Digits_Position":
  // width in pixels of the price scale and its side, 0 left, 1 right.
  std::int32_t PriceScaleWidth = 90;
  std::int32_t PriceScaleSide = 0;
  // "Screen_Heights_Chart", "_Volume", "_Indicator", "_SS", "_Solutions":
  // relative heights of the main window's panels.
  std::int32_t MainPanelHeight = 300;
  std::int32_t VolumePanelHeight = 100;
  std::int32_t IndicatorPanelHeight = 100;
  std::int32_t UlePanelHeight = 100;
  std::int32_t SolutionPanelHeight = 100;
  // "ULE_In_Main_Window": where the ZAR line is drawn, 0 nowhere, 1 in the
  // main panel, 2 in a panel of its own; "ULE_Result_Color" its colour.
  std::int32_t UlePlacement = 1;
  std::uint32_t ULE_Result_Color = 8421376;
  // "ResultColor": results in the ZezudUvovuv document designer.
  std::uint32_t ResultColor = 255;
  // "Mouse_Speed_Screen1": ms between repeats of a held chart navigation
  // button; "Mouse_Speed_Cursor": ms of the prediction techniques' cursor
  // timer.
  std::int32_t Mouse_Speed_Screen1 = 70;
  std::int32_t Mouse_Speed_Cursor = 300;
  // "View_Focus_Center": focus of the chart view, per cent of its width.
  std::int32_t ZoomAnchorPercent = 50;
  // "PD_Update_Spectrum_When_LBC_Changed": spectrum windows when the
  // learning border moves, 0 nothing, 1 greyed, 2 recalculated.
  std::int32_t PD_Update_Spectrum_When_LBC_Changed = 1;
  // "PD_Use_Fast_Ephemeris": the per-bar table takes planet positions from
  // the fast ephemeris.
  bool PD_Use_Fast_Ephemeris = false;
  // "FONT_NAME", "FONT_SIZE", "FONT_STYLE" (bold): the main window's font.
  // The shell fills the record from the window before the options are read
  // or written and applies it after reading; empty and 0 until then.
  struct MainWindowFont {
    std::string Name;
    std::int32_t Size = 0;
    bool Bold = false;
    bool operator==(const MainWindowFont&) const = default;
  } MainFont;
  // "LoadAutomaticallyCreateDetrOsc" and its three averaging windows: the
  // relative oscillator made when a price chart is loaded.
  bool LoadAutomaticallyCreateDetrOsc = true;
  std::int32_t LoadAutomaticallyCreateDetrOscWin1 = 1;
  std::int32_t LoadAutomaticallyCreateDetrOscWin2 = 10;
  std::int32_t LoadAutomaticallyCreateDetrOscWin3 = 10;
  // "Effic_Test_Value_Kind1": the efficiency test measures 0 relative, 1
  // absolute changes.
  std::uint8_t Effic_Test_Value_Kind1 = 0;
  // "GetInvolvedPrices_TBeg", "_TEnd": the bar taken at the start and at the
  // end of an event's interval, -1 nearest left, 0 nearest, 1 nearest right;
  // "_TBeg_Index", "_TEnd_Index": its price, 0 Close, 1 Open, 2 High, 3 Low.
  std::int32_t GetInvolvedPrices_TBeg = -1;
  std::int32_t GetInvolvedPrices_TEnd = 1;
  std::int32_t GetInvolvedPrices_TBeg_Index = 0;
  std::int32_t GetInvolvedPrices_TEnd_Index = 1;
  // "UseForVerify": per cent of the span from the learning border to the
  // last bar that forms the verification interval.
  std::int32_t VerificationShare = 50;
  // "PD_Users_Level": 0 beginners, 1 intermediate, 2 advanced.
  std::int32_t PD_Users_Level = 1;
  // "PD_Use_Astronomy": 0 astronomy not used, 1 used.
  std::int32_t PD_Use_Astronomy = 0;
  // Back tests: "BT_BackUp_After_N_Steps" (only read, set by hand), the
  // report pictures' width, height and JPEG quality, and whether indicators
  // are recalculated.
  std::int32_t BT_BackUp_After_N_Steps = 0;
  std::int32_t BT_Image_W = 400;
  std::int32_t BT_Image_H = 300;
  std::int32_t BT_Image_Q = 85;
  bool BT_Strictly_Style = true;
  // "PD_AlphaBlendValue_Use", "PD_AlphaBlendValue": windows that can are
  // drawn translucent, with this opacity 0..255.
  bool PD_AlphaBlendValue_Use = false;
  std::uint8_t PD_AlphaBlendValue = 150;
  // "Spectrum_FastSolutionModel": the fast spectrum solution makes 0 a
  // linear, 1 a neural net model.
  std::uint8_t Spectrum_FastSolutionModel = 0;
  // "PD_Vertical_Scale_Step": per-cent step of the vertical margin buttons.
  std::int32_t PD_Vertical_Scale_Step = 5;
  // "PD_LBC_Draw_Style": 0 the learning border drawn, 1 not drawn, 2 on the
  // time scale.
  std::int32_t IntervalCaptionPlacement = 0;
  // "PD_Set_LBC_On_Last_Bar_When_Download": the learning border goes to the
  // last bar after a download.
  bool LbcAtLastBarAfterDownload = true;
  // Section "COLOR": red, green and blue of the training and the testing
  // interval shading of model windows; the density of the verification
  // shading; the main chart's training, testing and background colours.
  std::uint8_t LearningColorRed = 247;
  std::uint8_t LearningColorGreen = 255;
  std::uint8_t LearningColor_Blue = 255;
  std::uint8_t TestColor_Red = 255;
  std::uint8_t TestColorGreen = 243;
  std::uint8_t TestColorBlue = 255;
  std::int32_t VerificationDensity = 70;
  std::uint32_t BeforeLbcColor = 16777215;
  std::uint32_t AfterLbcColor = 16777215;
  std::uint32_t ChartBackColor = 13434879;
};

// The one set of program-wide flags.
ProgramFlags& Program();

// The folder the price-file windows open in: the remembered one while it
// is still a folder, else "TIME_SET" in the program folder (as for none).
std::string StockFolderToOpen();

}  // namespace pendrel
