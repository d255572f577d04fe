// Whether a file named by the user can be opened as a document, asked before anything is
// closed, so that a refused file leaves the program as it was.
#pragma once

#include <string>

namespace kelmor {

// Why the existing file at Path cannot be a settings-text document, in a sentence for
// the user; empty when it can be one, or when there is no such file (the reader reports
// that). A document holds at least one section header; an empty, binary or UTF-16 file,
// or a folder, device or pipe in its place, is none. Read without waiting on a pipe.
std::string SettingsDocumentProblem(const std::string& path);

// A document that cannot be opened (SettingsDocumentProblem): reported as error Number
// with the path and why, and dropped from the history; true then. False for a file that
// may be read as a document, or that is missing: the caller goes on.
bool RefuseNoDocument(const std::string& path, int number);

// A start argument that names a folder, a device or a pipe: error 241 as the settings
// engine words it (CannotOpenText), given once; true then.
bool ReportNoFileArgument(const std::string& path);

}  // namespace kelmor
