#include "sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace eng::sdl {

Letterbox fitLetterbox(int outW, int outH, float stageW, float stageH) {
  Letterbox box;
  if (outW <= 0 || outH <= 0 || stageW <= 0 || stageH <= 0) return box;
  box.scale = std::min(static_cast<float>(outW) / stageW, static_cast<float>(outH) / stageH);
  box.w = std::min(outW, static_cast<int>(std::lround(stageW * box.scale)));
  box.h = std::min(outH, static_cast<int>(std::lround(stageH * box.scale)));
  box.x = (outW - box.w) / 2;
  box.y = (outH - box.h) / 2;
  return box;
}

Point outputToStage(const Letterbox& box, float outX, float outY) {
  if (box.scale <= 0) return {outX, outY};
  return {(outX - static_cast<float>(box.x)) / box.scale, (outY - static_cast<float>(box.y)) / box.scale};
}

namespace {

// What a pixel buffer's `native` slot holds once this backend has drawn it.
struct NativeTexture {
  static constexpr uint32_t MAGIC = 0x53444c54;  // "SDLT"
  uint32_t magic = MAGIC;
  std::shared_ptr<SdlRenderer::Life> life;
  SDL_Texture* texture = nullptr;  // null: the upload failed once, so it is not tried every frame
  NativeTexture() = default;
  NativeTexture(const NativeTexture&) = delete;
  NativeTexture& operator=(const NativeTexture&) = delete;
  ~NativeTexture() {
    // A dead renderer has freed its textures already.
    if (texture && life && life->alive) SDL_DestroyTexture(texture);
  }
};

SDL_Color vertexColor(uint32_t rgb, float alpha) {
  float a = std::clamp(alpha, 0.0f, 1.0f);
  return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                   static_cast<Uint8>(rgb & 0xFF), static_cast<Uint8>(std::lround(a * 255.0f))};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), life_(std::make_shared<Life>()) {
  life_->renderer = renderer;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  life_->alive = false;
  life_->renderer = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::beginFrame(const Letterbox& box, float stageW, float stageH) {
  box_ = box;
  stageW_ = stageW;
  stageH_ = stageH;
  clips_.clear();
  if (!renderer_) return;
  SDL_Rect vp{box.x, box.y, box.w, box.h};
  SDL_RenderSetViewport(renderer_, &vp);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The stage itself is the outermost clip: what lies beyond it never reaches the bars.
  clips_.push_back(Rect{0, 0, stageW, stageH});
  applyClip();
}

void SdlRenderer::endFrame() {
  clips_.clear();
  clipEmpty_ = false;
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::pushClip(const Rect& stageRect) {
  Rect r = clips_.empty() ? stageRect : clips_.back().intersect(stageRect);
  if (r.width < 0) r.width = 0;
  if (r.height < 0) r.height = 0;
  clips_.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  // The stage clip of beginFrame stays; an unmatched pop does nothing.
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  // Output pixels, relative to the viewport. Edges round to the nearest pixel boundary, so two
  // clips that touch in stage units touch on screen too.
  float s = box_.scale;
  int x0 = static_cast<int>(std::lround(r.x * s)), y0 = static_cast<int>(std::lround(r.y * s));
  int x1 = static_cast<int>(std::lround(r.right() * s)), y1 = static_cast<int>(std::lround(r.bottom() * s));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, box_.w);
  y1 = std::min(y1, box_.h);
  clipEmpty_ = x1 <= x0 || y1 <= y0;
  if (clipEmpty_) return;  // nothing draws until the clip is popped
  SDL_Rect cr{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &cr);
}

void* SdlRenderer::textureFor(const PixelBuffer& px) {
  if (auto* nt = static_cast<NativeTexture*>(px.native.get());
      nt && nt->magic == NativeTexture::MAGIC && nt->life == life_) {
    return nt->texture;
  }
  auto nt = std::make_shared<NativeTexture>();
  nt->life = life_;
  if (px.width > 0 && px.height > 0 &&
      px.rgba.size() >= static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (t && SDL_UpdateTexture(t, nullptr, px.rgba.data(), px.width * 4) == 0) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      nt->texture = t;
      ++stats_.uploads;
    } else {
      if (t) SDL_DestroyTexture(t);
      log("renderer: cannot upload a " + std::to_string(px.width) + "x" + std::to_string(px.height) +
          " picture: " + SDL_GetError());
    }
  }
  px.native = nt;  // replaces (and frees) a texture made by another renderer
  return nt->texture;
}

void SdlRenderer::emit(void* texture, const Point (&c)[4], const float (&uv)[4], uint32_t rgb, float alpha) {
  SDL_Color col = vertexColor(rgb, alpha);
  float s = box_.scale;
  SDL_Vertex v[4];
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{c[i].x * s, c[i].y * s};
    v[i].color = col;
    v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(texture), v, 4, indices, 6) == 0) stats_.triangles += 2;
}

void SdlRenderer::drawTexture(const Texture& tex, const Matrix& m, float alpha, uint32_t tint) {
  if (!renderer_ || clipEmpty_ || alpha <= 0) return;
  const auto& px = tex.pixels();
  if (!px || px->width <= 0 || px->height <= 0) return;
  float w = tex.width(), h = tex.height();
  if (w <= 0 || h <= 0) return;
  void* t = textureFor(*px);
  if (!t) return;
  const Rect& r = tex.region();
  float pw = static_cast<float>(px->width), ph = static_cast<float>(px->height);
  const float uv[4] = {r.x / pw, r.y / ph, r.right() / pw, r.bottom() / ph};
  const Point c[4] = {m.apply(0, 0), m.apply(w, 0), m.apply(w, h), m.apply(0, h)};
  emit(t, c, uv, tint, alpha);
}

void SdlRenderer::drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) {
  if (!renderer_ || clipEmpty_ || alpha <= 0 || w <= 0 || h <= 0) return;
  const float uv[4] = {0, 0, 0, 0};
  const Point c[4] = {m.apply(0, 0), m.apply(w, 0), m.apply(w, h), m.apply(0, h)};
  emit(nullptr, c, uv, rgb, alpha);
}

}  // namespace eng::sdl
