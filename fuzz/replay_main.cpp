// Replays inputs through a fuzz target without a fuzzing engine, so that the corpora run
// under the sanitizers on every push: every file named, and every file of a named folder
// (in name order, not recursing). The name of each input goes to stderr before it runs,
// so the last one shown is the one that crashed or hung.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// A reader that needs longer than this for one small input hangs [s].
constexpr unsigned kSecondsPerInput = 60;

void OnTimeout(int) {
  static const char text[] = "kelmor fuzz: the input above hangs\n";
  (void)!write(STDERR_FILENO, text, sizeof text - 1);
  _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path path = argv[i];
    if (fs::is_directory(path)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(path)) {
      inputs.push_back(path);
    } else {
      std::fprintf(stderr, "kelmor fuzz: %s is neither a file nor a folder\n", argv[i]);
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "kelmor fuzz: no inputs to replay\n");
    return 2;
  }
  std::signal(SIGALRM, OnTimeout);
  for (const fs::path& path : inputs) {
    std::fprintf(stderr, "%s\n", path.c_str());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    alarm(0);
  }
  std::printf("%zu inputs replayed\n", inputs.size());
  return 0;
}
