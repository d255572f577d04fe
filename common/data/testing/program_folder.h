// A program folder of one test: <temp>/bin is the folder of the running program, the
// settings engine's files lie there, and the behaviour, the history and the message
// log start afresh. Everything is put back at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_tools.h"

namespace kelmor {

class ProgramFolder {
 public:
  ProgramFolder() : saved_folder_(ApplicationFolder()) {
    std::filesystem::create_directories(folder_.Path() / "bin");
    SetApplicationFolder(folder_.File("bin"));
    Restart();
  }
  ~ProgramFolder() {
    TDynOprt().Shutdown();
    History() = DocumentHistory();
    SetApplicationFolder(saved_folder_);
    AplStgs() = SettingsFile();
    AplMsg().Filter = mlInformation;
    AplMsg().TimeUpwards = false;
    AplMsg().Clear();
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // As a freshly started program: no data loaded, empty message log in listing order.
  void Restart() const {
    TDynOprt().Shutdown();
    History() = DocumentHistory();
    AplStgs() = SettingsFile();
    AplStgs().SetFileLocations("Test", "");
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    AplMsg().TimeUpwards = true;
  }

  bool Valid() const { return folder_.Valid(); }
  std::string Bin() const { return folder_.File("bin"); }
  // A path below the test folder ("bin/Kelmor.sys", "data/Kelmor.tdb").
  std::string Path(const std::string& relative) const { return folder_.File(relative); }
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    folder_.Put(relative, bytes);
  }
  std::string Read(const std::string& relative) const { return folder_.Get(relative); }

  // The texts of the listed messages with this ID ("E:240"), in listing order.
  static std::vector<std::string> Logged(const std::string& id) {
    std::vector<std::string> texts;
    // A message repeated while listed stands once with its count: as often as reported.
    for (const auto& e : AplMsg().Entries())
      if (e.Id == id) texts.insert(texts.end(), static_cast<size_t>(e.Count), e.Event);
    return texts;
  }

 private:
  TemporaryFolder folder_;
  std::string saved_folder_;
};

}  // namespace kelmor
