/*
 * Paints filled rounded rectangles into new pixel buffers, and cuts one picture into named
 * textures by an XML frame list. The atlas constructor does all the cutting: readFrames yields
 * checked rectangles and a line for each refusal, the lines are logged, and each rectangle becomes
 * a texture. A frame normally shares the picture's buffer; one that regionOpaque finds solid may
 * get a buffer of its own. The lookups then only read the finished, name-ordered map, and report a
 * miss through contentFailure.
 */
#include "core/texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/failure.h"
#include "core/log.h"

namespace eng {

std::shared_ptr<PixelBuffer> drawRoundedRect(float w, float h, float cornerW, float cornerH, uint32_t rgb, float alpha,
                                             float contentScale) {
  auto buf = std::make_shared<PixelBuffer>();
  // At least one pixel each way, so a tiny or zero size still gives a usable buffer. A width of
  // 10.4 at scale 1.5 is 15.6, which rounds to 16.
  int pw = std::max(1, static_cast<int>(std::lround(w * contentScale)));
  int ph = std::max(1, static_cast<int>(std::lround(h * contentScale)));
  buf->width = pw;
  buf->height = ph;
  buf->rgba.assign(static_cast<size_t>(pw) * ph * 4, 0);
  // Corners are quarter ellipses with radii rx, ry; coverage is sampled 4x4 per pixel.
  double rx = std::min<double>(cornerW * contentScale / 2.0, pw / 2.0);
  // The corner size is the ellipse's full height, hence the halving: 20 at scale 2 gives a radius
  // of 20 pixels. The cap at half the buffer keeps opposite corners from overlapping.
  double ry = std::min<double>(cornerH * contentScale / 2.0, ph / 2.0);
  uint8_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Moves the sample to the nearest point of the rectangle left after taking the radii off each
  // side. With pw 10 and rx 3, px 1 moves to 3, px 9 to 7, and px 5 stays. Only a sample moved on
  // both axes lies in a corner and needs the ellipse test.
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
      // Coverage scales the alpha alone, as the buffer holds straight alpha: 8 hits of 16 at alpha
      // 0.5 give 63.75, stored as 64.
      p[3] = static_cast<uint8_t>(std::lround(255.0 * alpha * hits / 16.0));
    }
  }
  return buf;
}

bool TextureAtlas::readFrames(const std::string& xml, float pictureWidth, float pictureHeight,
                              const std::string& source, std::map<std::string, Rect>& frames,
                              std::vector<std::string>& problems) {
  frames.clear();
  problems.clear();
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    problems.push_back("frame list " + source + " is not well-formed XML (" + res.description() + ")");
    return false;
  }
  auto root = doc.child("TextureAtlas");
  if (!root) {
    problems.push_back("frame list " + source + " has no TextureAtlas element");
    return false;
  }
  for (auto sub : root.children("SubTexture")) {
    std::string name = sub.attribute("name").as_string();
    // Holds the first reason found; later checks run only while it is empty, so a refused frame
    // adds exactly one line.
    std::string why;
    auto num = [&](const char* a) {
      auto at = sub.attribute(a);
      if (!at) {
        if (why.empty()) why = std::string("no ") + a;
        return 0.0f;
      }
      const char* text = at.value();
      char* end = nullptr;
      float v = std::strtof(text, &end);
      while (end && (*end == ' ' || *end == '\t')) ++end;
      // The whole text must be a number, trailing blanks aside: "12 " reads as 12, while "12px"
      // and an empty value become NaN and are refused.
      if (end == text || !end || *end != '\0') v = std::numeric_limits<float>::quiet_NaN();
      // Comparisons with NaN are all false, so a non-finite value would slip past the checks below.
      if (!std::isfinite(v) && why.empty()) why = std::string(a) + " is not a finite number";
      return v;
    };
    float x = num("x"), y = num("y"), w = num("width"), h = num("height");
    if (name.empty() && why.empty()) why = "no name";
    if (why.empty() && (w <= 0 || h <= 0)) why = "empty rectangle";
    // Touching the edge is allowed: x 96 with width 32 fits a picture 128 wide.
    if (why.empty() && (x < 0 || y < 0 || x + w > pictureWidth || y + h > pictureHeight))
      why = "rectangle outside the " + std::to_string(static_cast<int>(pictureWidth)) + " x " +
            std::to_string(static_cast<int>(pictureHeight)) + " picture";
    // The first accepted frame keeps the name; a refused one does not reserve it.
    if (why.empty() && frames.count(name)) why = "repeated name";
    if (!why.empty()) {
      problems.push_back("frame list " + source + ": frame '" + name + "': " + why);
      continue;
    }
    frames[name] = Rect{x, y, w, h};
  }
  // True even when every frame was refused, so callers must look at problems too.
  return true;
}

bool regionOpaque(const PixelBuffer& px, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > px.width || y + h > px.height) return false;
  if (px.opaque) return true;
  // dropPixels empties rgba but keeps the size, so this check prevents reading past the end.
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
  // The picture may itself be a region of a larger buffer, so frames shift by its corner: a base x
  // of 100 and a frame x of 20 give 120.
  const Rect& base = picture_->region();
  std::map<std::string, Rect> rects;
  std::vector<std::string> problems;
  valid_ = readFrames(xml, base.width, base.height, source_, rects, problems);
  for (auto& p : problems) log(p);
  for (auto& [name, r0] : rects) {
    auto frame = std::make_shared<Texture>(picture_->pixels(), Rect{base.x + r0.x, base.y + r0.y, r0.width, r0.height});
    // An opaque frame of an atlas with transparency (a backdrop beside the cut-outs) gets pixels
    // of its own without transparency, so it is copied, and faded on the fast path, like any
    // opaque picture.
    if (const auto& px = picture_->pixels(); px && !px->opaque) {
      const Rect& r = frame->region();
      int fx = static_cast<int>(r.x), fy = static_cast<int>(r.y), fw = static_cast<int>(r.width),
          fh = static_cast<int>(r.height);
      // Only whole-pixel rectangles can be copied exactly; an x of 10.5 truncates to 10, differs,
      // and the frame stays shared.
      if (fx == r.x && fy == r.y && fw == r.width && fh == r.height && regionOpaque(*px, fx, fy, fw, fh)) {
        auto own = std::make_shared<PixelBuffer>();
        own->width = fw;
        own->height = fh;
        // Must be set before fromPixels, because a Texture reads this flag once, in its
        // constructor.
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
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    // The frame lists are checked at start against the frames their atlases were built with, so
    // a frame asked for and not found is one the content was never built with: broken content.
    contentFailure("frame list " + source_ + ": no frame '" + name + "'");
    return nullptr;
  }
  return it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  // Name order is textual, so "walk10" comes before "walk2". An empty prefix matches every frame.
  for (auto& [n, t] : frames_)  // std::map keeps name order
    if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(t);
  if (out.empty()) contentFailure("frame list " + source_ + ": no frame whose name begins with '" + prefix + "'");
  return out;
}

std::vector<std::string> TextureAtlas::names() const {
  std::vector<std::string> out;
  for (auto& [n, t] : frames_) out.push_back(n);
  return out;
}

}  // namespace eng
