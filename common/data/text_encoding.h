// The suite's files are Latin-1 (as the original programs wrote them); inside, text is
// UTF-8. Readers also accept UTF-8 files, so a file is taken as UTF-8 whenever its bytes
// are valid UTF-8 with a multibyte sequence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// UTF-8 of file bytes: kept as they are, a leading UTF-8 byte order mark dropped, when
// they are valid UTF-8 (or pure ASCII), else taken as Latin-1 whole, so that
// EncodeFileText gives a Latin-1 file back byte for byte.
std::string DecodeFileText(std::string_view bytes);
// The bytes a file holds for UTF-8 text: Latin-1, characters outside Latin-1 becoming "?".
// When those Latin-1 bytes would be taken as UTF-8 on reading (text such as "Â°C" with
// nothing else accented) the text is written in UTF-8 instead, so that what is written
// always reads back as written.
std::string EncodeFileText(std::string_view utf8);

// A file the suite may read: a folder, a device or a pipe is none, since reading a pipe
// waits for a writer and a device may never end.
bool IsRegularFile(const std::string& path);
// What a path that exists but names no regular file is, for messages.
inline constexpr std::string_view kNoFileText = "It is no file but a folder, a device or a pipe.";
// Why a file that holds a NUL byte is no settings text or document.
inline constexpr std::string_view kBinaryDataText = "The file holds binary data, it is no document.";
// Path exists and is a folder, a device, a pipe or a socket (asked without opening it).
bool NamesNoFile(const std::string& path);
// Error 241's text for a file that cannot be read: Path + " can not be opened !", then
// kNoFileText when it is no file.
std::string CannotOpenText(const std::string& path);

// The whole file's bytes; nothing when it cannot be opened or is no regular file (it is
// opened without waiting, so that a pipe is refused rather than waited on).
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace kelmor
