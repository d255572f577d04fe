// Helpers shared by the fuzz targets: the input as text or as a file, a check that stops
// the run when a reader breaks a property, and an oracle of what a Latin-1 file can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/data/opened_text.h"
#include "common/data/settings_file.h"

namespace kelmor::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes as a file of this process: one name per Slot and Extension (readers that tell
// a document by its extension), rewritten for every input, in a private folder that goes
// when the process ends normally.
const std::string& InputFile(std::string_view bytes, int slot = 0,
                             std::string_view extension = ".txt");
// The path of Slot without writing it (for readers that write it first).
const std::string& SlotFile(int slot, std::string_view extension = ".txt");

// Stops the run with What when a property of the reader does not hold: a finding.
void Require(bool holds, std::string_view what);

// Require for two texts or line lists that must be equal; the first place where they
// differ goes to stderr, so that a finding shows what changed.
void RequireSame(std::string_view a, std::string_view b, std::string_view what);
void RequireSame(const std::vector<std::string>& a, const std::vector<std::string>& b,
                 std::string_view what);

// Lines as a settings text written and read again holds them: each as Latin-1 holds it
// (Latin1Text), and no empty line, which carries nothing there (a one-column grid's
// empty row, for instance).
std::vector<std::string> SavedLines(std::vector<std::string> lines);

// The lines without the first section Information, which a save writes anew, and
// without the sections whose headers File lacks (those a save adds).
std::vector<std::string> AsInFile(std::vector<std::string> lines,
                                  const std::vector<std::string>& file);

// A settings-text document read from the input, made ready by Prepare as its program
// would (units, names), saved, read and made ready again is the same document: Lines of
// both agree as a settings text keeps them. Saved unchanged against the text it was
// opened from, the file is that text (but for its Information block). Load takes
// (settings, path, document), Save (settings, path, document, opened text); both give 1
// on success.
template <typename Document, typename Load, typename Save, typename Lines, typename Prepare>
void RequireReadsBackAsSaved(std::string_view bytes, Load load, Save save, Lines lines,
                             Prepare prepare) {
  SettingsFile settings;
  Document document;
  if (load(settings, InputFile(bytes), document) != 1) return;
  OpenedText opened{settings.Lines, {}};
  const std::vector<std::string> file = opened.File;
  prepare(document);
  opened.AsRead = lines(document);
  Require(save(settings, SlotFile(1), document, &opened) == 1,
          "a document in a private folder saves");
  Document again;
  Require(load(settings, SlotFile(1), again) == 1, "a saved document reads");
  RequireSame(AsInFile(SavedLines(settings.Lines), SavedLines(file)),
              AsInFile(SavedLines(file), SavedLines(file)),
              "a document saved unchanged is the file it was opened from");
  prepare(again);
  RequireSame(SavedLines(lines(again)), SavedLines(lines(document)),
              "a document reads back as saved");
}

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
