#pragma once
// The display list drawn through an SDL_Renderer: every texture and every solid rectangle goes
// out as two triangles (SDL_RenderGeometry), so any affine matrix works (pivot, scale, rotation).
// Tint and alpha are vertex colours, blending is straight alpha, filtering is linear.
// What is opaque is copied, not blended: solid rectangles at full opacity, and opaque pictures at
// full opacity without a tint. Textures are made in the renderer's own pixel format (ARGB8888,
// or XRGB8888 for pictures without transparency), so the software renderer's fades and tints take
// its fast blitters; over a surface of our own, what lands pixel for pixel skips SDL altogether.
//
// The renderer maps the stage into its output with one uniform scale inside a viewport (the
// letterbox). Nothing is drawn outside the stage rectangle, so the bars stay black.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/geom.h"
#include "core/render.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng::sdl {

// Where a stage of stageW x stageH lands in an output of outW x outH pixels: the largest
// uniform scale that fits, centred, with bars on the two remaining sides.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;  // the viewport, in output pixels
  float scale = 1;                 // output pixels per stage unit
};
Letterbox fitLetterbox(int outW, int outH, float stageW, float stageH);
// An output pixel position (window pixels scaled to output pixels) in stage coordinates.
Point outputToStage(const Letterbox& box, float outX, float outY);

class SdlRenderer : public Renderer {
 public:
  // Takes ownership of the SDL renderer and destroys it last. Textures uploaded for pixel buffers
  // that outlive this renderer are forgotten safely (the buffer uploads again to the next one).
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }

  // When set, a loaded picture's pixels are freed once they are a texture (the window does this;
  // tests and tools that draw one buffer with several renderers keep them).
  void setDropUploadedPixels(bool drop) { dropUploaded_ = drop; }

  // A software renderer that draws into a surface of ours may draw pictures that land pixel for
  // pixel straight into that surface with our own blending (sdl/soft_blit.h), several times faster
  // than SDL's. Textures are then made streaming, so their pixels can be read back in place.
  // Ignored (false) for any other renderer or surface format, or when SDL does not hand back a
  // streaming texture's pixels as they were uploaded. Call before the first texture is made.
  bool setDirectTarget(SDL_Surface* target);

  // Starts a frame: sets the viewport and scale and clips to the stage (0, 0, stageW, stageH).
  void beginFrame(const Letterbox& box, float stageW, float stageH);
  void endFrame();

  void drawTexture(const Texture& tex, const Matrix& m, float alpha, uint32_t tint) override;
  void drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) override;
  void clearStage(uint32_t rgb, float w, float h) override;
  void pushClip(const Rect& stageRect) override;
  void popClip() override;

  // Counters for tests and benchmarks.
  struct Stats {
    uint64_t uploads = 0;    // pixel buffers turned into textures
    uint64_t triangles = 0;  // triangles sent since construction
    uint64_t direct = 0;     // pictures drawn straight into the target surface
  };
  const Stats& stats() const { return stats_; }

  // Shared by every texture this renderer made; cleared when the renderer goes away.
  struct Life {
    SDL_Renderer* renderer = nullptr;
    bool alive = true;
  };

 private:
  void applyClip();
  bool drawDirect(SDL_Texture* texture, const Point (&corners)[4], const float (&uv)[4], unsigned alpha, bool blend);
  int textureAccess() const;
  // An opaque picture of one colour, at least w x h output pixels (kept for the next frames).
  SDL_Texture* solidTexture(uint32_t rgb, int w, int h);
  void* textureFor(const PixelBuffer& px);
  void emit(void* texture, const Point (&corners)[4], const float (&uv)[4], uint32_t rgb, float alpha, bool blend);

  SDL_Renderer* renderer_;
  std::shared_ptr<Life> life_;
  Letterbox box_;
  float stageW_ = 0, stageH_ = 0;
  std::vector<Rect> clips_;  // in stage coordinates, each already intersected with the one below
  bool clipEmpty_ = false;
  int clipPx_[4] = {0, 0, 0, 0};  // the clip in output pixels, relative to the viewport: x0, y0, x1, y1
  SDL_Surface* direct_ = nullptr;
  Stats stats_;
  bool software_ = false;
  bool dropUploaded_ = false;
  struct Solid {
    uint32_t rgb;
    int w, h;
    SDL_Texture* texture;
  };
  std::vector<Solid> solids_;
  // Tinted or faded copies of pictures with transparency, for the software renderer (see
  // drawTexture); the least recently drawn go when the budget is full.
  struct Modulated {
    uint64_t serial;
    int x, y, w, h;
    uint32_t key;  // tint and opacity as vertex colour bytes
    uint64_t lastFrame;
    SDL_Texture* texture;
  };
  static constexpr size_t MODULATED_BUDGET = 16u << 20;
  SDL_Texture* modulated(const Texture& tex, uint32_t tint, float alpha);

  std::vector<Modulated> modulated_;
  // The rows of a picture with transparency that are all opaque, as an opaque texture of their
  // own (null when they are not most of the picture).
  struct Band {
    int top = 0, bottom = 0;
    SDL_Texture* texture = nullptr;
  };
  struct BandKey {
    uint64_t serial;
    int x, y, w, h;
    bool operator<(const BandKey& o) const {
      return std::tie(serial, x, y, w, h) < std::tie(o.serial, o.x, o.y, o.w, o.h);
    }
  };
  const Band& bandOf(const Texture& tex);
  std::map<BandKey, Band> bands_;
  size_t modulatedBytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace eng::sdl
