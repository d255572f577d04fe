// The one element table of a program: symbol, name, molar mass and atomic number by
// element index, the user elements of definition lines, and the arithmetic on mol
// definitions. A mol definition is a composition written as symbols each followed by
// its count (water H2O1); ions carry the electron "E" with a signed count (Na1E-1).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

constexpr int kMaxElementCount = 256;      // element indices 0 to 255
constexpr int kBuiltInElementCount = 106;  // the electron, then H to Db

// Largest size of an element count, reaction coefficient or element weight taken
// (2^53): up to it a double keeps every whole number, and sums of counts times weights
// stay far from overflow.
constexpr double kCountLimit = 9007199254740992.0;

// Amount unit of the phase grids and the element balance; 4 to 7 are volumes, for
// gases only.
enum TAmountUnit : int {
  auMol = 0,
  auGram,
  auKilogram,
  auPound,
  auLitre,
  auCubicMetre,
  auCubicFoot,
  auNormalCubicMetre,
};

// Concentration of a phase grid's substances: mole fraction x, mass fraction w, w%.
enum TConcUnit : int { cuMoleFraction = 0, cuMassFraction = 1, cuMassPercent = 2 };

class ElementTable {
 public:
  // Holds the built-in table from the start.
  ElementTable();

  void CreateElementTable();
  // Back to the 106 built-in entries; user elements are dropped.
  void FillElementTable();
  void FreeElementTable();
  // Gas constant [J/(mol K)] of the volume units of AmountToMol.
  void SetAmountGasConstant(double r);

  // Adds an element, or with ReplaceSymbol renames the entry at index AtomicNumber.
  // Returns the element index or -1; the outcome text is left in PeriodicaMessage().
  // A symbol is never entered twice: adding an existing one gives its index and changes
  // nothing; renaming an entry to a symbol held by another is refused.
  int DefineElement(std::string_view symbol, std::string_view name, int atomic_number,
                    double weight, std::string_view replace_symbol);
  // One line 'Xy = Name; n:120; m:300.5; x:Ab;' (keys optional, ":" or "="). Returns
  // 0 for a comment line, else DefineElement's result, or -10 to -16 for a bad line.
  int ParseElementLine(std::string_view line);
  // Every line of an element section through ParseElementLine, each outcome reported:
  // information 211, or error 214 for a refused line. Returns the refused count.
  int ParseElementLines(const std::vector<std::string>& lines);

  // Empty outside the table.
  std::string ElementSymbol(int index) const;
  // Molar mass [g/mol]; 0 outside the table.
  double ElementWeight(int index) const;
  // Exact, case-sensitive; -1 when absent.
  int ElementIndex(std::string_view symbol) const;
  // [g/mol]; 0 when the mol definition names no known element or holds a count
  // beyond kCountLimit.
  double MolarMass(std::string_view mol_def) const;
  // An amount text such as '12.5 kg' in mol. Volumes are taken as ideal gas at T [K]
  // and P [bar]; normal volumes ("Nm3") at 273.15 K and P, so a caller wanting real-gas
  // normal conditions passes P = 1.01325 / Z. False for an unreadable number, an
  // unknown unit, a volume without T > 0 or a mass without a positive molar mass.
  bool AmountToMol(std::string_view amount, std::string_view mol_def, double& n, double t,
                   double p) const;

  const std::vector<std::string>& ElementSymbols() const { return symbols_; }
  const std::vector<std::string>& ElementNames() const { return names_; }
  const std::array<double, kMaxElementCount>& ElementWeights() const { return weights_; }
  const std::array<int, kMaxElementCount>& AtomicNumbers() const { return atomic_numbers_; }
  // Entry count minus 1; -1 after FreeElementTable.
  int LastElementIndex() const { return static_cast<int>(symbols_.size()) - 1; }
  double AmountGasConstant() const { return amount_gas_constant_; }
  // Changes with every change of the entries and is never given to other entries (a
  // copy carries it along): a user of the symbols knows them unchanged without
  // comparing them.
  unsigned long long Revision() const { return revision_; }
  const std::string& PeriodicaMessage() const { return message_; }

  // File name of the reference file whose element lines are read; quoted in the
  // message of a new element.
  std::string ElementSourceName;

 private:
  std::vector<std::string> symbols_;
  std::vector<std::string> names_;
  std::array<double, kMaxElementCount> weights_{};
  std::array<int, kMaxElementCount> atomic_numbers_{};
  double amount_gas_constant_;
  std::string message_;
  unsigned long long revision_ = 0;
  void Revise();
};

// The element table of the running program.
ElementTable& Periodica();

// Count of the element Symbol in MolDef, 0 when absent or unreadable. "C" is never
// found inside 'Cl2'; the count is read with "." only ('C1,5' gives 0).
double ElementCount(std::string_view symbol, std::string_view mol_def);

// Text as a count, coefficient or weight: a decimal no larger than kCountLimit either way.
bool ReadCount(std::string_view text, double& count);

// 'H2O(g)' gives 'H2O' and "(g)"; without a trailing tag the phase is "(u)". False when
// the formula is empty.
bool SplitFormulaPhase(std::string_view text, std::string& formula, std::string& phase);

}  // namespace kelmor
