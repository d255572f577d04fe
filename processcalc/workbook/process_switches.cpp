/*
 * Turns the program's arguments into one string and cuts that string into switch values. Parsing
 * takes two passes, because a value's end depends on where the other switches stand, whatever
 * their order.
 */
#include "processcalc/workbook/process_switches.h"

#include "common/data/text_tools.h"

namespace kelmor {

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += argument + " ";
  return joined;
}

bool HasDebugArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.starts_with("VRZ=1")) return true;
  return false;
}

ProcessSwitches ParseSwitches(std::string_view text) {
  ProcessSwitches parsed;
  for (int i = 0; i < kSwitchCount; ++i) {
    const size_t at = text.find(kSwitchTexts[i]);
    if (at == std::string_view::npos) continue;
    parsed.Positions[i] = static_cast<int>(at) + 1;
    ++parsed.Found;
  }
  for (int i = 0; i < kSwitchCount; ++i) {
    const int position = parsed.Positions[i];
    if (position == 0) continue;
    // The workbook switch ends no value: "-c:A -x:B" gives "-c:" the value "A -x:B".
    size_t end = text.size();
    // Finds the nearest later switch. In "-x:a -c:b" the positions are 1 and 6, so the workbook's
    // value is cut from "a " and trimmed to "a".
    for (int j = 1; j < kSwitchCount; ++j) {
      const int other = parsed.Positions[j];
      if (j != i && other > position && static_cast<size_t>(other - 1) < end)
        end = static_cast<size_t>(other - 1);
    }
    const size_t begin = static_cast<size_t>(position - 1) + kSwitchTexts[i].size();
    // A switch directly followed by another, as in "-s:-c:A", gets an empty value, while an absent
    // one keeps its blank.
    parsed.Values[i] = Trim(begin < end ? text.substr(begin, end - begin) : std::string_view());
  }
  return parsed;
}

}  // namespace kelmor
