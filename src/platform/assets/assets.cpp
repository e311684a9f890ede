#include "assets/assets.h"

#include <fstream>
#include <sstream>

#include "core/engine.h"
#include "core/log.h"

namespace eng {

namespace {
ImageDecoder& decoderRef() {
  static ImageDecoder d;
  return d;
}
std::string& rootRef() {
  static std::string r = ".";
  return r;
}
}  // namespace

void setImageDecoder(ImageDecoder d) { decoderRef() = std::move(d); }

std::shared_ptr<PixelBuffer> decodeImage(const std::string& path, std::string& err) {
  if (!decoderRef()) {
    err = "no image decoder installed (" + path + ")";
    return nullptr;
  }
  return decoderRef()(path, err);
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

const std::string& contentRoot() { return rootRef(); }
void setContentRoot(std::string dir) { rootRef() = dir.empty() ? "." : std::move(dir); }
std::string contentPath(const std::string& relative) { return rootRef() + "/" + relative; }

void AssetManager::enqueue(const std::string& name, const std::string& path, Kind kind) {
  queue_.push_back({name, path, kind});
}

void AssetManager::loadQueue(std::function<void(double)> onProgress, size_t perStep) {
  onProgress_ = std::move(onProgress);
  perStep_ = perStep ? perStep : 1;
  total_ = queue_.size();
  done_ = 0;
  loading_ = true;
  // Loading happens on the following steps, never inside the call, as a background loader would.
  auto hook = std::make_shared<uint64_t>(0);
  *hook = engine().addStepHook([this, hook] {
    step();
    if (!loading_) engine().removeStepHook(*hook);
  });
}

void AssetManager::step() {
  if (!loading_) return;
  for (size_t n = 0; n < perStep_ && done_ < total_; ++n) {
    const Item item = queue_[done_];
    std::string err;
    if (item.kind == Kind::Picture) {
      auto px = decodeImage(item.path, err);
      if (px) {
        textures_[item.name] = Texture::fromPixels(px);
      } else {
        errors_.push_back(item.path + ": " + err);
        log("asset '" + item.name + "' could not be loaded: " + item.path + " (" + err + ")");
      }
    } else {
      std::string text;
      if (readFile(item.path, text)) {
        xml_[item.name] = std::move(text);
      } else {
        errors_.push_back(item.path + ": cannot read");
        log("asset '" + item.name + "' could not be read: " + item.path);
      }
    }
    ++done_;
    if (done_ < total_ && onProgress_) onProgress_(static_cast<double>(done_) / static_cast<double>(total_));
  }
  if (done_ >= total_) {
    loading_ = false;
    queue_.clear();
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
