// Fuzzes reading the save record: the input is written as the record file and loaded. Whatever it
// holds, loading must not crash, must keep only well-formed keys, and whatever it kept must come
// back unchanged after the record writes itself out again.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "services/services.h"

namespace {

// Kept for the whole process (never destroyed), so the exit hook below can still use it.
const std::string& folder() {
  static const std::string& dir = *new std::string([] {
    // tmpfs when there is one: every write syncs, which is cheap there.
    struct stat st {};
    std::string base = (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/tr-fuzz-save-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    eng::setLogSink([](const std::string&) {});
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return pattern;
  }());
  return dir;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = folder();
  const std::string path = dir + "/info.rec";
  // Each input is a start of its own: the damaged copies that earlier inputs kept go first.
  std::error_code ec;
  std::vector<std::filesystem::path> left;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) left.push_back(e.path());
  for (const auto& p : left) std::filesystem::remove_all(p, ec);
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }

  eng::SaveRecord record(dir, "info");
  for (const auto& [key, value] : record.values()) {
    check(eng::SaveRecord::validKey(key));
    check(record.has(key));
    check(record.getInt(key).has_value() != record.getBool(key).has_value());
  }

  auto expected = record.values();
  expected["fuzz_probe"] = static_cast<int>(size);
  record.setInt("fuzz_probe", static_cast<int>(size));
  check(record.lastWriteOk());
  eng::SaveRecord again(dir, "info");
  check(again.values() == expected);
  return 0;
}
