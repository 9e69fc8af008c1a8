/*
 * Moves sign dignity tables to and from a settings file through the shared key walk DignityKeys,
 * and builds two ready-made sets of them. The presets come from constant tables of object numbers,
 * one entry per sign with Aries at position 0, which Preset copies level by level.
 */
#include "astrology/settings/rulership_file.h"

#include <initializer_list>

namespace pendrel {
namespace {

using SignSets = std::array<std::initializer_list<int>, 12>;

void Fill(std::array<ObjectSet, 12>& level, const SignSets& sets) {
  for (std::size_t i = 0; i < 12; ++i) {
    level[i].Clear();
    for (int object : sets[i]) level[i].Add(object);
  }
}

const SignSets kClassicalRulers = {{{4}, {3}, {2}, {1}, {0}, {2}, {3}, {4}, {5}, {6}, {6}, {5}}};
const SignSets kModernRulers = {{{4}, {3}, {2}, {1}, {0}, {2}, {3}, {9}, {5}, {6}, {7}, {8}}};
// Empty braces leave a sign without an exalted object, here positions 2 and 8, Gemini and
// Sagittarius.
const SignSets kClassicalExaltation = {{{0}, {1}, {}, {5}, {4}, {2}, {6}, {7}, {}, {4}, {2}, {3}}};
const SignSets kModernExaltation = {
    {{0}, {1}, {}, {5, 8}, {9}, {2}, {6}, {7}, {}, {4}, {2, 8}, {3}}};
// Detriment and fall are shared by both presets, so a change here alters both.
const SignSets kDetriment = {{{3}, {4}, {5}, {6}, {6}, {5}, {4}, {3}, {2}, {1}, {1}, {2}}};
const SignSets kFall = {{{6}, {4}, {5}, {4}, {6}, {3}, {0}, {1}, {2}, {5}, {1}, {2}}};

// The main ruler comes separately because a set cannot mark one of its members; in both presets it
// is also in the sign's ruler set.
DignityTables Preset(const SignSets& rulers, const SignSets& exaltation,
                     const std::array<std::uint8_t, 12>& main) {
  DignityTables t;
  Fill(t.Levels[0], rulers);
  Fill(t.Levels[1], exaltation);
  Fill(t.Levels[2], kDetriment);
  Fill(t.Levels[3], kFall);
  t.SignMainRuler = main;
  return t;
}

}  // namespace

void ReadRulesFile(const TSpecIniFile& ini, DignityTables& tables) {
  TSettingsReader reader(ini);
  DignityKeys(reader, kRulershipSection, tables);
}

void WriteRulesFile(TSpecIniFile& ini, const DignityTables& tables) {
  TSettingsWriter writer(ini);
  // DignityKeys needs a mutable table because the reader fills it through the same template; the
  // copy lets the parameter stay const.
  DignityTables copy = tables;
  DignityKeys(writer, kRulershipSection, copy);
}

DignityTables ClassicalRules() {
  return Preset(kClassicalRulers, kClassicalExaltation, {4, 3, 2, 1, 0, 2, 3, 4, 5, 6, 6, 5});
}

DignityTables ModernRules() {
  return Preset(kModernRulers, kModernExaltation, {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8});
}

}  // namespace pendrel
