// The suite's files are Latin-1 (as the original programs wrote them); inside, text is
// UTF-8. Readers also accept UTF-8 files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

// UTF-8 of file bytes: kept as they are when they are valid UTF-8 with at least one
// multibyte sequence (or pure ASCII), else taken as Latin-1.
std::string DecodeFileText(std::string_view bytes);
// Latin-1 bytes of UTF-8 text; characters outside Latin-1 become "?".
std::string EncodeFileText(std::string_view utf8);

// The whole file's bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace kelmor
