// The string file parser must take any bytes without crashing; on bad XML the table stays empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/log.h"
#include "language/ResourceApplication.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogSink([](const std::string&) {});  // malformed input is the norm here: keep quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceApplication table;
  std::string text(reinterpret_cast<const char*>(data), size);
  table.onCompleteResource(text);
  (void)table.get("stage1_001");
  (void)table.get("");
  ResourceApplication::resourceArray.clear();
  return 0;
}
