#include "core/texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace eng {

std::shared_ptr<PixelBuffer> drawRoundedRect(float w, float h, float cornerW, float cornerH, uint32_t rgb, float alpha,
                                             float contentScale) {
  auto buf = std::make_shared<PixelBuffer>();
  int pw = std::max(1, static_cast<int>(std::lround(w * contentScale)));
  int ph = std::max(1, static_cast<int>(std::lround(h * contentScale)));
  buf->width = pw;
  buf->height = ph;
  buf->rgba.assign(static_cast<size_t>(pw) * ph * 4, 0);
  // Corners are quarter ellipses with radii rx, ry; coverage is sampled 4x4 per pixel.
  double rx = std::min<double>(cornerW * contentScale / 2.0, pw / 2.0);
  double ry = std::min<double>(cornerH * contentScale / 2.0, ph / 2.0);
  uint8_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  auto inside = [&](double px, double py) {
    double cx = px < rx ? rx : (px > pw - rx ? pw - rx : px);
    double cy = py < ry ? ry : (py > ph - ry ? ph - ry : py);
    if (cx == px || cy == py) return true;  // not in a corner square
    if (rx <= 0 || ry <= 0) return true;
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
      uint8_t* p = &buf->rgba[(static_cast<size_t>(y) * pw + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<uint8_t>(std::lround(255.0 * alpha * hits / 16.0));
    }
  }
  return buf;
}

bool regionOpaque(const PixelBuffer& px, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > px.width || y + h > px.height) return false;
  if (px.opaque) return true;
  if (px.rgba.size() < static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4) return false;
  // The edges first: a picture with transparency almost always shows it there.
  auto row = [&](int yy) {
    const uint8_t* p = &px.rgba[(static_cast<size_t>(yy) * px.width + x) * 4 + 3];
    for (int i = 0; i < w; ++i, p += 4)
      if (*p != 255) return false;
    return true;
  };
  if (!row(y) || !row(y + h - 1)) return false;
  for (int yy = y + 1; yy < y + h - 1; ++yy)
    if (!row(yy)) return false;
  return true;
}

TextureAtlas::TextureAtlas(TexturePtr picture, const std::string& xml, const std::string& sourceName)
    : picture_(std::move(picture)), source_(sourceName) {
  if (!picture_) {
    log("atlas " + source_ + ": no picture");
    return;
  }
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    log("atlas " + source_ + ": frame list is not well-formed XML (" + res.description() + ")");
    return;
  }
  auto root = doc.child("TextureAtlas");
  if (!root) {
    log("atlas " + source_ + ": no TextureAtlas element");
    return;
  }
  const Rect& base = picture_->region();
  for (auto sub : root.children("SubTexture")) {
    std::string name = sub.attribute("name").as_string();
    auto num = [&](const char* a, bool& ok) {
      auto at = sub.attribute(a);
      if (!at) ok = false;
      return at.as_float(-1);
    };
    bool ok = !name.empty();
    float x = num("x", ok), y = num("y", ok), w = num("width", ok), h = num("height", ok);
    if (!ok || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > base.width || y + h > base.height) {
      log("atlas " + source_ + ": skipped malformed frame '" + name + "'");
      continue;
    }
    auto frame = std::make_shared<Texture>(picture_->pixels(), Rect{base.x + x, base.y + y, w, h});
    // An opaque frame of an atlas with transparency (a backdrop beside the cut-outs) gets pixels
    // of its own without transparency, so it is copied, and faded on the fast path, like any
    // opaque picture.
    if (const auto& px = picture_->pixels(); px && !px->opaque) {
      const Rect& r = frame->region();
      int fx = static_cast<int>(r.x), fy = static_cast<int>(r.y), fw = static_cast<int>(r.width),
          fh = static_cast<int>(r.height);
      if (fx == r.x && fy == r.y && fw == r.width && fh == r.height && regionOpaque(*px, fx, fy, fw, fh)) {
        auto own = std::make_shared<PixelBuffer>();
        own->width = fw;
        own->height = fh;
        own->opaque = true;
        own->rgba.resize(static_cast<size_t>(fw) * static_cast<size_t>(fh) * 4);
        for (int row = 0; row < fh; ++row)
          std::copy_n(&px->rgba[(static_cast<size_t>(fy + row) * px->width + fx) * 4], static_cast<size_t>(fw) * 4,
                      &own->rgba[static_cast<size_t>(row) * fw * 4]);
        frame = Texture::fromPixels(own);
      }
    }
    frames_[name] = std::move(frame);
  }
  valid_ = true;
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    log("atlas " + source_ + ": no frame '" + name + "'");
    return nullptr;
  }
  return it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  for (auto& [n, t] : frames_)  // std::map keeps name order
    if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(t);
  return out;
}

std::vector<std::string> TextureAtlas::names() const {
  std::vector<std::string> out;
  for (auto& [n, t] : frames_) out.push_back(n);
  return out;
}

}  // namespace eng
