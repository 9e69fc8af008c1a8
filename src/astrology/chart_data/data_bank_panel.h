#pragma once
// The record operations of the chart-data dialog's data bank panel, without
// its window: the chart files the panel lists, a file's charts as the panel
// loads them, the find field's row, a new chart from the dialog's fields,
// adding and deleting charts, an empty new file, and the names as HTML
// option lines ("Headers.txt").
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astrology/chart_data/chart_data_fields.h"

namespace pendrel {

// The chart files the panel's file list shows, as the list has always
// masked them (its first entry has no dot, so any name ending in "QRN").
inline constexpr char kDataBankFileMask[] = "*QRN;*.DDD;*.KVX;*.WDD";
// The new-file dialog's filter and default extension.
inline constexpr char kDataBankNewFileFilter[] =
    "Quorin|*.qrn|Qoradine Windows|*.wdd|Orbitane|*.kvx|Qoradine Dos|*.ddd";
inline constexpr char kDataBankNewFileExtension[] = ".WDD";
inline constexpr char kHeadersFileName[] = "Headers.txt";

// The names of the files of `folder` that the mask admits, letter case
// ignored, sorted, each once.
std::vector<std::string> DataBankFiles(const std::string& folder);

// Every chart of the file in file order (row i is chart i), each with its
// first flag byte 1; none for a file of another kind or one that cannot be
// read. A last record cut short is not listed; `damaged_end`, when given,
// tells whether there was one.
std::vector<TChartDbRecord> LoadDataBankFile(const std::string& path, bool* damaged_end = nullptr);
// The warning shown for a file whose last record is cut short.
std::string DamagedDataBankText(const std::string& path);

// The first row whose name begins with `text`, letter case ignored
// (Cyrillic letters as well); none for an empty text or no match.
std::optional<int> FindDataBankRow(std::span<const TChartDbRecord> records, std::string_view text);

// A new chart of the dialog's fields: the contact block, the name cut to
// 100, both flag bytes 0, the date, the 24-hour time, the signed zone and
// coordinates, the place cut to 78; the further bytes of the header 0.
TChartDbRecord DataBankRecordFromFields(const TChartDataFields& fields, bool twelve_hour);
// What Export Record shows of a chart: name, date, time (split in the
// 12-hour mode), zone with its row, coordinates, place and contact block.
TChartDataFields DataBankRecordFields(const TChartDbRecord& record, bool twelve_hour);

// Appends `record` to the chart file at `path` (the file's charts stay, a
// missing file gets the one chart). Text lines that do not parse stay as
// they are. False when the file's kind is not written or the write failed.
bool AppendDataBankRecord(const std::string& path, const TChartDbRecord& record);

// The rows Delete removes: the selected rows, the focused one first when it
// is among them, then the others in order. A focused row that is not
// selected is not removed.
std::vector<int> DataBankDeleteRows(int focused_row, std::span<const int> selected_rows);
// "Do you want delete " + count + " charts".
std::string DataBankDeleteQuestion(std::size_t count);

// Makes an empty file at `path` (an existing one is emptied); false when it
// could not be written, the old file then kept as it was.
bool CreateEmptyDataBank(const std::string& path);

// One line per chart: "<option>" + the name without the characters below
// code 33 at both ends, with "<", ">", "&" and '"' escaped, + "</option>".
std::string HeadersText(std::span<const TChartDbRecord> records);
// Rewrites "Headers.txt" in the program folder; false when the write failed.
bool WriteHeadersFile(std::span<const TChartDbRecord> records);

}  // namespace pendrel
