/*
 * Gives fuzz targets their input files, checks and text models. Input bytes go to numbered slots
 * in a temporary folder that is created on first use and shared by the whole process. A broken
 * property prints a report and aborts, which is how a fuzzer notices it. The remaining helpers
 * compute what lines should look like after saving, so that a target can compare them with the
 * result, and reset global state between inputs.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor::fuzz {

namespace fs = std::filesystem;

namespace {

class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelmor-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real path only after
    // this call.
    if (!mkdtemp(pattern.data())) {
      std::perror("kelmor fuzz: no temporary folder");
      std::abort();
    }
    path_ = pattern;
  }
  ~PrivateFolder() {
    // With an error code remove_all reports failure instead of throwing, as a destructor must not
    // throw. An abort skips this cleanup, so the input that broke a property stays on disk.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& File(int slot, std::string_view extension) {
    const std::string name = "input" + std::to_string(slot) + std::string(extension);
    // The path is built once per name and then reused. Map entries do not move, so the returned
    // reference stays valid as more are added.
    auto [it, added] = files_.try_emplace(name);
    if (added) it->second = (fs::path(path_) / name).string();
    return it->second;
  }

 private:
  std::string path_;
  std::map<std::string, std::string> files_;
};

PrivateFolder& Folder() {
  static PrivateFolder folder;
  return folder;
}

}  // namespace

const std::string& SlotFile(int slot, std::string_view extension) {
  return Folder().File(slot, extension);
}

const std::string& InputFile(std::string_view bytes, int slot, std::string_view extension) {
  // The same slot and extension give the same file, overwritten each time. Inputs needed side by
  // side must use different slots.
  const std::string& path = SlotFile(slot, extension);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, because buffered bytes may fail to be written only at this point.
  out.close();
  if (!out) {
    std::fprintf(stderr, "kelmor fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "kelmor fuzz: property broken: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::abort();
}

void RequireSame(std::string_view a, std::string_view b, std::string_view what) {
  if (a == b) return;
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // Shows up to 200 bytes before the difference, 400 in all: a difference at 250 prints from 50.
  // Since from never exceeds either size, the subtractions below cannot wrap.
  const size_t from = at < 200 ? 0 : at - 200;
  std::fprintf(stderr, "kelmor fuzz: differs at byte %zu:\n<<%.*s>>\n<<%.*s>>\n", at,
               static_cast<int>(std::min<size_t>(a.size() - from, 400)), a.data() + from,
               static_cast<int>(std::min<size_t>(b.size() - from, 400)), b.data() + from);
  Require(false, what);
}

void RequireSame(const std::vector<std::string>& a, const std::vector<std::string>& b,
                 std::string_view what) {
  std::string joined_a, joined_b;
  for (const std::string& line : a) joined_a += line + "\n";
  for (const std::string& line : b) joined_b += line + "\n";
  RequireSame(joined_a, joined_b, what);
}

std::vector<std::string> SavedLines(std::vector<std::string> lines) {
  for (std::string& line : lines) line = Latin1Text(line);
  std::erase(lines, std::string());
  return lines;
}

std::vector<std::string> AsInFile(std::vector<std::string> lines,
                                  const std::vector<std::string>& file) {
  std::set<std::string> headers;
  for (const std::string& line : file)
    if (IsSectionLine(line)) headers.insert(Trim(line));
  std::vector<std::string> kept;
  // Lines before the first section header are kept.
  bool keep = true;
  bool information_seen = false;
  for (std::string& line : lines) {
    if (IsSectionLine(line)) {
      const std::string header = Trim(line);
      const bool first_information = header == "[Information]" && !information_seen;
      if (header == "[Information]") information_seen = true;
      // Drops the first "[Information]" section in any case, and other sections unless the file
      // has their header. The decision holds until the next header.
      keep = !first_information && headers.contains(header);
    }
    if (keep) kept.push_back(std::move(line));
  }
  return kept;
}

void ResetGlobals() {
  AplMsg().Clear();
  AplStgs().ResetSettings();
}

std::string Latin1Text(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
      length = 4;
      code = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= utf8.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Unicode allows neither overlong forms nor surrogates nor anything above U+10FFFF.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= kLeast[length] && (code < 0xD800 || code > 0xDFFF) &&
            code <= 0x10FFFF;
    if (!valid) {
      out += '?';
      // Skips one byte only, so decoding resumes at the next byte and a broken sequence can give
      // several "?".
      ++i;
      continue;
    }
    // The result is still UTF-8: "ö" keeps its two bytes, while a character above U+00FF becomes a
    // single "?".
    if (code <= 0xFF)
      out.append(utf8.substr(i, length));
    else
      out += '?';
    i += length;
  }
  return out;
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  // Without a separator the second part is empty, just as when the separator comes last. Only the
  // first one splits: "a=b=c" at '=' gives "a" and "b=c".
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace kelmor::fuzz
