#include "assets/assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/engine.h"
#include "core/files.h"
#include "core/log.h"

namespace eng {

namespace {
ImageDecoder& decoderRef() {
  static ImageDecoder d;
  return d;
}
ImageDecoder& proberRef() {
  static ImageDecoder p;
  return p;
}
std::atomic<bool>& keepRef() {
  static std::atomic<bool> k{true};
  return k;
}
std::string& rootRef() {
  static std::string r = ".";
  return r;
}
}  // namespace

void setKeepDecodedPictures(bool keep) { keepRef() = keep; }
bool keepDecodedPictures() { return keepRef(); }

void setImageDecoder(ImageDecoder d) { decoderRef() = std::move(d); }
void setImageProber(ImageDecoder p) { proberRef() = std::move(p); }

namespace {
std::function<void()>& threadExitRef() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void setDecoderThreadExit(std::function<void()> f) { threadExitRef() = std::move(f); }

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t crc32(const unsigned char* p, size_t n) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Signature, then the IHDR chunk: length 13, "IHDR", width, height.
bool pngHeaderSize(const unsigned char* b, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 24 || std::memcmp(b, kPngSignature, 8) != 0 || be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return false;
  w = be32(b + 16);
  h = be32(b + 20);
  return true;
}

bool sizeAllowed(uint32_t w, uint32_t h) {
  return w > 0 && h > 0 && w <= static_cast<uint32_t>(kMaxPictureSide) && h <= static_cast<uint32_t>(kMaxPictureSide);
}

std::string tooLarge(const std::string& path, uint32_t w, uint32_t h) {
  return path + ": the picture is " + std::to_string(w) + " x " + std::to_string(h) +
         ", outside 1 to " + std::to_string(kMaxPictureSide) + " on a side";
}
}  // namespace

namespace {
// Opens a regular file for reading: -1 with why set otherwise.
int openRegular(const std::string& path, std::string& why) {
  const OpenedFile f = openRegularFile(path);
  if (f.fd >= 0) return f.fd;
  if (f.openErrno == ENOENT) why = "missing";
  else if (f.openErrno) why = std::string("cannot be opened (") + std::strerror(f.openErrno) + ")";
  else why = f.kind.empty() ? "not a regular file" : "not a regular file (" + f.kind + ")";
  return -1;
}

std::string tooLargeFile(uint64_t size) {
  return "too large (" + std::to_string(size) + " bytes, more than the " +
         std::to_string(kMaxContentFileBytes >> 20) + " MB a content file may have)";
}

// Reads up to max bytes (all of the file when max is 0). A whole read takes at most
// kMaxContentFileBytes: a larger file is refused from its size before anything is read, and one
// that grows past the bound while it is read is refused too.
bool readRegular(const std::string& path, std::string& out, size_t max, std::string& why) {
  int fd = openRegular(path, why);
  if (fd < 0) return false;
  out.clear();
  struct stat st {};
  if (max == 0 && ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > kMaxContentFileBytes) {
    why = tooLargeFile(static_cast<uint64_t>(st.st_size));
    ::close(fd);
    return false;
  }
  char buf[1 << 16];
  bool ok = true;
  while (max == 0 || out.size() < max) {
    size_t want = max == 0 ? sizeof buf : std::min(sizeof buf, max - out.size());
    ssize_t n = ::read(fd, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      ok = false;
      break;
    }
    if (n == 0) break;
    if (max == 0 && out.size() + static_cast<size_t>(n) > kMaxContentFileBytes) {
      why = tooLargeFile(out.size() + static_cast<size_t>(n));
      ok = false;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}
}  // namespace

bool readPngSize(const std::string& path, uint32_t& width, uint32_t& height) {
  std::string head, why;
  if (!readRegular(path, head, 24, why) || head.size() < 24) return false;
  return pngHeaderSize(reinterpret_cast<const unsigned char*>(head.data()), head.size(), width, height);
}

bool checkPngFile(const std::string& path, std::string& err) {
  std::string data, why;
  if (!readFile(path, data, &why)) {
    err = path + ": " + why;
    return false;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(data.data());
  const size_t n = data.size();
  uint32_t w = 0, h = 0;
  if (!pngHeaderSize(b, n, w, h)) {
    err = path + ": not a PNG picture";
    return false;
  }
  if (!sizeAllowed(w, h)) {
    err = tooLarge(path, w, h);
    return false;
  }
  for (size_t at = 8;;) {
    if (n - at < 12) {
      err = path + ": cut off (no end chunk)";
      return false;
    }
    uint32_t len = be32(b + at);
    if (len > n - at - 12) {
      err = path + ": cut off inside a chunk";
      return false;
    }
    if (crc32(b + at + 4, len + 4) != be32(b + at + 8 + len)) {
      err = path + ": damaged (a chunk's checksum does not match)";
      return false;
    }
    if (std::memcmp(b + at + 4, "IEND", 4) == 0) return true;
    at += 12 + len;
  }
}

namespace {
// A PNG whose header says it is larger than the game takes is refused before any decoder sees it.
bool refusedBySize(const std::string& path, std::string& err) {
  uint32_t w = 0, h = 0;
  if (!readPngSize(path, w, h) || sizeAllowed(w, h)) return false;
  err = tooLarge(path, w, h);
  return true;
}
}  // namespace

std::shared_ptr<PixelBuffer> decodeImage(const std::string& path, std::string& err) {
  if (refusedBySize(path, err)) return nullptr;
  if (!decoderRef()) {
    err = "no image decoder installed (" + path + ")";
    return nullptr;
  }
  return decoderRef()(path, err);
}

std::shared_ptr<PixelBuffer> probeImage(const std::string& path, std::string& err) {
  if (!proberRef()) {
    auto px = decodeImage(path, err);
    if (px) px->dropPixels();
    return px;
  }
  if (refusedBySize(path, err)) return nullptr;
  return proberRef()(path, err);
}

bool readFile(const std::string& path, std::string& out, std::string* why) {
  std::string reason, bytes;
  if (!readRegular(path, bytes, 0, reason)) {
    if (why) *why = reason;
    return false;
  }
  out = std::move(bytes);
  return true;
}

const std::string& contentRoot() { return rootRef(); }
void setContentRoot(std::string dir) { rootRef() = dir.empty() ? "." : std::move(dir); }
std::string contentPath(const std::string& relative) { return rootRef() + "/" + relative; }

void AssetManager::enqueue(const std::string& name, const std::string& path, Kind kind) {
  if (loading_) {
    log("asset manager: '" + name + "' was queued during a load and is not loaded");
    return;
  }
  queue_.push_back({name, path, kind});
}

AssetManager::~AssetManager() { joinWorkers(); }

void AssetManager::joinWorkers() {
  next_ = queue_.size();  // the workers take no new item
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
}

void AssetManager::loadQueue(std::function<void(double)> onProgress, size_t perStep) {
  joinWorkers();
  onProgress_ = std::move(onProgress);
  perStep_ = perStep ? perStep : 1;
  total_ = queue_.size();
  done_ = 0;
  loading_ = true;
  results_.assign(total_, Result{});
  next_ = 0;
  keepDecoded_ = keepDecodedPictures();
  // Decoding is most of the load and every picture is independent: a few workers share the
  // queue (not more than eight, the machine is shared with the rest of the game and others).
  // Each worker holds a picture's decoding buffers at a time; where decoded pixels are not kept
  // (the window), fewer workers keep that peak of memory low, at a little more loading time.
  size_t n = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, keepDecoded_ ? 8 : 2);
  n = std::min(n, std::max<size_t>(total_, 1));
  for (size_t i = 0; i < n && total_ > 0; ++i)
    workers_.emplace_back([this] {
      work();
      if (threadExitRef()) threadExitRef()();
    });
  // Results are taken over on the following steps, never inside the call, as before.
  auto hook = std::make_shared<uint64_t>(0);
  *hook = engine().addStepHook([this, hook] {
    step();
    if (!loading_) engine().removeStepHook(*hook);
  });
}

void AssetManager::work() {
  for (;;) {
    size_t i = next_.fetch_add(1);
    if (i >= queue_.size()) return;
    Result r = loadItem(queue_[i], keepDecoded_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      r.ready = true;
      results_[i] = std::move(r);
    }
    readyCv_.notify_all();
  }
}

AssetManager::Result AssetManager::loadItem(const Item& item, bool keepDecoded) {
  Result r;
  if (item.kind == Kind::Picture) {
    // Without decoded pixels kept, the picture is still decoded once (a broken file shows now),
    // but only to learn its size and opacity; its file is what is kept.
    std::string file;
    bool kept = !keepDecoded && readFile(item.path, file);
    r.pixels = kept ? probeImage(item.path, r.error) : decodeImage(item.path, r.error);
    if (r.pixels) {
      r.pixels->dropAfterUpload = true;
      r.ok = true;
      if (kept) r.pixels->encoded = std::move(file);
    }
  } else {
    r.ok = readFile(item.path, r.text, &r.error);
  }
  return r;
}

void AssetManager::step() {
  if (!loading_) return;
  for (size_t n = 0; n < perStep_ && done_ < total_; ++n) {
    Result r;
    {
      // The workers are ahead of the loop nearly always; when not, the next file is a wait of a
      // few milliseconds at most.
      std::unique_lock<std::mutex> lock(mutex_);
      readyCv_.wait(lock, [&] { return results_[done_].ready; });
      r = std::move(results_[done_]);
    }
    const Item& item = queue_[done_];
    if (item.kind == Kind::Picture) {
      if (r.ok) {
        textures_[item.name] = Texture::fromPixels(r.pixels);
      } else {
        errors_.push_back(item.path + ": " + r.error);
        log("asset '" + item.name + "' could not be loaded: " + item.path + " (" + r.error + ")");
      }
    } else {
      if (r.ok) {
        xml_[item.name] = std::move(r.text);
      } else {
        errors_.push_back(item.path + ": " + r.error);
        log("asset '" + item.name + "' could not be read: " + item.path + " (" + r.error + ")");
      }
    }
    ++done_;
    if (done_ < total_ && onProgress_) onProgress_(static_cast<double>(done_) / static_cast<double>(total_));
  }
  if (done_ >= total_) {
    loading_ = false;
    joinWorkers();
    queue_.clear();
    results_.clear();
    auto cb = onProgress_;
    if (cb) cb(1.0);
  }
}

TexturePtr AssetManager::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    log("asset manager: no texture '" + name + "'");
    return nullptr;
  }
  return it->second;
}

std::optional<std::string> AssetManager::getXml(const std::string& name) const {
  auto it = xml_.find(name);
  if (it == xml_.end()) return std::nullopt;
  return it->second;
}

}  // namespace eng
