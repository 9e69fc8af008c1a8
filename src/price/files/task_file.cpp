/*
 * Moves a price history to and from its settings files and the container that holds them all. Each
 * writer fills a plain file and the matching reader takes the same keys back, so a key changed on
 * one side must change on the other. AddTaskSections runs the writers through one passing file
 * into the container, and ReadTaskFile unpacks that file section by section. Zone, trade time and
 * options come before the bars, because the import of the bars relies on them, and the indicators
 * follow, because they are computed from bars.
 */
#include "price/files/task_file.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/source/data_source.h"

namespace pendrel {

namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr char kProfile[] = "PD_INDEX_PROFILE";

// A folder of this process alone (mode 0700) for the sections passing
// between their writers and the container, removed with its files when the
// object goes. No other program can put a file or link in their place.
class TScratchFolder {
 public:
  // mkdtemp turns the X's of the pattern into a unique name, in place, and creates the folder. On
  // failure folder_ stays empty, which is the mark Usable tests.
  TScratchFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "pendrel-task-XXXXXX").string();
    // On an error the path comes back empty and the pattern would be a relative name, so a fixed
    // folder takes its place.
    if (error) pattern = "/tmp/pendrel-task-XXXXXX";
    if (mkdtemp(pattern.data())) folder_ = platform::FromNativePath(pattern) + "/";
  }
  // The error_code form reports a failed removal without throwing a filesystem error, which would
  // end the program from inside a destructor.
  ~TScratchFolder() {
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(platform::NativePath(folder_), error);
  }
  // Two objects with the same folder_ would both remove it, the first while the other still passes
  // files through it.
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  // To be asked before Fresh: with an empty folder_ the passing file would be a relative name in
  // the current directory.
  bool Usable() const { return !folder_.empty(); }
  // The passing file, deleted first so that a writer that writes nothing
  // leaves no file behind.
  std::string Fresh() const {
    // Every call gives the same name, so a path handed out earlier has to be used up before the
    // next call deletes its file.
    const std::string file = folder_ + "section.$$$";
    std::error_code error;
    std::filesystem::remove(platform::NativePath(file), error);
    return file;
  }

 private:
  std::string folder_;
};

// Settings files take lists of signed 32-bit integers. A colour with its top bit set turns
// negative here, 0xFF000000 into -16777216, and ReadColourList casts it back to the same bits.
template <typename T, std::size_t N>
std::array<std::int32_t, N> Widened(const std::array<T, N>& values) {
  std::array<std::int32_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::int32_t>(values[i]);
  return out;
}

// A list of bytes read as integers: each entry keeps its low 8 bits.
template <std::size_t N>
void ReadByteList(const TSpecIniFile& ini, const std::string& section, const std::string& key,
                  std::array<std::uint8_t, N>& values) {
  // The present values go in as the defaults, from a widened copy since the list is read as 32-bit
  // integers.
  const auto current = Widened(values);
  std::array<std::int32_t, N> read{};
  ini.ReadIntegerArray(section, key, current, read);
  // For example 300 is stored as 44 and -1 as 255.
  for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<std::uint8_t>(read[i] & 0xFF);
}

// As ReadByteList, but the full 32 bits are kept, so a negative entry gives back the colour that
// Widened wrote.
template <std::size_t N>
void ReadColourList(const TSpecIniFile& ini, const std::string& section, const std::string& key,
                    std::array<std::uint32_t, N>& values) {
  const auto current = Widened(values);
  std::array<std::int32_t, N> read{};
  ini.ReadIntegerArray(section, key, current, read);
  for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<std::uint32_t>(read[i]);
}

// Callers may pass an empty function; calling that would throw std::bad_function_call.
void Say(const TaskStatus& status, const char* caption) {
  if (status) status(caption);
}

// Case is ignored, so a name that differs from the one on disk only in its capitals counts as
// existing.
bool FileExists(const std::string& file_name) {
  return !platform::FindFileIgnoringCase(file_name).empty();
}

}  // namespace

void WriteOptions(const TTime_Set& history, const std::string& file_name) {
  TSpecIniFile ini(file_name);
  ini.WriteFloat(kOptions, "DefaultTime", history.DefaultTime);
  ini.WriteFloat(kOptions, "DLatitude", history.DLatitude);
  ini.WriteFloat(kOptions, "DLongitude", history.DLongitude);
  ini.WriteFloat(kOptions, "TimeTick", history.TimeTick);
  ini.WriteFloat(kOptions, "TDGr", history.StandardOffset);
  ini.WriteFloat(kOptions, "PD_Worksheet_LBC_Border", history.WorksheetLbcBorder);
  ini.WriteInteger(kOptions, "PD_Worksheet_ViewTime", history.WorksheetViewTime);
  ini.WriteString(kOptions, "LoadedFile", history.LoadedFile);
  ini.WriteString(kOptions, "LoadedFile1", history.LoadedFileName);
  ini.WriteString(kOptions, "DATAFEEDING", DataSourceToText(history.DataSource));
  ini.WriteString(kOptions, "TASK_FILE", history.TaskFile);
  ini.WriteBool(kOptions, "TSK_DoAutoUpdate", history.AutoUpdate);
  ini.WriteInteger(kOptions, "TSK_Horizon", history.Horizon);
  ini.WriteBool(kOptions, "TSK_Set_LBC_On_Last_Bar", history.LbcOnLastBar);
  ini.WriteString(kOptions, "TSK_Run_Solution", history.RunSolution);
  ini.WriteIntegerArray(kOptions, "N_I_Index_In_Panel", history.Slots.PanelIndex);
  // These three belong to the program, not to the history: they are saved with it, and reading the
  // file back sets them for the whole program.
  const TPriceProgramState& program = PriceProgram();
  ini.WriteBool(kOptions, "PD_eSignal_Use_specific_Time", program.ESignalUseSpecificTime);
  ini.WriteInteger(kOptions, "PD_eSignal_Use_specific_Time_TMin", program.ESignalTimeFrom);
  ini.WriteInteger(kOptions, "PD_eSignal_Use_specific_Time_TMax", program.ESignalTimeTill);
}

void ReadOptions(TTime_Set& history, const std::string& file_name) {
  const TSpecIniFile ini(file_name);
  history.DefaultTime = ini.ReadFloat(kOptions, "DefaultTime", 9.5);
  // Each coordinate is read twice. The first read falls back on chart record 2, the second on the
  // value just read, so without the key the history takes the place of chart record 2 and the two
  // agree either way.
  TBirthData& market = ProgramCharts()[2].BirthData;
  market.Latitude = ini.ReadFloat(kOptions, "DLatitude", market.Latitude);
  market.Longitude = ini.ReadFloat(kOptions, "DLongitude", market.Longitude);
  history.DLatitude = ini.ReadFloat(kOptions, "DLatitude", market.Latitude);
  history.DLongitude = ini.ReadFloat(kOptions, "DLongitude", market.Longitude);
  history.TimeTick = ini.ReadFloat(kOptions, "TimeTick", history.TimeTick);
  history.StandardOffset = ini.ReadFloat(kOptions, "TDGr", history.StandardOffset);
  history.WorksheetLbcBorder =
      ini.ReadFloat(kOptions, "PD_Worksheet_LBC_Border", history.WorksheetLbcBorder);
  // The cast keeps the low 8 bits, so a stored 256 would become 0.
  history.WorksheetViewTime = static_cast<std::uint8_t>(
      ini.ReadInteger(kOptions, "PD_Worksheet_ViewTime", history.WorksheetViewTime));
  history.LoadedFile = ini.ReadString(kOptions, "LoadedFile", history.LoadedFile);
  history.LoadedFileName = ini.ReadString(kOptions, "LoadedFile1", history.LoadedFileName);
  // The present source goes in as text for the default, so a missing key is parsed from the same
  // form as a stored one.
  DataSourceFromText(history.DataSource,
                     ini.ReadString(kOptions, "DATAFEEDING", DataSourceToText(history.DataSource)));
  history.TaskFile = ini.ReadString(kOptions, "TASK_FILE", history.TaskFile);
  history.AutoUpdate = ini.ReadBool(kOptions, "TSK_DoAutoUpdate", history.AutoUpdate);
  history.Horizon = ini.ReadInteger(kOptions, "TSK_Horizon", history.Horizon);
  history.LbcOnLastBar = ini.ReadBool(kOptions, "TSK_Set_LBC_On_Last_Bar", history.LbcOnLastBar);
  history.RunSolution = ini.ReadString(kOptions, "TSK_Run_Solution", "");
  // A copy supplies the defaults, so they are not the same array that the call is filling.
  const auto panels = history.Slots.PanelIndex;
  ini.ReadIntegerArray(kOptions, "N_I_Index_In_Panel", panels, history.Slots.PanelIndex);
  history.CompactPanelIndexes();
  TPriceProgramState& program = PriceProgram();
  program.ESignalUseSpecificTime = ini.ReadBool(kOptions, "PD_eSignal_Use_specific_Time", false);
  program.ESignalTimeFrom = ini.ReadInteger(kOptions, "PD_eSignal_Use_specific_Time_TMin", 570);
  program.ESignalTimeTill = ini.ReadInteger(kOptions, "PD_eSignal_Use_specific_Time_TMax", 960);
}

void WriteIndicatorProfile(const TTime_Set& history, const std::string& file_name) {
  TSpecIniFile ini(file_name);
  // An unloaded history gets no sections at all, neither settings nor lists.
  if (!history.Loaded) return;
  // The slot number is part of the section name, so a skipped unnamed slot does not renumber the
  // ones after it. Sections below 7 are written too, though ReadIndicatorProfile starts at 7.
  for (std::size_t k = 0; k < kSlotCount; ++k)
    if (!history.FieldNames[k].empty())
      WriteIndicatorSettings(ini, "INDEX" + std::to_string(k), history.Slots.IndicatorSettings[k]);
  ini.WriteIntegerArray(kProfile, "SCALE", Widened(history.Slots.ScaleGroup));
  ini.WriteIntegerArray(kProfile, "N_I_NormalColors", Widened(history.Slots.NormalColour));
  ini.WriteIntegerArray(kProfile, "N_I_SelectColors", Widened(history.Slots.SelectColour));
  ini.WriteIntegerArray(kProfile, "N_I_Width", Widened(history.Slots.LineWidth));
}

void ReadIndicatorProfile(TTime_Set& history, const std::string& file_name) {
  // Leaves before the reset, so a missing file keeps the indicators that are there.
  if (!FileExists(file_name)) return;
  {
    const TSpecIniFile ini(file_name);
    history.ResetIndicators();
    for (std::uint8_t k = 7; k < kSlotCount; ++k) {
      TIndicatorSettings& settings = history.Slots.IndicatorSettings[k];
      ReadIndicatorSettings(ini, "INDEX" + std::to_string(k), settings);
      // Into the next free slot, which after the reset is this one, with its
      // caption and shown, as it was on the chart: a slot without a caption
      // is an empty slot to every other part.
      if (settings.Kind() != -1) history.ComputeIndicator(settings, nullptr);
    }
    // The four lists come after the indicators are computed, so the scale groups, colours and
    // widths from the file replace whatever the slots hold by then.
    ReadByteList(ini, kProfile, "SCALE", history.Slots.ScaleGroup);
    ReadColourList(ini, kProfile, "N_I_NormalColors", history.Slots.NormalColour);
    ReadColourList(ini, kProfile, "N_I_SelectColors", history.Slots.SelectColour);
    ReadByteList(ini, kProfile, "N_I_Width", history.Slots.LineWidth);
  }
  // Last, once the new indicator values and the scale groups are both in place.
  ComputeFieldRanges(history);
}

void WritePrimitives(const TTime_Set& history, const std::string& file_name) {
  TSpecIniFile ini(file_name);
  TFigureServices* services = FigureServices();
  const auto& figures = history.Primitives();
  // Without the figures library no figure can write itself.
  ini.WriteInteger("Options", "PrimitivesCount",
                   services ? static_cast<std::int32_t>(figures.size()) : 0);
  if (!services) return;
  // The position in the list becomes the section number. ReadPrimitives adds in that order, so the
  // figures keep their sequence.
  for (std::size_t k = 0; k < figures.size(); ++k)
    services->WriteIni(*figures[k], ini, "Primitive" + std::to_string(k));
}

void ReadPrimitives(TTime_Set& history, const std::string& file_name, bool clear_first) {
  // Done before the library is looked for, so the old figures go even when no new ones can be
  // made. Without clear_first the figures read are added to those present.
  if (clear_first) history.ClearPrimitives();
  TSpecIniFile ini(file_name);
  TFigureServices* services = FigureServices();
  if (!services) return;
  const std::int32_t count = ini.ReadInteger("Options", "PrimitivesCount", 0);
  std::vector<std::string> keys;
  // A count of 5 with sections Primitive0 to Primitive2 gives three figures; a zero or negative
  // count gives none.
  for (std::int32_t k = 0; k < count; ++k) {
    const std::string section = "Primitive" + std::to_string(k);
    // A damaged count must not make figures out of nothing.
    ini.ReadSection(section, keys);
    if (keys.empty()) break;
    // A blank figure tied to this history is made first, ReadIni then fills it from its section,
    // and the history takes ownership.
    auto figure = services->Create(0, 0, history, 0);
    if (!figure) break;
    services->ReadIni(*figure, ini, section, 1);
    history.AddPrimitive(std::move(figure));
  }
}

// The two worksheet fields are set before the sections are made because WriteOptions takes them
// from the history. They stay set when the scratch folder fails and the result is false; the
// container is then unchanged.
bool AddTaskSections(TTime_Set& history, TMultiFile& container, std::uint8_t view_time,
                     double lbc_border, bool with_natal) {
  const TDataFeed_Info source = history.DataSource;
  history.WorksheetLbcBorder = lbc_border;
  history.WorksheetViewTime = view_time;
  TScratchFolder scratch;
  if (!scratch.Usable()) return false;
  auto add = [&](const char* section, const std::function<void(const std::string&)>& write) {
    const std::string temp = scratch.Fresh();
    write(temp);
    // Put back after every writer, so each section starts from the source held at the beginning.
    // WriteAsciiFile lets waiting events run, and their handlers could change the history
    // meanwhile.
    history.DataSource = source;
    container.ImportTextFile(temp, section);
  };
  add(kTaskSectionZone, [&](const std::string& temp) { history.ExchangeZone.SaveToFile(temp); });
  add(kTaskSectionTradeTime,
      [&](const std::string& temp) { WriteTradeTimeFile(history.TradeTime, temp); });
  add(kTaskSectionOptions, [&](const std::string& temp) { WriteOptions(history, temp); });
  // No time shift and no indicator values, but with the header line: ImportAsciiFile recognises by
  // it whether the bars carry a time of day.
  add(kTaskSectionData,
      [&](const std::string& temp) { history.WriteAsciiFile(temp, 0, false, true); });
  // Settings travel, not computed values; ReadIndicatorProfile computes those anew from the bars.
  add(kTaskSectionIndicators,
      [&](const std::string& temp) { WriteIndicatorProfile(history, temp); });
  add(kTaskSectionPrimitives, [&](const std::string& temp) { WritePrimitives(history, temp); });
  if (with_natal) {
    const TChartRec& chart = ProgramCharts()[0];
    // Filled with zeros at full size, so the bytes behind a short name are defined and the record
    // has a fixed length.
    std::string record(kNatalRecordBytes, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.data());
    PackBirthData(chart.BirthData,
                  std::span<std::uint8_t, kBirthDataBytes>(bytes, kBirthDataBytes));
    // The length has to fit one byte: a name of 300 bytes is stored as its first 255.
    const std::size_t length = std::min<std::size_t>(chart.ChartName.size(), 255);
    record[kBirthDataBytes] = static_cast<char>(length);
    record.replace(kBirthDataBytes + 1, length, chart.ChartName, 0, length);
    const std::string temp = scratch.Fresh();
    if (platform::WriteFileAtomic(temp, record))
      container.ImportBinaryFile(temp, kTaskSectionNatal);
  }
  history.DataSource = source;
  return true;
}

std::int32_t WriteTaskFile(TTime_Set& history, const std::string& file_name, std::uint8_t view_time,
                           double lbc_border, bool with_natal) {
  // Built in memory and written once at the end: the old file stays until
  // the new one is complete.
  TMultiFile container("");
  container.ClearSections();
  // Fails before file_name is touched, so the old file is still there.
  if (!AddTaskSections(history, container, view_time, lbc_border, with_natal)) return 1;
  return container.WriteSections(file_name) ? 0 : 1;
}

void ReadTaskFile(TTime_Set& history, const std::string& file_name, const TaskStatus& status,
                  const ImportProgress& progress, bool data_only) {
  Say(status, "Downloading Parameters");
  if (!FileExists(file_name)) return;
  TMultiFile container(file_name);
  TScratchFolder scratch;
  if (!scratch.Usable()) return;
  // The section's text in the passing file; "" when the section is missing.
  auto extract = [&](const char* section) {
    // Returns the path of the shared passing file, so each section must be read before the next
    // one is extracted.
    const std::string temp = scratch.Fresh();
    return container.ExtractTextSection(section, temp) ? temp : std::string();
  };

  Say(status, "Downloading Time Zones");
  if (const std::string temp = extract(kTaskSectionZone); !temp.empty())
    history.ExchangeZone.LoadFromFile(temp);
  Say(status, "Downloading Trade Time");
  if (const std::string temp = extract(kTaskSectionTradeTime); !temp.empty())
    ReadTradeTimeFile(history.TradeTime, temp);
  Say(status, "Downloading Settings");
  if (const std::string temp = extract(kTaskSectionOptions); !temp.empty())
    ReadOptions(history, temp);

  Say(status, "Downloading price history");
  // The source names come from the options, not from the passing file.
  const std::string loaded_file = history.LoadedFile;
  const std::string loaded_name = history.LoadedFileName;
  const std::string data = extract(kTaskSectionData);
  // Clearing the bars frees the figures too; reading the data alone keeps them.
  auto kept_figures =
      data_only ? history.TakePrimitives() : std::vector<std::unique_ptr<TPrimitiveAbstract>>{};
  // ImportLines brings back the earlier bars when a load fails. With the bars cleared here there
  // are none to bring back, so a missing or unreadable section leaves no bars of the old history
  // among the new settings.
  history.ClearBars();
  // The bars were written in the exchange's zone history, or at its
  // standard offset where the history has no period: read them so.
  {
    // A destructor restores the offset, so it also comes back when the import throws.
    struct TextOffset {
      TTime_Set& history;
      double kept;
      ~TextOffset() { history.TextLinesOffset = kept; }
    } offset{history, history.TextLinesOffset};
    // The standard offset was read from the options section just above, which is one reason that
    // section goes first.
    history.TextLinesOffset = history.StandardOffset;
    // Not an append, so the 1e10 limit and the -1 for the last lines have no effect here, and the
    // time layout 0 gives way to the one the header line calls for.
    if (!data.empty() &&
        history.ImportAsciiFile(data, nullptr, 1e10, progress, false, 5, 0, -1) == kImportDone)
      history.Loaded = true;
  }
  history.LoadedFile = loaded_file;
  history.LoadedFileName = loaded_name;
  // Handed back only now, since a successful import clears the history's figures.
  for (auto& figure : kept_figures) history.AddPrimitive(std::move(figure));
  // Needed here for data_only, where no later step computes the ranges; otherwise
  // ReadIndicatorProfile does it again with the indicators.
  ComputeFieldRanges(history);

  if (!data_only) {
    Say(status, "Downloading Indicators");
    if (const std::string temp = extract(kTaskSectionIndicators); !temp.empty())
      ReadIndicatorProfile(history, temp);
    Say(status, "Downloading Charting Tools");
    // Without the section the figures are still cleared, as on every load.
    const std::string figures = extract(kTaskSectionPrimitives);
    // Fresh names a file that does not exist, so the count reads as 0 and ReadPrimitives does
    // nothing beyond clearing.
    ReadPrimitives(history, figures.empty() ? scratch.Fresh() : figures, true);
    Say(status, "Downloading Natal Chart");
    const std::string temp = scratch.Fresh();
    std::string record;
    // The size test covers the length byte and the longest name, so the reads below stay inside
    // the record. A shorter record leaves chart record 0 as it was.
    if (container.ExtractBinarySection(kTaskSectionNatal, temp) &&
        platform::ReadFileBytes(temp, record) && record.size() >= kNatalRecordBytes) {
      TChartRec& chart = ProgramCharts()[0];
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
      UnpackBirthData(std::span<const std::uint8_t, kBirthDataBytes>(bytes, kBirthDataBytes),
                      chart.BirthData);
      // Through an unsigned byte: as a signed char a length of 200 would be -56 and turn into a
      // huge size.
      const std::size_t length = static_cast<std::uint8_t>(record[kBirthDataBytes]);
      chart.ChartName = record.substr(kBirthDataBytes + 1, length);
    }
  }
  // Worked out at the end, since the options may have changed the bar interval and the trade time
  // section the mode.
  history.SessionMismatch = history.DetectSessionKind(history.TimeTick) != history.TradeTime.Mode;
}

}  // namespace pendrel
