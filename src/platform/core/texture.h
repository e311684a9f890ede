#pragma once
// Pixel buffers, textures (regions of a pixel buffer) and texture atlases.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geom.h"

namespace eng {

// A straight-alpha RGBA8 pixel buffer owned by the CPU. Backends upload it on first use and
// keep their native handle in `native`, so a texture is decoded once and drawn many times.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  // Every pixel is fully opaque (a picture without transparency): drawn at full opacity and
  // untinted, it is copied instead of blended.
  bool opaque = false;
  // A loaded picture: a backend that frees uploaded pixels frees these once it holds them as a
  // texture (see dropPixels).
  bool dropAfterUpload = false;
  // The picture's file, kept when the decoded pixels were freed before any upload (the window
  // keeps only what it shows decoded); a backend decodes it again when it first draws it.
  std::string encoded;
  // Frees the pixels (size and flags stay); from then on the buffer draws from its native
  // texture, or from `encoded`.
  void dropPixels() const { std::vector<uint8_t>().swap(const_cast<PixelBuffer*>(this)->rgba); }
  mutable std::shared_ptr<void> native;
  uint64_t serial = nextSerial();
  static uint64_t nextSerial() {
    static uint64_t s = 0;
    return ++s;
  }
};

// A texture is a rectangle of a pixel buffer (a whole picture, or one frame of an atlas).
class Texture {
 public:
  Texture(std::shared_ptr<const PixelBuffer> pixels, Rect region)
      : pixels_(std::move(pixels)), region_(region), opaque_(pixels_ && pixels_->opaque) {}
  static std::shared_ptr<Texture> fromPixels(std::shared_ptr<const PixelBuffer> pixels) {
    Rect r{0, 0, static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    return std::make_shared<Texture>(std::move(pixels), r);
  }
  float width() const { return region_.width; }
  float height() const { return region_.height; }
  const Rect& region() const { return region_; }
  const std::shared_ptr<const PixelBuffer>& pixels() const { return pixels_; }
  // Every pixel of the region is fully opaque, so drawing it needs no blending.
  bool opaque() const { return opaque_; }
  void setOpaque(bool o) { opaque_ = o; }

 private:
  std::shared_ptr<const PixelBuffer> pixels_;
  Rect region_;
  bool opaque_;
};
using TexturePtr = std::shared_ptr<Texture>;

// True when every pixel of the rectangle (x, y, w, h) of px has alpha 255 (false when the
// pixels are not at hand). Stops at the first pixel that is not, so a transparent picture costs
// little.
bool regionOpaque(const PixelBuffer& px, int x, int y, int w, int h);

// Textures drawn from vector shapes: a filled rounded rectangle, rendered once at the given
// content scale into a transparent buffer of (w * scale) x (h * scale) pixels.
std::shared_ptr<PixelBuffer> drawRoundedRect(float w, float h, float cornerW, float cornerH, uint32_t rgb, float alpha,
                                             float contentScale = 1.0f);

// A named set of frames of one picture, read from an XML frame list:
// <TextureAtlas imagePath="..."><SubTexture name="a.png" x=".." y=".." width=".." height=".."/>...</TextureAtlas>
class TextureAtlas {
 public:
  // Builds the atlas; frames that fall outside the picture or are malformed are skipped with a log line.
  TextureAtlas(TexturePtr picture, const std::string& xml, const std::string& sourceName = "atlas");
  // Reads a frame list for a picture of the given size: the frames it may use, by name, and one
  // line naming the list for each frame it refuses (a missing or non-finite number, an empty
  // rectangle or one outside the picture, a repeated name). False when it is no frame list at all.
  static bool readFrames(const std::string& xml, float pictureWidth, float pictureHeight, const std::string& source,
                         std::map<std::string, Rect>& frames, std::vector<std::string>& problems);
  // Null when absent, reported as a content failure (the game names only frames its atlases
  // are built with).
  TexturePtr getTexture(const std::string& name) const;
  // Every frame whose name begins with prefix, in name order; none is a content failure too.
  std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
  std::vector<std::string> names() const;
  bool valid() const { return valid_; }

 private:
  TexturePtr picture_;
  std::map<std::string, TexturePtr> frames_;
  std::string source_;
  bool valid_ = false;
};

}  // namespace eng
