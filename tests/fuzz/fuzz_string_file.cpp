// The string file parser must take any bytes without crashing; on bad XML the table stays empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "language/ResourceApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceApplication table;
  std::string text(reinterpret_cast<const char*>(data), size);
  table.onCompleteResource(text);
  (void)table.get("stage1_001");
  (void)table.get("");
  ResourceApplication::resourceArray.clear();
  return 0;
}
