// What a document's file held when it was opened, so that saving it changes nothing the
// user did not change: a value the program could not read goes back as the file had it,
// and sections and keys the program does not know, and a second copy of a section,
// stay where they stood. The same for every kind of document.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

struct OpenedText {
  // The file's lines as the settings engine read them; empty for a system without file.
  std::vector<std::string> File;
  // The lines the program's writer gave right after the open: what it made of the file.
  std::vector<std::string> AsRead;

  bool Empty() const { return File.empty(); }
};

// Lines to write for the document Written, in the order of the opened file: each section
// that is as it was read (AsRead) goes out as the file held it, and in a changed section
// each key line whose value is as read; key lines of a section that the writer does not
// write, sections it does not write at all and the second and later copies of a section
// stay as they were; a section the program read but no longer writes goes, and a new one
// follows the written section before it. Section "Information" is always the writer's:
// it says which program wrote the file. Without an opened file, Written.
std::vector<std::string> KeepUnchangedText(const OpenedText& opened,
                                           const std::vector<std::string>& written);

// Warning 243, once each, for every value of the opened file that the program took as
// another number: a key the writer writes as a decimal number whose text in the file is
// none ("nan", "1,5", "0x10", "1e400"), or is another number that the program does not
// settle by itself. Settled names keys the program sets itself (keys it does not read
// back) besides the window placements and column widths that every program settles;
// "Name*" covers every key beginning with Name. A second copy of a section gets one
// warning that names it.
void ReportUnreadableValues(const std::string& path, const OpenedText& opened,
                            std::span<const std::string_view> settled = {});

class SettingsFile;

// The one save of a document: Lines kept as KeepUnchangedText keeps them against Opened
// (when given), written through the engine (the file's backup first, then a temporary
// file renamed over it); the engine then holds no text. 1, with Opened now the file as
// written; or -1 after error 241 with the old file untouched.
int SaveDocumentLines(SettingsFile& settings, const std::string& path,
                      std::vector<std::string> lines, OpenedText* opened = nullptr);


}  // namespace kelmor
