/*
 * Applies the field rules to one dataset and delivers what they find in one of two ways.
 * CheckDatasetGrid sets DatasetNumber to 0, and Report then writes to the message log;
 * CheckTableRow sets it to the row, and Report then appends to Findings. Both entry points load
 * the field names, call BeginDataset and hand CheckFields a function that fetches a field's text.
 * Rules pass values on through members: T1 and T2 with their read flags, Tc and Substance. Their
 * order therefore matters, and a rule must set Code before it calls Report.
 */
#include "admin/database/syntax_check.h"

#include <cmath>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kMaxSubstanceLength = 31;  // characters
// Codes of the findings without a number of their own.
constexpr int kCodeTcBelowT2 = 1400;
constexpr int kCodeCountNoNumber = 1740;
constexpr int kCodeSymbolNotInSubstance = 1750;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c) {
  return IsCapital(c) || (c >= 'a' && c <= 'z');
}
bool IsEdgeSign(char c) {
  return std::string_view("=+,-./").find(c) != std::string_view::npos;
}

// A number by the suite's reading, and a finite one: '1e999' would read as infinite.
bool ReadNumber(std::string_view text, double& x) {
  // On failure x is left at 0 and an infinite value never reaches it; CheckNumber relies on this
  // when it stores x as Tc.
  x = 0;
  if (!IsFloatText(text)) return false;
  const double value = TextToFloat(text);
  if (!std::isfinite(value)) return false;
  x = value;
  return true;
}

// Characters, not bytes: the file holds one byte per character.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the bit pattern 10xxxxxx and are skipped, so a two-byte 'é'
  // counts once.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The code points of UTF-8 text; a malformed sequence gives its lead byte.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length. The next two lines reduce it to 1
    // for a stray continuation byte and for a sequence cut off by the end of the text, so the loop
    // below never reads past the end.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if (lead >= 0x80 && (lead >> 6) == 0x2) length = 1;
    if (i + length > text.size()) length = 1;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For 0xC3 0xA9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 233, which
    // is 'é'.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (!visit(code)) return;
    i += length;
  }
}

std::string CharFindingText(int number) {
  switch (number) {
    case 191:
      return "given data contains \"file control chars\"";
    case 201:
      return "given data contains unpermitted chars";
    default:
      return "given data contains unusual chars";
  }
}

}  // namespace

// Gives Report usable names even when a rule is called directly, before any grid has supplied its
// own.
SyntaxCheck::SyntaxCheck() {
  const auto& headers = DatasetHeaders();
  for (size_t i = 0; i < field_names_.size(); ++i) field_names_[i] = headers[i];
}

// A forbidden character ends the scan, while an unusual one is noted and the scan goes on, so a
// later TAB (code 9) still turns 196 into 191. Codes 14 to 27 and those above 255 are unusual; 32
// to 255 pass.
SyntaxCheck::CharResult SyntaxCheck::CharCheck(std::string_view value) {
  CharResult result;
  ForEachCodePoint(value, [&](char32_t code) {
    if (code <= 13) {
      result = {-1, 191};
      return false;
    }
    if (code >= 28 && code <= 31) {
      result = {-1, 201};
      return false;
    }
    // Above 255 the Latin-1 file cannot hold the character: it would be saved as "?".
    if (code <= 27 || code > 0xFF) result = {1, 196};
    return true;
  });
  return result;
}

// Keeps the worst status: the sequence 1, -1, 1 ends at -1, and a 0 changes nothing.
void SyntaxCheck::NoteCharStatus(int status) {
  if (status < 0)
    CharStatus = -1;
  else if (status > 0 && CharStatus == 0)
    CharStatus = 1;
}

// Writes to the log without going through Report, so Reported stays unchanged; a caller learns of
// these findings from CharStatus.
void SyntaxCheck::CheckChars(std::string_view field_name, std::string_view value) {
  const CharResult result = CharCheck(value);
  NoteCharStatus(result.Status);
  const std::string name(field_name);
  switch (result.Number) {
    case 191:
      AplMsg().AddMessage(mlError, 191, "Data Field \"" + name + "\": " + CharFindingText(191));
      break;
    case 201:
    case 196:
      AplMsg().AddMessage(mlError, result.Number, name + ": " + CharFindingText(result.Number));
      break;
    default:
      break;
  }
}

int SyntaxCheck::CheckDatasetChars(const StringGrid& dataset_grid) {
  CharStatus = 0;
  for (int row = dfSubstance; row < kDatasetFieldCount; ++row)
    CheckChars(dataset_grid.Cell(0, row), dataset_grid.Cell(1, row));
  return CharStatus;
}

// Must run before the rules of each dataset. With the read flags cleared, an unreadable T1 or T2
// switches off the comparisons that need it instead of leaving the previous dataset's limits in
// force.
void SyntaxCheck::BeginDataset() {
  T1 = T2 = TRef = Tc = So = 0;
  t1_read_ = t2_read_ = false;
  FoundSymbols.clear();
}

bool SyntaxCheck::CheckDatasetGrid(const StringGrid& dataset_grid) {
  DatasetNumber = 0;
  Reported = false;
  // Rows of a dataset grid are the fields: column 0 holds the names and column 1 the values.
  table_ = nullptr;
  for (int row = 0; row < kDatasetFieldCount; ++row)
    field_names_[static_cast<size_t>(row)] = dataset_grid.Cell(0, row);
  BeginDataset();
  CheckFields([&](int field) { return dataset_grid.Cell(1, field); });
  return Reported;
}

void SyntaxCheck::CheckTableRow(const StringGrid& table, int row) {
  table_ = &table;
  DatasetNumber = row;
  for (int c = 0; c < kDatasetFieldCount; ++c)
    field_names_[static_cast<size_t>(c)] = table.Cell(c, 0);
  BeginDataset();
  // Character findings enter the list ahead of the rule findings of the same row. Code and
  // CharStatus are not touched by them.
  for (int field = dfSubstance; field < kDatasetFieldCount; ++field) {
    const std::string& value = table.Cell(field, row);
    const CharResult result = CharCheck(value);
    if (result.Status != 0) Report(result.Status < 0, CharFindingText(result.Number), field, value);
  }
  CheckFields([&](int field) { return table.Cell(field, row); });
  // The pointer refers to the caller's table and is valid only during this call.
  table_ = nullptr;
}

bool SyntaxCheck::CheckTable(const StringGrid& table, const std::function<bool(int row)>& pump) {
  Findings.clear();
  for (int row = 1; row < table.RowCount(); ++row) {
    CheckTableRow(table, row);
    // The row has already been checked when pump runs, so its findings stay in the list. A true
    // result after the last row still makes the function return false.
    if (pump && pump(row)) return false;
  }
  return true;
}

// T1 and T2 are read before the reference temperature is compared with them, and the loop over the
// number fields sets Tc before CheckTcAgainstT2 uses it. Substance must be set by the time
// CheckMolDef looks for the element symbols in it.
void SyntaxCheck::CheckFields(const std::function<std::string(int field)>& value) {
  Substance = value(dfSubstance);
  CheckSubstance(value(dfSubstance));
  CheckPhase(value(dfPhase));
  CheckT1(value(dfTMin));
  CheckT2(value(dfTMax));
  CheckTRef(value(dfTRef));
  CheckHRef(value(dfHRef));
  CheckSRef(value(dfSRef));
  CheckA(value(dfCpA));
  for (int field = dfCpB; field <= dfOmega; ++field) CheckNumber(field, value(field));
  CheckTcAgainstT2(value(dfPhase));
  Substance = value(dfSubstance);
  CheckMolDef(value(dfMolDef));
}

void SyntaxCheck::Report(bool is_error, std::string_view message, int field,
                         std::string_view data) {
  const std::string& name = field_names_[static_cast<size_t>(field)];
  if (DatasetNumber <= 0) {
    // Codes below 100 are logged as information whatever is_error says: 53 is information, 300 a
    // warning and 320 an error. In the list of a table check, is_error is stored unchanged.
    const int level = Code < 100 ? mlInformation : is_error ? mlError : mlWarning;
    AplMsg().AddInfo(level, Code, name + ": " + std::string(message) + " " + std::string(data));
    Reported = true;
    return;
  }
  SyntaxFinding finding;
  finding.Dataset = DatasetNumber;
  // The number and substance are copied now because the row index no longer identifies the dataset
  // once the table is sorted.
  if (table_) {
    finding.Number = table_->Cell(dfNumber, DatasetNumber);
    finding.Substance = table_->Cell(dfSubstance, DatasetNumber);
  } else {
    finding.Substance = Substance;
  }
  finding.Field = field;
  finding.FieldName = name;
  finding.Data = std::string(data);
  finding.Message = std::string(message);
  finding.IsError = is_error;
  Findings.push_back(std::move(finding));
}

void SyntaxCheck::CheckSubstance(std::string_view text) {
  if (text.empty()) {
    Code = 100;
    Report(true, "Field data fails ", dfSubstance, text);
    // Returning here also protects the front() and back() calls below, which are undefined on an
    // empty text.
    return;
  }
  const size_t length = CharacterCount(text);
  if (length > kMaxSubstanceLength) {
    Code = 10;
    Report(true, "Number of chars >31" + std::to_string(length), dfSubstance, text);
  }
  if (IsEdgeSign(text.front())) {
    Code = 100;
    Report(true, "First char must not be one of \"=+,-./\"", dfSubstance, text);
  }
  if (IsEdgeSign(text.back())) {
    Code = 100;
    Report(true, "Last char must not be one of \"=+,-./\"", dfSubstance, text);
  }
}

void SyntaxCheck::CheckPhase(std::string_view text) {
  static constexpr std::string_view kOpen = "([{", kClose = ")]}";
  // The length is tested first so that the three index accesses are valid. The position of the
  // opening bracket selects its partner: '[s]' gives 1 and needs ']', so '[s)' is irregular.
  const size_t bracket = text.size() == 3 ? kOpen.find(text[0]) : std::string_view::npos;
  const bool regular = bracket != std::string_view::npos &&
                       std::string_view("gls").find(text[1]) != std::string_view::npos &&
                       text[2] == kClose[bracket];
  if (!regular) {
    Code = 200;
    Report(true, "Irregular Phase Definition", dfPhase, text);
  }
}

void SyntaxCheck::CheckT1(std::string_view text) {
  if (text.empty()) {
    Code = 300;
    Report(false, "Field data fails", dfTMin, text);
  } else if (!(t1_read_ = ReadNumber(text, T1))) {
    Code = 310;
    Report(true, "Irregular value T1: ", dfTMin, text);
  } else if (T1 <= 0) {
    Code = 320;
    Report(true, "Irregular Temperature T1: ", dfTMin, text);
  }
}

void SyntaxCheck::CheckT2(std::string_view text) {
  if (text.empty()) {
    Code = 400;
    Report(false, "Field data fails", dfTMax, text);
  } else if (!(t2_read_ = ReadNumber(text, T2))) {
    Code = 410;
    Report(true, "Irregular value T2: ", dfTMax, text);
  } else if (T2 <= 0) {
    Code = 420;
    Report(true, "Irregular Temperature T2: ", dfTMax, text);
  }
}

// At most one finding results, from the first condition that applies. With T1 = 298 and T2 = 800,
// a reference of 273 gives 53 and one of 900 gives 54; values equal to a limit pass.
void SyntaxCheck::CheckTRef(std::string_view text) {
  if (text.empty()) {
    Code = 500;
    Report(false, "Field data fails ", dfTRef, text);
  } else if (!ReadNumber(text, TRef)) {
    Code = 510;
    Report(true, "Irregular value", dfTRef, text);
  } else if (TRef <= 0) {
    Code = 520;
    Report(true, "Irregular Temperature", dfTRef, text);
  } else if (t1_read_ && TRef < T1) {
    Code = 53;
    Report(false, "Reference temperature out of the interval, To< T1 : ", dfTRef, text);
  } else if (t2_read_ && TRef > T2) {
    Code = 54;
    Report(false, "Reference temperature out of the interval,T2 < To : ", dfTRef, text);
  }
}

// Any finite number passes, negative or zero included.
void SyntaxCheck::CheckHRef(std::string_view text) {
  double h = 0;
  if (text.empty()) {
    Code = 600;
    Report(false, "Field data fails", dfHRef, text);
  } else if (!ReadNumber(text, h)) {
    Code = 610;
    Report(true, "Irregular value ", dfHRef, text);
  }
}

void SyntaxCheck::CheckSRef(std::string_view text) {
  if (text.empty()) {
    Code = 700;
    Report(false, "Field data fails", dfSRef, text);
  } else if (!ReadNumber(text, So)) {
    Code = 710;
    Report(true, "Irregular value", dfSRef, text);
  } else if (So <= 0) {
    // A zero or negative entropy is a warning, unlike a zero or negative temperature, which is an
    // error.
    Code = 720;
    Report(false, "So<=0 : Entopy may be not correct", dfSRef, text);
  }
}

void SyntaxCheck::CheckA(std::string_view text) {
  double a = 0;
  if (text.empty()) {
    Code = 800;
    Report(false, "Field data fails ", dfCpA, text);
  } else if (!ReadNumber(text, a)) {
    Code = 810;
    Report(true, "Irregular value", dfCpA, text);
  }
}

// These fields may be empty; a finding needs text that is not a number.
void SyntaxCheck::CheckNumber(int field, std::string_view text) {
  const std::string trimmed = Trim(text);
  double x = 0;
  const bool number = ReadNumber(trimmed, x);
  // A Tc that is no number is stored as 0, which CheckTcAgainstT2 takes as not given.
  if (field == dfTc) Tc = x;
  if (!trimmed.empty() && !number) {
    Code = 900;
    Report(true, "Irregular value ", field, trimmed);
  }
}

void SyntaxCheck::CheckTcAgainstT2(std::string_view phase) {
  // The phase is compared literally, so '[g]' is not exempt as '(g)' is. For '(l)' with Tc = 500
  // and T2 = 800 the finding is reported.
  if (Tc > 0 && phase != "(g)" && t2_read_ && Tc < T2) {
    Code = kCodeTcBelowT2;
    Report(true, "Tc < T2; temperature data may be not correct:", dfTc,
           " Tc= " + FloatToText8(Tc) + " < " + FloatToText8(T2) + " =T2");
  }
}

// The checks of form come first and each returns at its first finding, because the cutting and
// symbol lookup below build on them. FoundSymbols is empty after such a return.
void SyntaxCheck::CheckMolDef(std::string_view text) {
  FoundSymbols.clear();
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) {
    Code = 1700;
    Report(true, "Data fails ", dfMolDef, text);
    return;
  }
  // Every definition must end in a count: 'Fe2O3' passes, 'FeO' does not.
  if (!IsDigit(trimmed.back()) && trimmed.back() != '.') {
    Code = 1710;
    Report(true, " is not correct (E282)", dfMolDef, text);
    return;
  }
  if (!IsCapital(trimmed.front())) {
    Code = 1720;
    Report(true, " is not correct (E287)", dfMolDef, text);
    return;
  }
  for (size_t i = 1; i < trimmed.size(); ++i) {
    const char before = trimmed[i - 1];
    // Each further element must follow a finished count. 'FeO3' fails at 'O' because 'e' stands
    // before it, and so does 'Fe2 O3' because of the blank.
    if (IsCapital(trimmed[i]) && !IsDigit(before) && before != '.' && before != '/') {
      Code = 1730;
      Report(true, " is not correct (E296)", dfMolDef, text);
      return;
    }
  }
  // Every count must read as the element arithmetic reads it: a count it cannot read
  // ('C1,5', 'H1/2', 'O1e999') counts 0 there, and the molar mass comes out wrong.
  for (size_t start = 0; start < trimmed.size();) {
    // The first character is known to be a capital, so each piece runs from one capital to the
    // next: 'Fe2O3' gives 'Fe2' and 'O3'. Within 'Fe2' the symbol has two letters and the count is
    // '2'.
    size_t end = start + 1;
    while (end < trimmed.size() && !IsCapital(trimmed[end])) ++end;
    const std::string_view piece = std::string_view(trimmed).substr(start, end - start);
    size_t letters = 0;
    while (letters < piece.size() && IsLetter(piece[letters])) ++letters;
    size_t count_end = letters;
    while (count_end < piece.size() && !IsLetter(piece[count_end])) ++count_end;
    double count = 0;
    if (!ReadCount(TrimView(piece.substr(letters, count_end - letters)), count)) {
      Code = kCodeCountNoNumber;
      Report(true, "count is not a number: " + std::string(piece.substr(0, count_end)), dfMolDef,
             text);
      return;
    }
    start = end;
  }

  std::string symbols = MolDefSymbols(trimmed);
  const std::vector<std::string>& elements = Periodica().ElementSymbols();
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].empty()) continue;
    // The blank in the search text keeps 'C' from matching the start of 'Ca '.
    const size_t at = symbols.find(elements[i] + " ");
    if (at == std::string::npos) continue;
    // Known symbols are removed, so whatever is left at the end is reported as undefined.
    symbols.erase(at, elements[i].size() + 1);
    // Entry 0 is accepted as known but not recorded, so it is not looked for in the substance
    // name.
    if (i > 0) FoundSymbols.push_back(elements[i]);
  }
  const std::string rest = Trim(symbols);
  if (!rest.empty()) {
    Code = 1701;
    Report(true, "undefined element: " + rest, dfMolDef, text);
  }
  std::string missing;
  for (const std::string& symbol : FoundSymbols)
    if (Substance.find(symbol) == std::string::npos) missing += symbol + ", ";
  if (!missing.empty()) {
    // Blanks out the last separator: 'Fe, O, ' loses its final comma. The text is not empty here,
    // so a comma exists.
    missing[missing.rfind(',')] = ' ';
    Code = kCodeSymbolNotInSubstance;
    Report(false, "Element symbol of \"" + missing + "\" does not exits in " + Substance, dfMolDef,
           text);
  }
}

}  // namespace kelmor
