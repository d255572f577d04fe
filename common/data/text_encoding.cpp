#include "common/data/text_encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

namespace kelmor {

namespace {

// Length of the valid UTF-8 sequence at s[i], 0 when there is none. Well-formed as
// Unicode defines it: the second byte's range rules out overlong forms of every length,
// surrogates (ED A0..BF) and code points above U+10FFFF (F4 90.. and F5..FF).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  }
  if (n == 0 || i + n > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string DecodeFileText(std::string_view bytes) {
  // Editors that save UTF-8 with a byte order mark put it in front of the first line. A
  // file read as Latin-1 keeps those bytes as its characters, so that writing the text
  // gives the file back.
  if (IsUtf8(bytes)) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::string(bytes);
  }
  return Latin1ToUtf8(bytes);
}

std::string EncodeFileText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t n = Utf8SequenceLength(utf8, i);
    auto c = static_cast<unsigned char>(utf8[i]);
    if (n == 1) {
      out += utf8[i];
    } else if (n == 2 && c <= 0xC3) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
    } else {
      out += '?';
    }
    i += n == 0 ? 1 : n;
  }
  // Latin-1 bytes that also form UTF-8 ("Â°C" gives C2 B0 43, which is "°C") would
  // read back as other characters; in UTF-8 the same text reads back as written.
  if (!IsAscii(out) && IsUtf8(out)) return Latin1ToUtf8(out);
  return out;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool NamesNoFile(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

std::string CannotOpenText(const std::string& path) {
  std::string text = path + " can not be opened !";
  if (NamesNoFile(path)) text += " " + std::string(kNoFileText);
  return text;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    return std::nullopt;
  }
  // Checked on what was opened, so that the path cannot change in between.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    errno = EINVAL;
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  size_t n = 0;
  try {
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;  // a file larger than memory is one that cannot be read
    return std::nullopt;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace kelmor
