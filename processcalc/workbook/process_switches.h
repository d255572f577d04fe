// The parameter string of a process calculation: the program's arguments joined into one
// text of switches ("-x:" workbook, "-c:" condition sheet, ...), each switch followed by
// its value. The same string drives the main window's Calculation button and every
// chained run, so its quirks are kept: a value runs to the next switch other than "-x:",
// so a string that does not begin with "-x:" may see the workbook swallowed by the value
// before it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

// Switches of the parameter string, in the order of their texts.
enum TProcessSwitch : int {
  psWorkbook = 0,   // "-x:"
  psCondition,      // "-c:"
  psReadOnly,       // "-r:" read-only run; implies "-s:"
  psStayOpen,       // "-s:" nothing saved, quit or closed at the end
  psMessagesOnTop,  // "-m:"
  psKind,           // "-a:"; its value entry holds the lower-case A1 of the condition sheet
  psUnused,         // "-u:"
  psShutdown,       // "-t:" the program closes after this many timer ticks
};

constexpr int kSwitchCount = 8;
inline constexpr std::array<std::string_view, kSwitchCount> kSwitchTexts = {
    "-x:", "-c:", "-r:", "-s:", "-m:", "-a:", "-u:", "-t:"};

struct ProcessSwitches {
  static constexpr int kPositionCount = 33;
  static constexpr int kValueCount = 32;

  // 1-based position of the first occurrence of switch i, 0 when absent.
  std::array<int, kPositionCount> Positions{};
  // The trimmed value of switch i; one blank when the switch is absent.
  std::vector<std::string> Values = std::vector<std::string>(kValueCount, " ");
  int Found = 0;

  bool Has(TProcessSwitch s) const { return Positions[s] > 0; }
};

// Every argument followed by one blank.
std::string JoinArguments(const std::vector<std::string>& arguments);
// An argument beginning with "VRZ=1" shows the debug menus.
bool HasDebugArgument(const std::vector<std::string>& arguments);

// Switch texts are found case-sensitively; text before the first switch is ignored.
ProcessSwitches ParseSwitches(std::string_view text);

}  // namespace kelmor
