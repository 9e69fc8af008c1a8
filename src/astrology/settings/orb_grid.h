#pragma once
// What the "Orbs" dialog shows and takes back, as plain routines over cell
// texts: the per-object orb matrix of the aspects in use (tenths of a
// degree in a byte), the two kind-orb tables, the copy of the aspect
// settings that Cancel restores, adding and removing an aspect, and the
// glyph grid of the "Add Aspect" dialog. Cell texts are 1251 byte strings.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/text/packed_dms.h"

namespace pendrel {

using TOrbMatrix = decltype(OrbSettings::AspectOrbTable);
// Rows of cells, row 0 and column 0 the headers.
using TCellRows = std::vector<std::vector<std::string>>;

// An orb byte holds at most 25.5 degrees.
inline constexpr double kLargestCellOrb = 25.5;
// The count of aspects in use that "Add" stops below and "Delete" above.
inline constexpr int kAddAspectLimit = 82;

// A cell's text as an orb in degrees: control characters, blanks and the
// degree sign dropped, the first "," read as "."; 2.0 when it does not read.
double ParseOrbCell(std::string_view text);
// The same reading; false (and `degrees` unchanged) when it does not read.
bool ReadOrbCell(std::string_view text, double& degrees);
// "%4.1f" and the degree sign.
std::string OrbCellText(double degrees);
// Degrees to the stored tenths, rounded half to even and held to
// 0..25.5 degrees first, so a large orb never wraps round to a small one.
std::uint8_t OrbToTenths(double degrees);

// The matrix as the grid shows it: `count` + 1 rows of 41 cells; row 0 the
// object names, column 0 the aspect names of the aspect table.
TCellRows OrbMatrixToCells(const TOrbMatrix& matrix, int count);
// Rows 1..count, columns 1..40 of `cells` back into the matrix; missing
// cells read as 2.0.
void CellsToOrbMatrix(const TCellRows& cells, int count, TOrbMatrix& matrix);

// A kind-orb table as 12 rows of 3 cells: the header "H=1", "H>1", then the
// kinds 0..10 with their captions. With `mark_unused`, -1 shows "**".
TCellRows KindOrbsToCells(const TKindOrbs& orbs, bool mark_unused);
// Every cell through ParseOrbCell (so "**" becomes 2.0).
void CellsToKindOrbs(const TCellRows& cells, TKindOrbs& orbs);

// The aspect settings as the dialog found them: the count in use, the
// aspect table, the matrix, the aspect set, both kind-orb tables and the
// declination orb. Fonts, glyphs and abbreviations are not part of it.
struct TOrbSettingsCopy {
  int InUse = 0;
  TAspectTable Table;
  TOrbMatrix Matrix{};
  ObjectSet AspectsOn;
  TKindOrbs Natal{};
  TKindOrbs Synastry{};
  double DeclinationOrb = 0;
};
TOrbSettingsCopy TakeOrbSettingsCopy();
void RestoreOrbSettings(const TOrbSettingsCopy& copy);

// An aspect accepted by "Add Aspect" becomes the next one in use: its glyph
// text and abbreviation (the first 3 characters of the name) follow its
// entry and glyph style, and its row of `working` gets `orb` for every
// object. Nothing happens when the table is full.
void TakeAddedAspect(double orb, TOrbMatrix& working);
// The last aspect goes out of use while more than the built-in ones are;
// its definition stays. False when nothing was removed.
bool DropLastAspect();

// The "Add Aspect" glyph grid: 16 columns by 14 rows, codes 32..255.
inline constexpr int kGlyphGridColumns = 16;
inline constexpr int kGlyphGridRows = 14;
unsigned char GlyphGridCode(int column, int row);
// A glyph text grows by a code up to 12 characters.
inline constexpr std::size_t kGlyphTextMax = 12;
std::string AppendGlyphCode(const std::string& text, unsigned char code);

}  // namespace pendrel
