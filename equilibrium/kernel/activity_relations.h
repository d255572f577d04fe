// The list of activity-coefficient relations of an equilibrium document, the state of
// the "Activitiy Coefficients" window. A phase-grid row whose coefficient cell reads
// "[k]" takes its activity coefficient from relation k, evaluated for the row's mole
// fraction and the system temperature just before the substance goes to the kernel.
//
// Relations are numbered 1 to n in list order; deleting one renumbers those behind it,
// and references in the phase grids are left as they are. A reference or relation that
// cannot be evaluated gives the coefficient 1 and a warning, never a failure. Warnings
// are returned for the caller to log.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"

namespace kelmor {

constexpr int kAfcEquationCount = 10;

// Captions of the "afc" menu items, indexed by equation type.
constexpr std::array<std::string_view, kAfcEquationCount> kAfcEquationNames = {
    "Van Laar f(T) 1",    "Van Laar f(T) 2",    "Van Laar 1",     "Van Laar 2",
    "Margulex 3 Index 1", "Margulex 3 Index 2", "Linear Approx.", "Exponential Approx.",
    "Exp. Coeff.",        "log. Approx."};

constexpr std::string_view kAfcCaption = "Activitiy Coefficients";
constexpr std::array<std::string_view, 5> kAfcColumnCaptions = {"Relation", "[Eq.]", "A", "B",
                                                                "Comment"};
constexpr std::string_view kAfcDefaultComment = "info text";  // the comment edit at start
constexpr std::string_view kAfcSection = "ActivityCoefficients";

// Warnings of the evaluation and of the document reader.
constexpr int kAfcMsgUnknownReference = 2610;
constexpr int kAfcMsgNotEvaluated = 2620;
constexpr int kAfcMsgSectionIncomplete = 2630;

struct AfcRelation {
  int Type = 0;  // equation type 0 to 9; another number (from a document) evaluates to 1
  double A = 0;
  double B = 0;
  std::string AText;  // A and B as the list shows them: the edit texts, or the values
  std::string BText;  // written back after a document was read
  std::string Comment;
};

// Gamma of equation Type for mole fraction X and temperature T [K]; nothing when the type
// is unknown, a divisor of the formula is 0, or the value lies outside the range of a
// double (overflow, or a non-zero value that underflows). Computed in long double.
std::optional<double> AfcRelationValue(int type, double a, double b, double x, double t);

// The value of a parameter text: TextToFloat, and 0 for text that does not parse or
// lies beyond the range of a double, so that what is evaluated is what a document keeps.
double AfcParameterValue(std::string_view text);

// An evaluated coefficient and the warning that came with it.
struct AfcValue {
  double Gamma = 1;
  std::optional<MessageNote> Warning;
};

class ActivityRelations {
 public:
  int Count() const { return static_cast<int>(relations_.size()); }
  // Relation k (1 to Count).
  const AfcRelation& Relation(int k) const { return relations_.at(static_cast<size_t>(k - 1)); }
  // "[k]", the text of the list's "[Eq.]" column and of a phase-grid reference.
  static std::string ReferenceText(int k);

  // Appends relation Count + 1 from the edits; A and B are the values of their texts.
  // Line breaks in the comment become blanks: a comment is one line of the document.
  void AddRelation(int type, std::string_view a_text, std::string_view b_text,
                   std::string_view comment);
  // Relation k takes the type, texts and values; false when there is no relation k.
  bool ReplaceRelation(int k, int type, std::string_view a_text, std::string_view b_text,
                       std::string_view comment);
  // Removes relation k; those behind it move up by one number. False when there is none.
  bool DeleteRelation(int k);
  void Clear() { relations_.clear(); }

  // Gamma for a phase-grid reference Ref ("[k]"), the mole-fraction text XText of the
  // row (empty: x = 1; not a number: x = 0) and T [K], which is kept in Temperature.
  // An unknown reference gives 1 with warning 2610, a relation that cannot be evaluated
  // gives 1 with warning 2620.
  AfcValue EvaluateRelation(std::string_view ref, std::string_view x_text, double t);

  // Writes the list as section ActivityCoefficients into the lines the settings engine
  // holds ("Count" and one key per relation); an existing section is replaced as a
  // whole. An empty list writes nothing, unless the engine already holds the section:
  // that then gets "Count=0", so that deleted relations do not come back.
  void SaveRelations(SettingsFile& settings = AplStgs()) const;
  // Replaces the list by the section in the engine's lines; an absent section leaves the
  // list empty. A "Count" beyond the last relation present is cut back to it, a relation
  // key missing below it is read as an empty line, and a "Count" that is no number reads
  // no relation; each with warning 2630, returned in their order.
  std::vector<MessageNote> LoadRelations(SettingsFile& settings = AplStgs());

  // The document value of one relation: "Idx:6;A:2;B:0.5;C:info text;".
  static std::string RelationLine(const AfcRelation& relation);
  // The relation a document value describes; the comment runs to the line's last ";",
  // so a comment holding ";" is read back whole.
  static AfcRelation ParseRelationLine(std::string_view line);

  double Temperature = 0;  // of the last evaluation [K]

 private:
  std::vector<AfcRelation> relations_;
};

}  // namespace kelmor
