// File text: whatever the suite writes reads back as written, characters that Latin-1
// cannot hold becoming "?"; any bytes read give valid text.
#include "common/data/text_encoding.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const std::string text = DecodeFileText(bytes);
  const bool marked = text.starts_with(kUtf8ByteOrderMark);
  fuzz::Require(DecodeFileText(text) == (marked ? text.substr(kUtf8ByteOrderMark.size()) : text),
                "text read is taken as it is when read again, but for a byte order mark");
  fuzz::Require(DecodeFileText(EncodeFileText(text)) == fuzz::Latin1Text(text),
                "text read from a file reads back as written");
  fuzz::Require(DecodeFileText(EncodeFileText(bytes)) == fuzz::Latin1Text(bytes),
                "any text written reads back as written");
  const bool utf8_marked =
      bytes.starts_with(kUtf8ByteOrderMark) && text == bytes.substr(kUtf8ByteOrderMark.size());
  if (text != bytes && !utf8_marked)
    fuzz::Require(EncodeFileText(text) == bytes, "a file that is no UTF-8 is written back as it was");
  return 0;
}
