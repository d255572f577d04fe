#include "common/data/opened_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Placements and column widths, which every program settles by itself.
constexpr std::string_view kSettledLayoutKeys[] = {"Maximized", "Left", "Top", "Width",
                                                   "Height",    "CW*",  "RH"};

constexpr int kMsgUnreadableValue = 243;
constexpr std::string_view kInformationHeader = "[Information]";

// A section as the file holds it: its header line ("" for the lines before the first
// header) and its body lines.
struct Block {
  std::string Name;  // the trimmed header line
  const std::string* Header = nullptr;
  std::vector<const std::string*> Body;
};

std::vector<Block> Blocks(const std::vector<std::string>& lines) {
  std::vector<Block> blocks;
  for (const std::string& line : lines) {
    if (IsSectionLine(line)) {
      blocks.push_back({Trim(line), &line, {}});
    } else {
      if (blocks.empty()) blocks.push_back({});
      blocks.back().Body.push_back(&line);
    }
  }
  return blocks;
}

// The first block of each name.
std::unordered_map<std::string_view, const Block*> FirstOfEach(const std::vector<Block>& blocks) {
  std::unordered_map<std::string_view, const Block*> first;
  for (const Block& block : blocks) first.emplace(block.Name, &block);
  return first;
}

// Key and value of a key line as the engine reads them (grid rows, with their TABs, have
// none).
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  if (line.find('\t') != std::string_view::npos) return false;
  const std::string_view t = TrimView(line);
  const size_t equals = t.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  key = t.substr(0, equals);
  value = t.substr(equals + 1);
  return true;
}

// The first value of each key of a block.
std::unordered_map<std::string_view, std::string_view> KeyValues(const Block& block) {
  std::unordered_map<std::string_view, std::string_view> values;
  std::string_view key, value;
  for (const std::string* line : block.Body)
    if (KeyLine(*line, key, value)) values.emplace(key, value);
  return values;
}

bool SameBody(const Block& a, const Block& b) {
  if (a.Body.size() != b.Body.size()) return false;
  for (size_t i = 0; i < a.Body.size(); ++i)
    if (*a.Body[i] != *b.Body[i]) return false;
  return true;
}

// A changed section: the written lines, a key line whose value is as read as the file had
// it, then the file's key lines that the writer does not know.
Block MergeChanged(const Block& file, const Block& as_read, const Block& written) {
  const auto read_values = KeyValues(as_read);
  std::unordered_map<std::string_view, const std::string*> file_lines;
  std::string_view key, value;
  for (const std::string* line : file.Body)
    if (KeyLine(*line, key, value)) file_lines.emplace(key, line);
  Block merged{written.Name, written.Header, {}};
  for (const std::string* line : written.Body) {
    const std::string* kept = line;
    if (KeyLine(*line, key, value)) {
      const auto read = read_values.find(key);
      const auto in_file = file_lines.find(key);
      if (read != read_values.end() && read->second == value && in_file != file_lines.end())
        kept = in_file->second;
    }
    merged.Body.push_back(kept);
  }
  for (const std::string* line : file.Body)
    if (KeyLine(*line, key, value) && !read_values.contains(key)) merged.Body.push_back(line);
  return merged;
}

bool IsSettled(std::string_view key, std::span<const std::string_view> settled) {
  auto covers = [key](std::string_view name) {
    return name.ends_with('*') ? key.starts_with(name.substr(0, name.size() - 1)) : key == name;
  };
  return std::any_of(settled.begin(), settled.end(), covers) ||
         std::any_of(std::begin(kSettledLayoutKeys), std::end(kSettledLayoutKeys), covers);
}

}  // namespace

std::vector<std::string> KeepUnchangedText(const OpenedText& opened,
                                           const std::vector<std::string>& written) {
  if (opened.Empty()) return written;
  const std::vector<Block> file = Blocks(opened.File);
  const std::vector<Block> wrote = Blocks(written);
  const std::vector<Block> as_read = Blocks(opened.AsRead);
  const auto read_first = FirstOfEach(as_read);
  const auto wrote_first = FirstOfEach(wrote);

  // The file's sections in their order: the first copy of a section the program writes
  // becomes the written one, as unchanged as it can be; one it owns but no longer writes
  // goes; any other stays as it is.
  std::vector<Block> out;
  out.reserve(file.size() + wrote.size());
  std::unordered_map<std::string_view, size_t> placed;  // written section -> index in out
  std::unordered_set<std::string_view> seen;
  for (const Block& block : file) {
    if (!seen.insert(block.Name).second) {
      out.push_back(block);
      continue;
    }
    const auto now = wrote_first.find(block.Name);
    const auto read = read_first.find(block.Name);
    if (now == wrote_first.end()) {
      if (read == read_first.end()) out.push_back(block);
      continue;
    }
    const Block& current = *now->second;
    if (read == read_first.end() || block.Name == kInformationHeader)
      out.push_back(current);
    else if (SameBody(current, *read->second))
      out.push_back(block);
    else
      out.push_back(MergeChanged(block, *read->second, current));
    placed.emplace(block.Name, out.size() - 1);
  }

  // Written sections the file lacks: after the written section before them, the first
  // after the lines before the first header, which belong to no section.
  std::vector<std::vector<const Block*>> after(out.size() + 1);  // [0]: before all
  size_t slot = !out.empty() && out.front().Name.empty() ? 1 : 0;
  for (const Block& block : wrote) {
    const auto at = placed.find(block.Name);
    if (at != placed.end())
      slot = at->second + 1;
    else if (wrote_first.at(block.Name) == &block)
      after[slot].push_back(&block);
  }

  std::vector<std::string> lines;
  lines.reserve(opened.File.size() + written.size());
  auto emit = [&lines](const Block& block) {
    if (block.Header) lines.push_back(*block.Header);
    for (const std::string* line : block.Body) lines.push_back(*line);
  };
  for (const Block* block : after[0]) emit(*block);
  for (size_t k = 0; k < out.size(); ++k) {
    emit(out[k]);
    for (const Block* block : after[k + 1]) emit(*block);
  }
  return lines;
}

int SaveDocumentLines(SettingsFile& settings, const std::string& path,
                      std::vector<std::string> lines, OpenedText* opened) {
  settings.ResetSettings();
  settings.Lines = opened ? KeepUnchangedText(*opened, lines) : lines;
  const int result = settings.SaveSettingsFile(path);
  if (result > 0 && opened && !opened->Empty()) {
    opened->File = std::move(settings.Lines);
    opened->AsRead = std::move(lines);
  }
  // The text in the engine is no longer what a file holds.
  settings.ResetSettings();
  return result > 0 ? 1 : -1;
}

void ReportUnreadableValues(const std::string& path, const OpenedText& opened,
                            std::span<const std::string_view> settled) {
  if (opened.Empty()) return;
  const std::vector<Block> file = Blocks(opened.File);
  const std::vector<Block> as_read = Blocks(opened.AsRead);
  const auto read_first = FirstOfEach(as_read);
  std::unordered_set<std::string_view> seen;
  for (const Block& block : file) {
    if (block.Name.empty() || block.Name == kInformationHeader) continue;
    if (!seen.insert(block.Name).second) {
      AplMsg().AddMessageOnce(mlWarning, kMsgUnreadableValue,
                              path + ": " + block.Name +
                                  " is there twice; the first is read, the second kept as it is.");
      continue;
    }
    const auto read = read_first.find(block.Name);
    if (read == read_first.end()) continue;
    const auto read_values = KeyValues(*read->second);
    for (const auto& [key, text] : KeyValues(block)) {
      const auto used = read_values.find(key);
      if (used == read_values.end() || used->second == text) continue;
      const std::optional<double> used_number = FiniteDecimal(used->second);
      if (!used_number) continue;  // a key of text: what the program shows is its reading
      const std::optional<double> number = FiniteDecimal(text);
      if (number && (*number == *used_number || IsSettled(key, settled))) continue;
      AplMsg().AddMessageOnce(mlWarning, kMsgUnreadableValue,
                              path + ": " + block.Name + " " + std::string(key) + "=" +
                                  OneLineForDisplay(text) + " can not be read; " +
                                  std::string(used->second) + " is used instead.");
    }
  }
}

}  // namespace kelmor
