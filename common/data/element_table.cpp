/*
 * Keeps a list of elements in parallel containers where one index ties symbol, name, weight and
 * atomic number together, and computes molar masses and amounts in mol from it. Definition lines
 * are checked in ParseElementLine, which hands the pieces to DefineElement for adding or renaming;
 * each outcome text stays in message_ until the next such call. The conversions run the other way:
 * AmountToMol asks MolarMass, which looks up every table symbol in the formula through CountText.
 * Changes to the entries draw a fresh number from Revise, so users of the symbols can notice them.
 */
#include "common/data/element_table.h"

#include <atomic>
#include <cmath>
#include <optional>

#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

struct BuiltInElement {
  const char* symbol;
  const char* name;
  double weight;  // [g/mol]
};

// The position is the element index, and from H (1) to Db (105) also the atomic number
// FillElementTable assigns, so entries must not be reordered. The list must fill the whole array:
// a left-over slot would hold null pointers, from which no string can be built.
constexpr BuiltInElement kBuiltInElements[kBuiltInElementCount] = {
    {"E", "Electron", 0.0005486},
    {"H", "Hydrogenium", 1.00794},
    {"He", "Helium", 4.002602},
    {"Li", "Lithium", 6.941},
    {"Be", "Beryllium", 9.012182},
    {"B", "Boron", 10.811},
    {"C", "Carbonium", 12.011},
    {"N", "Nitrogenium", 14.00674},
    {"O", "Oxygenium", 15.9994},
    {"F", "Fluorine", 18.9984032},
    {"Ne", "Neon", 20.1797},
    {"Na", "Sodium", 22.989768},
    {"Mg", "Magnesium", 24.305},
    {"Al", "Aluminium", 26.981539},
    {"Si", "Silicon", 28.0855},
    {"P", "Phosphorus", 30.973762},
    {"S", "Sulfur", 32.066},
    {"Cl", "Chlorine", 35.4527},
    {"Ar", "Argon", 39.948},
    {"K", "Potassium", 39.0983},
    {"Ca", "Calcium", 40.078},
    {"Sc", "Scandium", 44.95591},
    {"Ti", "Titanium", 47.88},
    {"V", "Vanadium", 50.9415},
    {"Cr", "Chromium", 51.9961},
    {"Mn", "Manganese", 54.93805},
    {"Fe", "Ferrum Iron", 55.847},
    {"Co", "Cobalt", 58.9332},
    {"Ni", "Nickel", 58.69},
    {"Cu", "Cuprum", 63.546},
    {"Zn", "Zinc", 65.39},
    {"Ga", "Gallium", 69.723},
    {"Ge", "Germanium", 72.61},
    {"As", "Arsenic", 74.92159},
    {"Se", "Selenium", 78.96},
    {"Br", "Bromine", 79.904},
    {"Kr", "Krypton", 83.8},
    {"Rb", "Rubidium", 85.4678},
    {"Sr", "Strontium", 87.62},
    {"Y", "Yttrium", 88.90585},
    {"Zr", "Zirconium", 91.224},
    {"Nb", "Niobium", 92.90638},
    {"Mo", "Molybdenum", 95.94},
    {"Tc", "Technetium", 98.9063},
    {"Ru", "Ruthenium", 101.07},
    {"Rh", "Rhodium", 102.9055},
    {"Pd", "Palladium", 106.42},
    {"Ag", "Argentum, Silver", 107.8682},
    {"Cd", "Cadmium", 112.411},
    {"In", "Indium", 114.82},
    {"Sn", "Stannum, Tin", 118.71},
    {"Sb", "Stibium, Antimony", 121.75},
    {"Te", "Tellurium", 127.6},
    {"I", "Iodine", 126.90447},
    {"Xe", "Xenon", 131.29},
    {"Cs", "Caesium", 132.90543},
    {"Ba", "Barium", 137.327},
    {"La", "Lanthanum", 138.9055},
    {"Ce", "Cerium", 140.115},
    {"Pr", "Praseodymium", 140.90765},
    {"Nd", "Neodymium", 144.24},
    {"Pm", "Promethium", 146.9151},
    {"Sm", "Samarium", 150.36},
    {"Eu", "Europium", 151.965},
    {"Gd", "Gadolinium", 157.25},
    {"Tb", "Terbium", 158.92534},
    {"Dy", "Dysprosium", 162.5},
    {"Ho", "Holmium", 164.93032},
    {"Er", "Erbium", 167.26},
    {"Tm", "Thulium", 168.93421},
    {"Yb", "Ytterbium", 173.04},
    {"Lu", "Lutetium", 174.967},
    {"Hf", "Hafnium", 178.49},
    {"Ta", "Tantalum", 180.9479},
    {"W", "Tungsten", 183.85},
    {"Re", "Rhenium", 186.207},
    {"Os", "Osmium", 190.2},
    {"Ir", "Iridium", 192.22},
    {"Pt", "Platinum", 195.08},
    {"Au", "Aurum, Gold", 196.96654},
    {"Hg", "Hydrargyrum, Mercury", 200.59},
    {"Tl", "Thallium", 204.3833},
    {"Pb", "Plumbum, Lead", 207.2},
    {"Bi", "Bismuth", 208.98037},
    {"Po", "Polonium", 208.9824},
    {"At", "Astatine", 209.9871},
    {"Rn", "Radon", 222.0176},
    {"Fr", "Francium", 223.0197},
    {"Ra", "Radium", 226.0254},
    {"Ac", "Actinium", 227.0278},
    {"Th", "Thorium", 232.0381},
    {"Pa", "Protactinium", 231.0359},
    {"U", "Uranium", 238.0289},
    {"Np", "Neptunium", 237.0482},
    {"Pu", "Plutonium", 244.0642},
    {"Am", "Americium", 243.0614},
    {"Cm", "Curium", 247.0703},
    {"Bk", "Berkelium", 247.0703},
    {"Cf", "Californium", 251.0796},
    {"Es", "Einsteinium", 252.0829},
    {"Fm", "Fermium", 257.0951},
    {"Md", "Mendelevium", 258.0986},
    {"No", "Nobelium", 259.1009},
    {"Lr", "Lawrencium", 260.1053},
    {"Rf", "Rutherfordium", 261.1087},
    {"Db", "Dubnium", 262.1138},
};
constexpr double kCubicMetrePerCubicFoot = 0.028317;

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c) {
  return IsUpper(c) || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// The comma is included so that 'C1,5' stops the search at this C and then fails as a number,
// instead of the search running on to a later C.
bool IsCountStart(char c) {
  return IsDigit(c) || c == '+' || c == ',' || c == '-' || c == '.';
}

// The value of key letter ("n", "m", "x") among the ";"-separated parts that follow an
// element's name: "n:" wins over "n=", the first part of each wins. Keys are matched
// only at the start of a part, so a symbol or name holding "n=" is never read as one.
std::optional<std::string_view> ElementKey(const std::vector<std::string_view>& parts,
                                           char letter) {
  for (char separator : {':', '='}) {
    // The two characters have no terminating zero, hence the explicit length 2 below.
    const char key[] = {letter, separator};
    for (std::string_view part : parts)
      if (part.starts_with(std::string_view(key, 2))) return TrimView(part.substr(2));
  }
  // None differs from an empty value: "x:" with nothing after it gives an empty view, which
  // ParseElementLine refuses, while a line without "x" simply adds an element.
  return std::nullopt;
}

// The text of Symbol's count in MolDef; none when the symbol is absent.
std::optional<std::string_view> CountText(std::string_view symbol, std::string_view mol_def) {
  // An empty symbol would match at position 0 without ever advancing, and the loop below might not
  // end.
  if (symbol.empty()) return std::nullopt;
  std::string_view rest = TrimView(mol_def);
  // Skip occurrences that are only the start of a longer symbol ("C" in 'Cl2').
  for (;;) {
    // For "C" in 'Cl2C1' the first match leaves 'l2C1', which starts with no count; the second
    // leaves '1' and ends the search. Nothing checks the character before a match: the single
    // leading capital demanded by ParseElementLine keeps a symbol from matching in the middle of
    // another.
    const size_t at = rest.find(symbol);
    if (at == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(at + symbol.size());
    // A symbol at the very end has no count and is not taken as one: 'H2O' yields nothing for O,
    // so water has to be written H2O1.
    if (rest.empty()) return std::nullopt;
    if (IsCountStart(rest.front())) break;
  }
  // The count runs to the next letter, so it cannot have an exponent; "E" there is the electron.
  // Only the first counted occurrence is read, so a definition must name each element once:
  // 'C1H3C1' gives 1 for C.
  size_t end = 0;
  while (end < rest.size() && !IsLetter(rest[end])) ++end;
  return TrimView(rest.substr(0, end));
}

}  // namespace

void ElementTable::Revise() {
  // One counter serves all tables, because separate counters could give the same number to tables
  // with different entries. Being atomic, it also hands out distinct numbers to tables changed in
  // different threads.
  static std::atomic<unsigned long long> last{0};
  revision_ = ++last;
}

ElementTable::ElementTable() : amount_gas_constant_(kDefaultGasConstant) {
  FillElementTable();
}

void ElementTable::CreateElementTable() {
  FillElementTable();
}

// Leaves the gas constant alone, so a value from SetAmountGasConstant survives a refill.
void ElementTable::FillElementTable() {
  Revise();
  symbols_.clear();
  names_.clear();
  weights_.fill(0);
  for (const BuiltInElement& e : kBuiltInElements) {
    // The weight goes in before the symbol is appended, while symbols_.size() is still the index
    // of this entry.
    weights_[symbols_.size()] = e.weight;
    symbols_.emplace_back(e.symbol);
    names_.emplace_back(e.name);
  }
  // The electron shares atomic number 1 with hydrogen, so code that must tell them apart needs the
  // index or symbol. Slots past the built-in entries are preset too, until DefineElement
  // overwrites them.
  atomic_numbers_[0] = 1;
  for (int k = 1; k < kMaxElementCount; ++k) atomic_numbers_[k] = k;
}

// Afterwards every symbol lookup gives -1 and every molar mass 0, until FillElementTable is
// called. Atomic numbers and the gas constant stay as they are.
void ElementTable::FreeElementTable() {
  Revise();
  symbols_.clear();
  names_.clear();
  weights_.fill(0);
}

// Draws no new revision, since that number covers the entries only. The value is a divisor in
// AmountToMol and must not be zero.
void ElementTable::SetAmountGasConstant(double r) {
  amount_gas_constant_ = r;
}

int ElementTable::ElementIndex(std::string_view symbol) const {
  for (size_t i = 0; i < symbols_.size(); ++i)
    if (symbols_[i] == symbol) return static_cast<int>(i);
  return -1;
}

// Renames only when a symbol to replace is given and atomic_number is an index in use; otherwise
// the call adds an element. With 106 entries, number 120 therefore adds even if replace_symbol is
// set.
int ElementTable::DefineElement(std::string_view symbol, std::string_view name, int atomic_number,
                                double weight, std::string_view replace_symbol) {
  message_.clear();
  if (symbol.empty()) return -1;
  // The copies are taken before anything changes, because the arguments may be views into symbols_
  // or names_, whose strings are overwritten or moved below.
  const std::string symbol_text(symbol), name_text(name), replace_text(replace_symbol);
  const int existing = ElementIndex(symbol);
  const int count = static_cast<int>(symbols_.size());

  if (!replace_symbol.empty() && atomic_number >= 0 && atomic_number < count) {
    const int replaced = ElementIndex(replace_symbol);
    // Example: a line renaming Rf (104) to Xy finds no Rf on a second reading, but Xy already sits
    // at 104, so that index is returned instead of an error.
    if (replaced < 0) {
      // Applied when the same reference file was read before.
      if (existing == atomic_number) {
        message_ = symbol_text + " already exists";
        return existing;
      }
      message_ = replace_text + " does not exists- " + symbol_text + "(" + name_text +
                 ") is not replaced!";
      return -1;
    }
    // Renaming one entry must never overwrite another, least of all the electron.
    if (replaced != atomic_number) {
      message_ = replace_text + " is element " + std::to_string(replaced) + ", not " +
                 std::to_string(atomic_number) + "- " + symbol_text + "(" + name_text +
                 ") is not replaced!";
      return -1;
    }
    // A second entry with the same symbol would be counted twice in every molar mass.
    if (existing >= 0 && existing != replaced) {
      message_ = symbol_text + " already exists- " + replace_text + " is not replaced!";
      return -1;
    }
    // Drawn only after all refusals, so a refused definition leaves the revision unchanged. The
    // stored atomic number of the entry is kept.
    Revise();
    symbols_[replaced] = symbol_text;
    names_[replaced] = name_text;
    weights_[replaced] = weight;
    message_ = replace_text + " is changed to -> " + symbol_text + " (" + name_text + ") !";
    return replaced;
  }

  // Before the size check, so that reading a full table's definitions again is no error.
  if (existing >= 0) {
    message_ = symbol_text + " already exists";
    return existing;
  }
  // weights_ and atomic_numbers_ have a fixed size, so an entry at index 256 would be written past
  // their end.
  if (count >= kMaxElementCount) {
    message_ = "No more element can be defined";
    return -1;
  }
  Revise();
  symbols_.push_back(symbol_text);
  names_.push_back(name_text);
  weights_[count] = weight;
  // For an added element this is only stored and does not choose the place: the first one after
  // the built-in entries gets index 106, whatever its atomic number.
  atomic_numbers_[count] = atomic_number;
  message_ = "New element " + symbol_text + ": " + name_text + " is given in " + ElementSourceName;
  return count;
}

int ElementTable::ParseElementLine(std::string_view line) {
  message_.clear();
  const std::string_view text = TrimView(line);
  // A result of 0 can also be the index of the electron, as for 'E = Electron;'. The empty
  // message_ is what marks a comment line.
  if (text.starts_with('#')) return 0;

  const size_t equals = text.find('=');
  // A line without "=" gets an empty symbol and is refused like one that starts with "=". That
  // includes blank lines.
  const std::string symbol =
      equals == std::string_view::npos ? std::string() : Trim(text.substr(0, equals));
  if (symbol.empty()) {
    message_ = std::string(line) + ": Element symbol must be given, like Xy, Zw (in Kelmor.sys) ";
    return -10;
  }
  if (!IsUpper(symbol.front())) {
    message_ = symbol + ": Element symbol must begin A .. Z: capital letter (given in Kelmor.sys) ";
    return -11;
  }
  // A second capital would make formulas ambiguous: a symbol 'CO' would also match where carbon
  // and oxygen are meant.
  for (size_t i = 1; i < symbol.size(); ++i) {
    if (IsUpper(symbol[i])) {
      message_ = symbol +
                 ": Element symbol must not contain more than one capital letter (given in "
                 "Kelmor.sys)";
      return -12;
    }
  }
  // A final digit would run into the count: in 'X12' the symbol 'X1' would read 2, while 'X' would
  // read 12.
  if (IsDigit(symbol.back())) {
    message_ = symbol +
               ": Element symbol must not end with a number!, please use a..z lower case "
               "letter or paranthesis (given in Kelmor.sys)";
    return -13;
  }
  // A final sign or point would be taken from the count: the symbol 'Xy-' in 'Xy-1' would read 1
  // instead of -1.
  if (std::string_view("+,-.").find(symbol.back()) != std::string_view::npos) {
    message_ = symbol +
               ": Element symbol must not contain symbols of plus, minus, comma, dot: + - , . "
               "(given in Kelmor.sys)";
    return -14;
  }

  // The ";" after the name is required, even when no keys follow. A name that passes the check
  // below therefore proves that name_end is a real position, on which the split into parts relies.
  const size_t name_end = text.find(';', equals + 1);
  const std::string name = name_end == std::string_view::npos
                               ? std::string()
                               : Trim(text.substr(equals + 1, name_end - equals - 1));
  if (name.empty()) {
    message_ = symbol + ": An element name should be given (given in Kelmor.sys) ";
    return -15;
  }

  // The keys follow the name, each part ended by ";".
  std::vector<std::string_view> parts;
  std::string_view rest = text.substr(name_end + 1);
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    // Trimming lets ElementKey match at the start of a part despite the blank after ";". A last
    // part without ";" is still read, since substr then takes all that is left.
    parts.push_back(TrimView(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto number_text = ElementKey(parts, 'n');
  const auto weight_text = ElementKey(parts, 'm');
  const auto replace_text = ElementKey(parts, 'x');

  int atomic_number = 0;
  if (number_text && !TryTextToInt(*number_text, atomic_number)) {
    message_ =
        symbol + ": Atom number of the new element(given in Kelmor.sys)  is possibly not correct!";
    return -16;
  }
  // Stays 0 for a new element without "m:", which then adds nothing to a molar mass.
  double weight = 0;
  // A negative weight would take mass away from every formula holding the element.
  if (weight_text && (!ReadCount(*weight_text, weight) || weight < 0)) {
    message_ =
        symbol + ": Atom weight of the new element (given in Kelmor.sys) is possibly not correct!";
    return -15;
  }
  if (!replace_text) return DefineElement(symbol, name, atomic_number, weight, {});

  if (replace_text->empty()) {
    message_ = "x: is empty- " + symbol + "(" + name + ") is not replaced!";
    return -1;
  }
  const int replaced = ElementIndex(*replace_text);
  // Without "n:" the entry to rename is the one named by "x:" (or, when that was
  // renamed at an earlier load, the one holding the new symbol), never entry 0 by default.
  if (!number_text) {
    // For 'Xy = Name; x:Rf;' the first reading finds Rf at 104 and renames it. The next finds only
    // Xy at 104, which DefineElement reports as existing. With neither present, 0 is passed and
    // DefineElement refuses, as the symbol to replace is not found.
    const int existing = ElementIndex(symbol);
    atomic_number = replaced >= 0 ? replaced : (existing >= 0 ? existing : 0);
  }
  // A renamed element keeps its molar mass unless "m:" gives another.
  if (!weight_text && replaced >= 0 && replaced == atomic_number) weight = weights_[replaced];
  return DefineElement(symbol, name, atomic_number, weight, *replace_text);
}

// A refused line does not stop the rest. Lines apply in order, so a later one can rename an
// element that an earlier one added.
int ElementTable::ParseElementLines(const std::vector<std::string>& lines) {
  int refused = 0;
  for (const std::string& line : lines) {
    const int result = ParseElementLine(line);
    if (result < 0) {
      AplMsg().AddMessage(mlError, 214, message_);
      ++refused;
    } else if (!message_.empty()) {
      // DefineElement leaves a text with every success, so just the comment lines go unreported.
      AplMsg().AddMessage(mlInformation, 211, message_);
    }
  }
  return refused;
}

std::string ElementTable::ElementSymbol(int index) const {
  if (index < 0 || index > LastElementIndex()) return {};
  return symbols_[index];
}

double ElementTable::ElementWeight(int index) const {
  if (index < 0 || index > LastElementIndex()) return 0;
  return weights_[index];
}

// Walks the table rather than the formula, so unknown symbols are passed over without notice. H2O1
// gives 2 * 1.00794 + 15.9994 = 18.01528, and the electron in Na1E-1 subtracts 0.0005486.
double ElementTable::MolarMass(std::string_view mol_def) const {
  double mass = 0;
  for (size_t i = 0; i < symbols_.size(); ++i) {
    const std::optional<std::string_view> text = CountText(symbols_[i], mol_def);
    double count = 0;
    // Parsing without the limit first separates the cases: an unreadable or zero count is skipped,
    // so a failure of ReadCount below can only mean a number out of range.
    if (!text || !TryParseDecimal(*text, count) || count == 0) continue;
    // A count too large to carry leaves no molar mass rather than an infinite or
    // partial one.
    if (!ReadCount(*text, count)) return 0;
    mass += count * weights_[i];
  }
  return mass;
}

// Splits the text into number and unit, then converts. n receives the plain number before the unit
// is looked at, so after a false result it may hold an unconverted value and must not be used.
bool ElementTable::AmountToMol(std::string_view amount, std::string_view mol_def, double& n,
                               double t, double p) const {
  // Number part: every character up to code 64, and "E"/"e" that opens an exponent.
  std::string number;
  size_t i = 0;
  for (; i < amount.size(); ++i) {
    // Unsigned, because bytes above 127, as in "³", would be negative where char is signed and
    // would pass as part of the number.
    const auto c = static_cast<unsigned char>(amount[i]);
    if (c > 64) {
      if (c != 'E' && c != 'e') break;
      if (i + 1 >= amount.size()) break;
      const auto next = static_cast<unsigned char>(amount[i + 1]);
      // In '1E3g' the "E" is followed by a digit and stays in the number, giving 1000 g. Before
      // another letter it begins the unit.
      if (next != ' ' && (next < '+' || next > '9')) break;
    }
    // Dropping blanks lets '12 500 g' read as 12500.
    if (c != ' ') number += static_cast<char>(c);
  }
  // A text without a number counts as zero, so an empty amount succeeds with 0 mol.
  if (number.empty()) number = "0";
  if (const size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  if (!TryParseDecimal(number, n)) return false;

  std::string unit;
  for (; i < amount.size(); ++i)
    if (amount[i] != ' ') unit += amount[i];
  const double a = n;
  const double r = amount_gas_constant_;
  const auto contains = [&unit](std::string_view s) { return unit.find(s) != std::string::npos; };
  // A mass without a positive molar mass cannot be converted.
  const auto per_molar_mass = [&](double grams) {
    const double mass = MolarMass(mol_def);
    // Written as a negation so that NaN is refused along with zero and negative masses; the tests
    // of t below work the same way.
    if (!(mass > 0)) return false;
    n = grams / mass;
    return true;
  };

  if (unit.empty() || unit == "mol" || unit == "[mol]") return true;
  // 1 kg of H2O1 gives 1000 / 18.01528, about 55.51 mol.
  if (unit == "kg" || unit == "[kg]") return per_molar_mass(a * 1000);
  if (unit == "g" || unit == "[g]") return per_molar_mass(a);
  // Must come before the "m3" test, which 'Nm3' would also satisfy. The volume is converted at
  // kNormalT, yet t still has to be positive.
  if (contains("Nm3") || contains("Nm³")) {
    if (!(t > 0)) return false;
    n = p * kPascalPerBar * a / (r * kNormalT);
    return true;
  }
  if (contains("m3") || contains("m³")) {
    if (!(t > 0)) return false;
    // Ideal gas law n = pV / (RT), with p brought from bar to pascal because the gas constant is
    // in J/(mol K).
    n = p * kPascalPerBar * a / (r * t);
    return true;
  }
  // Compared as a whole: a search for "l" would also accept 'ml' and read it as litres.
  if (unit == "l" || unit == "[l]") {
    if (!(t > 0)) return false;
    n = p * kPascalPerBar * a / (r * t) / 1000;
    return true;
  }
  if (unit == "lb" || unit == "[lb]") return per_molar_mass(a * kGramPerPound);
  // Any unit text holding "ft" that gets here is read as cubic feet: '10 ft3' becomes 0.28317 m3
  // before the gas law is applied.
  if (contains("ft")) {
    if (!(t > 0)) return false;
    n = a * kCubicMetrePerCubicFoot * p * kPascalPerBar / (r * t);
    return true;
  }
  return false;
}

ElementTable& Periodica() {
  // Built on the first call, and once only even if threads arrive together, so initialisers of
  // other static objects can use it too.
  static ElementTable table;
  return table;
}

// Works on the text alone, so the symbol need not be in the table. A count beyond kCountLimit also
// gives 0.
double ElementCount(std::string_view symbol, std::string_view mol_def) {
  const std::optional<std::string_view> text = CountText(symbol, mol_def);
  double count = 0;
  return text && ReadCount(*text, count) ? count : 0;
}

bool ReadCount(std::string_view text, double& count) {
  // Negative values pass, as ions need them; ParseElementLine rejects negative weights itself. NaN
  // fails the comparison, and every failure leaves count at 0.
  if (TryParseDecimal(text, count) && std::fabs(count) <= kCountLimit) return true;
  count = 0;
  return false;
}

bool SplitFormulaPhase(std::string_view text, std::string& formula, std::string& phase) {
  phase = "(u)";
  // Shorter texts would make size() - 3 wrap around and substr throw.
  if (text.size() > 2) {
    // The tag must be the very last characters: 'H2O(g) ' with a trailing blank keeps "(u)" and
    // the tag stays in the formula. '(g)' alone sets the phase but returns false.
    const std::string_view tag = text.substr(text.size() - 3);
    if (tag == "(g)" || tag == "(l)" || tag == "(s)") {
      phase = std::string(tag);
      text.remove_suffix(3);
    }
  }
  formula = Trim(text);
  return !formula.empty();
}

}  // namespace kelmor
