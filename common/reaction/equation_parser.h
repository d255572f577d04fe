// Reaction equations as typed in the reaction programs ('CO + 1/2O2 = CO2(g)'): split into
// left and right terms, and each term into a stoichiometric coefficient, a formula and a
// phase tag. Only text: no database look-up, no element balance, no messages; callers turn
// a false result into their own message.
//
// A term is an optional coefficient (numerator, optional "/" and denominator), a formula
// and an optional phase tag: an opening bracket ("(", "[", "{"), one of g, l, s, *, u and the
// matching closing bracket, kept as typed. A term without a tag gets "(u)", which asks the
// caller for the stable phase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

// Blanks are dropped, then "+" and "=" separate terms wherever every bracket pair before
// them is closed; the first such "=" switches to the right side, a later one only
// separates ('A = B = C': left A, right B and C). Without "=" the last left term is not
// stored. True when both sides have at least one term. The term lists and counts always
// describe this call: an empty equation leaves both empty.
bool SplitEquation(std::string_view equation, int& left_count, int& right_count);

// '2/3H2O(g)' gives 2/3, 'H2O', "(g)". A term made only of coefficient characters is
// also its own formula ('2' gives 2 and '2'). False when a number does not read (',' is no
// decimal separator here), the denominator is not positive, or the formula is empty; what
// was found is still returned so that the caller can name the bad term.
bool ParseEquationTerm(std::string_view term, double& coefficient, std::string& formula,
                       std::string& phase);

// ParseEquationTerm of the I-th (from 1) term of the last split; false with coefficient 0
// and empty formula and phase when there is no such term.
bool LeftTerm(int i, double& coefficient, std::string& formula, std::string& phase);
bool RightTerm(int i, double& coefficient, std::string& formula, std::string& phase);

// The term texts of the last split, in equation order.
const std::vector<std::string>& LeftTerms();
const std::vector<std::string>& RightTerms();

}  // namespace kelmor
