// Helpers shared by the fuzz targets: the input as text or as a file, a check that stops
// the run when a reader breaks a property, and an oracle of what a Latin-1 file can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kelmor::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes as a file of this process: one name per Slot, rewritten for every input, in a
// private folder that goes when the process ends normally.
const std::string& InputFile(std::string_view bytes, int slot = 0);
// The path of Slot without writing it (for readers that write it first).
const std::string& SlotFile(int slot);

// Stops the run with What when a property of the reader does not hold: a finding.
void Require(bool holds, std::string_view what);

// The message log emptied and the settings engine forgotten, so that inputs do not see
// each other and a long run does not grow the log.
void ResetGlobals();

// Text as a Latin-1 file holds it, worked out independently of the suite's encoder:
// each character above U+00FF becomes "?", and so does each byte that begins no valid
// UTF-8 sequence.
std::string Latin1Text(std::string_view utf8);

// Text before and after the first Separator (all of it and nothing when there is none).
std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace kelmor::fuzz
