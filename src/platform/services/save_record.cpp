// The save record on disk: a short text file, written whole on every change through a
// temporary file in the same folder that is renamed over the real one; and the claim that keeps
// one game per save folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/files.h"
#include "core/log.h"
#include "services/services.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "# thirty-rooms save record v1";
// The record holds a handful of short lines; anything this big is not one of ours.
constexpr size_t kMaxBytes = 64 * 1024;

std::string errnoText() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

std::string recordPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name + ".rec";
  if (dir.back() == '/') return dir + name + ".rec";
  return dir + "/" + name + ".rec";
}

// What makes a temporary file ours: the record's file name, this mark, then the six letters or
// digits that mkostemp puts in. Nobody names a file of their own this way, so the clean-up of
// leftovers can never take a file it did not make.
constexpr std::string_view kTemporaryMark = ".thirty-rooms-tmp-";
constexpr size_t kTemporaryUnique = 6;

bool isOurTemporary(const std::string& name, const std::string& recordFile) {
  const size_t head = recordFile.size() + kTemporaryMark.size();
  if (name.size() != head + kTemporaryUnique) return false;
  if (name.compare(0, recordFile.size(), recordFile) != 0) return false;
  if (name.compare(recordFile.size(), kTemporaryMark.size(), kTemporaryMark) != 0) return false;
  for (size_t i = head; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The file that a write of the record at `path` replaces: `path` itself, or, when it is a
// symbolic link (or a chain of them), the file the links lead to, which need not exist yet. Only
// the record's own name is followed; links among the folders above it work as usual.
bool fileBehindLinks(const std::string& path, std::string& file, std::string& why) {
  namespace fs = std::filesystem;
  constexpr int kMaxLinks = 40;  // as many as the system follows in one path
  std::string p = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      file = p;
      return true;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      why = "cannot read the link " + p + ": " + ec.message();
      return false;
    }
    p = to.is_absolute() ? to.string() : (fs::path(folderOf(p)) / to).string();
  }
  why = "more than " + std::to_string(kMaxLinks) + " links lead on from " + path;
  return false;
}

// What reading the record's file found.
enum class ReadResult {
  Read,        // the whole file is in `out`
  Missing,     // there is no record (nor, perhaps, its folder): a first run
  Unreadable,  // something is there that cannot be read: `why` says what
  TooLarge,    // a regular file too big to be one of ours
};

// Reads the whole file, at most kMaxBytes + 1 bytes. The open never waits: a named pipe (or a
// device) in the record's place opens at once and is then refused, as is anything else that is
// not a regular file.
ReadResult readFile(const std::string& path, std::string& out, std::string& why) {
  const OpenedFile f = openRegularFile(path);
  if (f.fd < 0) {
    if (f.openErrno == ENOENT || f.openErrno == ENOTDIR) return ReadResult::Missing;
    if (f.openErrno) why = std::string("cannot open it: ") + std::strerror(f.openErrno);
    else why = f.kind.empty() ? "it is not a regular file" : "it is " + f.kind + ", not a file";
    return ReadResult::Unreadable;
  }
  const int fd = f.fd;
  out.clear();
  char buf[8192];
  while (out.size() <= kMaxBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "cannot read it: " + errnoText();
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out.size() > kMaxBytes ? ReadResult::TooLarge : ReadResult::Read;
}

bool parseValue(std::string_view text, SaveRecord::Value& out) {
  if (text == "true") {
    out = true;
    return true;
  }
  if (text == "false") {
    out = false;
    return true;
  }
  // Decimal with an optional minus; no plus sign, no spaces, nothing after the digits.
  if (text.empty() || text.front() == '+') return false;
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SaveRecord::validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

SaveRecord::SaveRecord(std::string dir, std::string name) : path_(recordPath(dir, name)) { load(); }

std::optional<int> SaveRecord::getInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<bool> SaveRecord::getBool(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const bool* v = std::get_if<bool>(&it->second)) return *v;
  return std::nullopt;
}

void SaveRecord::setInt(const std::string& key, int v) {
  if (!validKey(key)) {
    log("save record: ignored a value for the bad key \"" + key + "\"");
    return;
  }
  values_[key] = v;
  write();
}

void SaveRecord::setBool(const std::string& key, bool v) {
  if (!validKey(key)) {
    log("save record: ignored a value for the bad key \"" + key + "\"");
    return;
  }
  values_[key] = v;
  write();
}

void SaveRecord::load() {
  values_.clear();
  std::string data, why;
  switch (readFile(path_, data, why)) {
    case ReadResult::Missing:
      return;
    case ReadResult::Unreadable:
      // Never replaced: it may hold progress that a later run can read (a file that only its
      // owner may read, after one start under another user). This run plays on the defaults.
      log("save record " + path_ + ": " + why + "; playing with the defaults for this run, and it is left as it is");
      leftAlone_ = true;
      return;
    case ReadResult::TooLarge:
      log("save record " + path_ + ": larger than " + std::to_string(kMaxBytes) + " bytes; starting empty");
      keepDamaged_ = true;
      return;
    case ReadResult::Read:
      break;
  }

  // Split into lines. Records edited by hand may start with a UTF-8 byte-order mark, end their
  // lines in CR LF, or lack the final newline; all of those read as written. (Writes replace the
  // file whole by a rename, so a final line is never half written.)
  std::string_view rest(data);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  bool first = true;
  int lineNo = 0, bad = 0;
  std::string firstBad;
  std::map<std::string, Value> found;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    bool ended = nl != std::string_view::npos;
    std::string_view line = rest.substr(0, ended ? nl : rest.size());
    rest.remove_prefix(ended ? nl + 1 : rest.size());
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (first) {
      first = false;
      if (line != kHeader) {
        log("save record " + path_ + ": not a save record (wrong or missing header); starting empty");
        keepDamaged_ = true;
        return;
      }
      continue;
    }
    auto reject = [&](const char* reason) {
      if (bad++ == 0) firstBad = "line " + std::to_string(lineNo) + " (" + reason + ")";
    };
    if (line.empty()) continue;
    if (line.front() == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      reject("not key=value");
      continue;
    }
    std::string key(line.substr(0, eq));
    Value value;
    if (!validKey(key)) {
      reject("bad key");
      continue;
    }
    if (!parseValue(line.substr(eq + 1), value)) {
      reject("bad value");
      continue;
    }
    if (!found.emplace(key, value).second) reject("repeated key");
  }
  if (first) {
    log("save record " + path_ + ": empty file; starting empty");
    keepDamaged_ = !data.empty();
    return;
  }
  if (bad > 0) {
    log("save record " + path_ + ": dropped " + std::to_string(bad) + " bad line(s), first at " + firstBad);
    keepDamaged_ = true;
  }
  values_ = std::move(found);
}

void SaveRecord::write() {
  if (leftAlone_) {
    // The record that is there could not be read: it stays as it is, and this run's values stay
    // in memory (said once, when it was read).
    writeOk_ = false;
    return;
  }
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values_) {
    text += key;
    text += '=';
    if (const bool* b = std::get_if<bool>(&value))
      text += *b ? "true" : "false";
    else
      text += std::to_string(std::get<int>(value));
    text += '\n';
  }

  // Said once: a folder that takes no writes (a read-only one, say) fails every change alike. A
  // write that lands in between makes the next failure worth saying again.
  auto fail = [&](const std::string& what) {
    if (writeOk_) log("save record " + path_ + ": " + what + "; the change is kept for this run only");
    writeOk_ = false;
  };
  std::string file, why;
  if (!fileBehindLinks(path_, file, why)) return fail(why);
  const std::string dir = folderOf(file);

  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    ec.clear();
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create the folder " + dir + ": " + ec.message());
  }

  // A temporary file of this write's own: made new (never an existing file, never through a
  // link), readable by the owner alone, beside the file it replaces. Two games on one folder
  // never share one.
  std::string tmp = file + std::string(kTemporaryMark) + std::string(kTemporaryUnique, 'X');
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file beside the record: " + errnoText());
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    std::string err = errnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("cannot write " + tmp + ": " + err);
  }
  if (::close(fd) != 0) {
    std::string err = errnoText();
    ::unlink(tmp.c_str());
    return fail("cannot write " + tmp + ": " + err);
  }
  if (keepDamaged_ && !keepDamagedCopy(file)) {
    ::unlink(tmp.c_str());
    return fail("cannot keep the damaged record aside as " + file + ".bad or " + file + ".bad.N");
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string err = errnoText();
    ::unlink(tmp.c_str());
    return fail("cannot move " + tmp + " into place: " + err);
  }
  // Make the rename itself durable. Some file systems cannot sync a folder (EINVAL); the record
  // is already in place there, so that is not a failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return fail("cannot open the folder " + dir + ": " + errnoText());
  if (::fsync(dfd) != 0 && errno != EINVAL) {
    std::string err = errnoText();
    ::close(dfd);
    return fail("cannot sync the folder " + dir + ": " + err);
  }
  ::close(dfd);
  writeOk_ = true;
  if (!tidied_) removeStaleTemporaries(file);
}

bool SaveRecord::keepDamagedCopy(const std::string& file) {
  // A hard link keeps the damaged file as it is, with the record in place all along; where the
  // file system has none, the damaged file moves aside. Only a regular file is kept: anything
  // else in the record's place is not a record. The copy takes the first free name of
  // <record>.bad, <record>.bad.1, <record>.bad.2 ...: what an earlier run kept there stays, and
  // a folder of that name never stops the saving.
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    keepDamaged_ = errno != ENOENT;  // gone meanwhile: nothing to keep
    return !keepDamaged_;
  }
  if (!S_ISREG(st.st_mode)) {
    keepDamaged_ = false;
    return true;
  }
  constexpr int kNames = 1000;
  for (int n = 0; n < kNames; ++n) {
    const std::string bad = file + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    bool kept = ::link(file.c_str(), bad.c_str()) == 0;
    if (!kept && errno == EEXIST) continue;
    if (!kept) {
      struct stat taken {};
      if (::lstat(bad.c_str(), &taken) == 0) continue;
      if (errno != ENOENT) return false;
      kept = ::rename(file.c_str(), bad.c_str()) == 0;
    }
    if (!kept) return false;
    log("save record " + path_ + ": the damaged record is kept as " + bad);
    keepDamaged_ = false;
    return true;
  }
  return false;
}

void SaveRecord::removeStaleTemporaries(const std::string& file) {
  // Left by a run that was killed mid-write: temporary files of our own name that are too old to
  // belong to a write under way (a write takes milliseconds). Their own age counts (a link's,
  // not what it points at). Every other name beside the record is someone else's and stays.
  namespace fs = std::filesystem;
  const std::string recordFile = fs::path(file).filename().string();
  const auto now = std::chrono::system_clock::now();
  std::error_code ec;
  for (auto it = fs::directory_iterator(folderOf(file), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (!isOurTemporary(it->path().filename().string(), recordFile)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    const auto when = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (now - when > std::chrono::minutes(1)) ::unlink(it->path().c_str());
  }
  tidied_ = true;
}

std::string SaveRecord::defaultDir() {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
  };
  std::string dir = env("THIRTY_ROOMS_SAVE_DIR");
  if (!dir.empty()) return dir;
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  dir = env("XDG_DATA_HOME");
  if (!dir.empty() && dir.front() == '/') return dir + "/thirty-rooms";
  dir = env("HOME");
  if (!dir.empty()) return dir + "/.local/share/thirty-rooms";
  return "./save";
}

SaveClaim::SaveClaim(const std::string& dir, const std::string& name) : dir_(dir) {
  namespace fs = std::filesystem;
  // The folder where the record is written, so that games on two folders whose records are one
  // file (a link in one leading into the other) keep off each other as well.
  const std::string record = recordPath(dir, name);
  std::string file, linkWhy;
  folder_ = folderOf(fileBehindLinks(record, file, linkWhy) ? file : record);
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    ec.clear();
    fs::create_directories(folder_, ec);  // a failure shows in the open below
  }
  auto notTaken = [&](const std::string& why) {
    why_ = why;
    log("save folder " + folder_ + ": not claimed (" + why + "); a second game on it is not kept off");
  };
  // A folder opens for reading also where it takes no writes, and a lock needs no more.
  fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    notTaken("cannot open it: " + errnoText());
    return;
  }
  if (std::string full = fs::canonical(folder_, ec).string(); !ec) folder_ = full;
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  const int err = errno;
  ::close(fd_);
  fd_ = -1;
  if (err == EWOULDBLOCK) {
    state_ = State::InUse;
    return;
  }
  notTaken(std::string("cannot lock it: ") + std::strerror(err));
}

SaveClaim::~SaveClaim() {
  if (fd_ >= 0) ::close(fd_);  // closing the folder drops the lock
}

}  // namespace eng
