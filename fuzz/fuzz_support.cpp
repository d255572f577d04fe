#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"

namespace kelmor::fuzz {

namespace fs = std::filesystem;

namespace {

class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelmor-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("kelmor fuzz: no temporary folder");
      std::abort();
    }
    path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& File(int slot) {
    auto [it, added] = files_.try_emplace(slot);
    if (added) it->second = (fs::path(path_) / ("input" + std::to_string(slot) + ".txt")).string();
    return it->second;
  }

 private:
  std::string path_;
  std::map<int, std::string> files_;
};

PrivateFolder& Folder() {
  static PrivateFolder folder;
  return folder;
}

}  // namespace

const std::string& SlotFile(int slot) {
  return Folder().File(slot);
}

const std::string& InputFile(std::string_view bytes, int slot) {
  const std::string& path = SlotFile(slot);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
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
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace kelmor::fuzz
