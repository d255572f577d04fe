// The example database and its reference file in a test's program folder, as a started
// program finds them; optionally with the ion datasets named in the bracket form
// ("H[+]", "e[-]") that equations can hold as terms.
#pragma once

#include <string>
#include <utility>

#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {

inline void WriteExampleData(const ProgramFolder& folder, bool bracket_ions = false) {
  std::string database = ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.tdb").value_or("");
  if (bracket_ions) {
    const std::pair<const char*, const char*> names[] = {
        {"\te-\t", "\te[-]\t"}, {"\tH+\t", "\tH[+]\t"},   {"\tOH-\t", "\tOH[-]\t"},
        {"\tO-\t", "\tO[-]\t"}, {"\tNO+\t", "\tNO[+]\t"}, {"\tH3O+\t", "\tH3O[+]\t"}};
    for (const auto& [from, to] : names)
      for (size_t at = database.find(from); at != std::string::npos; at = database.find(from, at))
        database.replace(at, std::string(from).size(), to);
  }
  folder.Write("data/Kelmor.tdb", database);
  folder.Write("data/Kelmor.ref", ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.ref").value_or(""));
}

}  // namespace kelmor
