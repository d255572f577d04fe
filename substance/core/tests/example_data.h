// The example database and its reference file in a test's program folder, as a started
// program finds them.
#pragma once

#include <string>

#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {

inline void WriteExampleData(const ProgramFolder& folder) {
  folder.Write("data/Kelmor.tdb", ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.tdb").value_or(""));
  folder.Write("data/Kelmor.ref", ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.ref").value_or(""));
}

}  // namespace kelmor
