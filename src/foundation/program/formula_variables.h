#pragma once
// The formula variables: one program-wide table of 500 named values that the
// formula language reads (events/formula/formula_language.h), with the error
// code and error text of its last evaluation. It lives here, below the price
// histories and the event model, because both fill it: a price history
// stores its price keywords before a price expression is evaluated, a model
// binds its event values as L1 ... Ln.
//
// Nothing clears the table between evaluations: variables stored by one
// formula stay visible to later ones until a caller clears or overwrites
// them. One evaluation runs at a time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pendrel {

inline constexpr int kFormulaVariableCount = 500;
// Names are stored cut to this many characters.
inline constexpr std::size_t kFormulaNameMax = 20;
inline constexpr std::size_t kFormulaErrorTextMax = 50;

struct TFormulaVariable {
  std::string Name;  // as stored, case kept; empty: the entry is free
  double Value = 0;
  bool operator==(const TFormulaVariable&) const = default;
};

struct TFormulaState {
  // Entry k (1..500) at index k - 1.
  std::array<TFormulaVariable, kFormulaVariableCount> Variables{};
  // The formula language's error codes (FormulaErrorCodes there).
  std::uint8_t ErrorCode = 0;
  // The text that failed, cut to kFormulaErrorTextMax; not cleared between
  // evaluations.
  std::string ErrorText;
  bool operator==(const TFormulaState&) const = default;
};

// The one table the program keeps.
TFormulaState& ProgramFormula();
inline std::array<TFormulaVariable, kFormulaVariableCount>& FormulaVariables() {
  return ProgramFormula().Variables;
}
inline std::uint8_t& FormulaErrorCode() {
  return ProgramFormula().ErrorCode;
}
inline std::string& FormulaErrorText() {
  return ProgramFormula().ErrorText;
}

// Stores the name (cut to 20 characters) and the value in the first free
// entry without looking for the name; with skip_no_value a missing value
// (1e10 or more) is not stored. A full table drops it silently.
void SetFormulaVariable(std::string_view name, bool skip_no_value, double value);
// Gives the value to the first entry whose name equals the whole given name
// in the same letter case, else to the first free entry; with skip_no_value
// a missing value changes nothing. So a name longer than 20 characters lands
// in a new entry each time and is never found by its full name.
void AssignFormulaVariable(std::string_view name, bool skip_no_value, double value);
// The lowest entry (1..500) whose name equals the given one when both are
// upper-cased (Latin letters); 0 for an empty name or when there is none.
int FindFormulaVariable(std::string_view name);
// Empties the names of all entries; the values stay.
void ClearFormulaVariables();
// Binds event values for a model's formula: entry k gets the name "L" + k
// and values[k - 1], whatever it held. With empty_first every entry's name
// and value is emptied before (the series engine); without it entries above
// the values keep what they held (the model check). Values past entry 500
// are not bound.
void BindFormulaEventValues(std::span<const double> values, bool empty_first);

}  // namespace pendrel
