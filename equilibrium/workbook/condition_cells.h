// What the cells of a condition sheet mean. A condition sheet describes one calculation of
// a process workbook: A1 marks its kind, column A holds labels, columns B to D values, and
// rows 12 onward the quantities a recorder sheet receives. Every rule here takes the cell
// text as read (the wrapper trims it) and trims it again, so texts from grids serve too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

// Rows of the condition sheet.
constexpr int kMarkRow = 1;          // A1 kind; B1 read-only mark, end-of-run mark
constexpr int kTemperatureRow = 2;   // A2 label (°C or K), B2 input, C2 result
constexpr int kPressureRow = 3;      // A3 label (pressure or volume), B3 input, C3 result [bar]
constexpr int kPhasesRow = 4;        // B4 to I4 names of the phase sheets
constexpr int kConditionsRow = 5;    // B5 entropy option; inverse kind: column letters
constexpr int kCountRow = 6;         // A6 "+C", B6 counter, C6 limit
constexpr int kPrecisionRow = 7;     // B7 precision; inverse kind: C7 correlation
constexpr int kIterationRow = 8;     // B8 iteration limit, C8 approximation factor
constexpr int kPresentationRow = 9;  // B9 visual sheet
constexpr int kFollowingRow = 10;    // B10 workbook, C10 condition sheet, D10 switches
constexpr int kRecorderRow = 11;     // B11 recorder sheet, C11 last row of the lists
constexpr int kFirstRecordRow = 12;  // A labels, B recorded quantities

// Sheet columns count from 1 (A).
constexpr int kLabelColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kResultColumn = 3;
constexpr int kSwitchColumn = 4;
constexpr int kFirstPhaseColumn = 2;  // B4
constexpr int kLastPhaseColumn = 9;   // I4
constexpr int kPhaseSheetLimit = 8;

inline constexpr std::string_view kEndMark = "EOT";
inline constexpr std::string_view kEquilibriumMark = "eql";
inline constexpr std::string_view kInverseMark = "zvr";
inline constexpr std::string_view kReadOnlyMark = "ro";
inline constexpr std::string_view kSuccessMark = "success";
inline constexpr std::string_view kErrorMark = "error";
inline constexpr std::string_view kThisOne = "*";   // B10, C10: this workbook, this sheet
inline constexpr std::string_view kTimeMark = "t";  // B12 onward: the time of the run

enum class ConditionKind { None, Equilibrium, Inverse };

// "eql" or "zvr" in any case; any other text (also "equilibrium") is no condition sheet.
ConditionKind ConditionKindOf(std::string_view a1);
// Exactly "EOT" after trimming: upper case only.
bool IsEndMark(std::string_view text);
// B1 "ro" in any case: the run writes nothing back.
bool IsReadOnlyMark(std::string_view b1);
// B1 at the end of an unattended run: "success" or "error", or nothing for a read-only
// sheet, whose mark must survive the run that honoured it.
std::optional<std::string> RunEndMark(std::string_view b1, bool success);
// An upper-case "C" in A2: B2 and C2 are in °C, else in K.
bool TemperatureInCelsius(std::string_view a2);
// A3 beginning with "v" in any case: constant volume, B3 a volume [m³]; else B3 is a
// pressure [bar].
bool IsConstantVolume(std::string_view a3);
// B5 "s" or "S" switches the high-entropy option on, "g" or "G" off; other text: no change.
std::optional<bool> HighEntropyOption(std::string_view b5);
// "+C" in A6: the counter is raised before the calculation.
bool IsPlusCount(std::string_view a6);
// B7 (precision) and C8 (approximation factor) are taken only strictly between 0 and 1.
bool IsFractionSetting(std::string_view text);
// B8: an iteration limit above 0.
std::optional<int> IterationLimit(std::string_view b8);
// B10, C10 "*".
bool IsThisOne(std::string_view text);
// C11: the last row of the recorder lists, 0 when they end at "EOT".
int RecorderLastRow(std::string_view c11);

// Worksheet columns of one phase sheet in an inverse run, from its row-5 text.
struct MeasurementColumns {
  int Measured = 5;    // E: measured activity or fugacity
  int Reference = 11;  // K: reference flag
  int Computed = 12;   // L: receives the computed activity
  int Info = 0;        // receives the "inf." flags; 0 none
};
// Up to four column letters in the order measured, reference, computed, info; "A", a
// missing letter or a character that is no letter keeps the default. Blanks between the
// letters are ignored and letters count in either case.
MeasurementColumns MeasurementColumnsOf(std::string_view letters);

}  // namespace kelmor
