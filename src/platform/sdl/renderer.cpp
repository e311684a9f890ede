#include "sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/log.h"
#include "sdl/image_decoder.h"
#include "sdl/soft_blit.h"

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
  if (renderer_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
  }
}

SdlRenderer::~SdlRenderer() {
  for (auto& s : solids_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  for (auto& m : modulated_) SDL_DestroyTexture(m.texture);
  for (auto& [k, b] : bands_)
    if (b.texture) SDL_DestroyTexture(b.texture);
  life_->alive = false;
  life_->renderer = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::beginFrame(const Letterbox& box, float stageW, float stageH) {
  ++frame_;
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
    clipPx_[0] = clipPx_[1] = 0;
    clipPx_[2] = box_.w;
    clipPx_[3] = box_.h;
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
  clipPx_[0] = x0;
  clipPx_[1] = y0;
  clipPx_[2] = x1;
  clipPx_[3] = y1;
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
  const size_t need = static_cast<size_t>(std::max(px.width, 0)) * static_cast<size_t>(std::max(px.height, 0)) * 4;
  if (px.width > 0 && px.height > 0) {
    // The renderer's own format: RGBA bytes are reordered once here, not in every blit. A picture
    // without transparency keeps no alpha channel, so its fades take the fast whole-surface path.
    Uint32 format = px.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    std::vector<uint8_t> native;
    std::string err;
    bool ready = false;
    if (px.rgba.size() >= need) {
      native.resize(need);
      ready = SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.width * 4, format,
                                native.data(), px.width * 4) == 0;
      if (!ready) err = SDL_GetError();
    } else if (!px.encoded.empty()) {
      // A picture kept only as its file is decoded now, straight into the texture's format.
      ready = decodeImageBytesAs(px.encoded, format, px.width, px.height, native, err);
    } else {
      err = "no pixels";
    }
    SDL_Texture* t = ready ? SDL_CreateTexture(renderer_, format, textureAccess(), px.width, px.height) : nullptr;
    if (t && SDL_UpdateTexture(t, nullptr, native.data(), px.width * 4) == 0) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      nt->texture = t;
      ++stats_.uploads;
    } else {
      if (t) SDL_DestroyTexture(t);
      log("renderer: cannot upload a " + std::to_string(px.width) + "x" + std::to_string(px.height) +
          " picture: " + (ready ? SDL_GetError() : err));
    }
  }
  px.native = nt;  // replaces (and frees) a texture made by another renderer
  if (nt->texture && dropUploaded_ && px.dropAfterUpload) px.dropPixels();
  return nt->texture;
}

void SdlRenderer::emit(void* texture, const Point (&c)[4], const float (&uv)[4], uint32_t rgb, float alpha,
                       bool blend) {
  SDL_Color col = vertexColor(rgb, alpha);
  if (direct_ && texture && (rgb & 0xFFFFFF) == 0xFFFFFF &&
      drawDirect(static_cast<SDL_Texture*>(texture), c, uv, col.a, blend))
    return;
  SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (texture) {
    SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(texture), mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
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

int SdlRenderer::textureAccess() const {
  return direct_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

bool SdlRenderer::setDirectTarget(SDL_Surface* target) {
  direct_ = nullptr;
  if (!renderer_ || !software_ || !target || SDL_MUSTLOCK(target)) return false;
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888)
    return false;
  // The pixels are read from the texture itself: make sure a streaming texture hands back what
  // was uploaded into it.
  const uint32_t probe[4] = {0x01020304u, 0xFF00FF00u, 0x80FFFFFFu, 0x00000000u};
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 2, 2);
  bool same = false;
  if (t && SDL_UpdateTexture(t, nullptr, probe, 8) == 0) {
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
      const auto* b = static_cast<const uint8_t*>(px);
      same = pitch >= 8 && std::memcmp(b, probe, 8) == 0 && std::memcmp(b + pitch, probe + 2, 8) == 0;
      SDL_UnlockTexture(t);
    }
  }
  if (t) SDL_DestroyTexture(t);
  if (same) direct_ = target;
  return same;
}

bool SdlRenderer::drawDirect(SDL_Texture* texture, const Point (&c)[4], const float (&uv)[4], unsigned alpha,
                             bool blend) {
  if (clipEmpty_) return true;
  // Only an upright picture that lands on whole pixels, one texel to one pixel.
  const float s = box_.scale;
  auto whole = [](float v, int& out) {
    float r = std::round(v);
    if (std::fabs(v - r) > 1e-3f || std::fabs(r) > 1e6f) return false;
    out = static_cast<int>(r);
    return true;
  };
  if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  int x0, y0, x1, y1;
  if (!whole(c[0].x * s, x0) || !whole(c[0].y * s, y0) || !whole(c[2].x * s, x1) || !whole(c[2].y * s, y1) ||
      x1 <= x0 || y1 <= y0)
    return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  int u0, v0, u1, v1;
  if (!whole(uv[0] * static_cast<float>(tw), u0) || !whole(uv[1] * static_cast<float>(th), v0) ||
      !whole(uv[2] * static_cast<float>(tw), u1) || !whole(uv[3] * static_cast<float>(th), v1))
    return false;
  if (u1 - u0 != x1 - x0 || v1 - v0 != y1 - y0 || u0 < 0 || v0 < 0 || u1 > tw || v1 > th) return false;
  // What of it shows inside the clip and the target.
  int cx0 = std::max(clipPx_[0], -box_.x), cy0 = std::max(clipPx_[1], -box_.y);
  int cx1 = std::min(clipPx_[2], direct_->w - box_.x), cy1 = std::min(clipPx_[3], direct_->h - box_.y);
  int dx0 = std::max(x0, cx0), dy0 = std::max(y0, cy0), dx1 = std::min(x1, cx1), dy1 = std::min(y1, cy1);
  if (dx1 <= dx0 || dy1 <= dy0) return true;
  void* src = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &src, &pitch) != 0) return false;
  // What SDL has queued so far lands first.
  SDL_RenderFlush(renderer_);
  blit::Pixels to{static_cast<uint8_t*>(direct_->pixels) + static_cast<size_t>(box_.y + dy0) * direct_->pitch +
                      static_cast<size_t>(box_.x + dx0) * 4,
                  direct_->pitch};
  blit::Source from{static_cast<const uint8_t*>(src) + static_cast<size_t>(v0 + dy0 - y0) * pitch +
                        static_cast<size_t>(u0 + dx0 - x0) * 4,
                    pitch};
  const int w = dx1 - dx0, h = dy1 - dy0;
  if (format == SDL_PIXELFORMAT_RGB888 || !blend) {
    if (blend) blit::fade(to, from, w, h, alpha);
    else blit::copy(to, from, w, h);
  } else {
    blit::blend(to, from, w, h, alpha);
  }
  SDL_UnlockTexture(texture);
  ++stats_.direct;
  stats_.triangles += 2;
  return true;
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
  // Only an untinted, fully shown picture without transparency can be copied; scaled or turned
  // it still covers whole pixels of its own, so copying stays right.
  bool untinted = (tint & 0xFFFFFF) == 0xFFFFFF;
  bool blend = !(tex.opaque() && alpha >= 1.0f && untinted);
  // Drawn straight into the target, a fade costs no more than a copy: no faded copies needed.
  if (direct_ && untinted && drawDirect(static_cast<SDL_Texture*>(t), c, uv, vertexColor(tint, alpha).a, blend)) return;
  if (software_ && !px->opaque && (!untinted || vertexColor(tint, alpha).a < 255)) {
    // The software renderer tints or fades a picture with transparency pixel by pixel on its
    // slowest path; blending a copy that already carries the tint and the fade is several times
    // faster, and text (tinted glyphs) finds its copy ready frame after frame.
    const float full[4] = {0, 0, 1, 1};
    if (untinted) {
      // A picture opaque but for a few rows at its edges (a door with rounded corners) fades its
      // opaque rows on the fast whole-surface path and only the edge rows as a faded copy.
      const Band& band = bandOf(tex);
      if (band.texture) {
        const Rect& r = tex.region();
        auto rows = [&](float y0, float y1) {
          return std::array<Point, 4>{m.apply(0, y0), m.apply(w, y0), m.apply(w, y1), m.apply(0, y1)};
        };
        auto strip = [&](float y0, float y1) {
          if (y1 <= y0) return true;
          Texture part(tex.pixels(), Rect{r.x, r.y + y0, r.width, y1 - y0});
          SDL_Texture* mod = modulated(part, tint, alpha);
          if (!mod) return false;
          auto q = rows(y0, y1);
          emit(mod, {q[0], q[1], q[2], q[3]}, full, 0xFFFFFF, 1.0f, true);
          return true;
        };
        const float top = static_cast<float>(band.top), bottom = static_cast<float>(band.bottom);
        auto q = rows(top, bottom);
        emit(band.texture, {q[0], q[1], q[2], q[3]}, full, tint, alpha, true);
        if (strip(0, top) && strip(bottom, h)) return;
        // Without the edge copies (no room left): the edges the general way.
        for (auto [y0, y1] : {std::pair{0.0f, top}, std::pair{bottom, h}}) {
          if (y1 <= y0) continue;
          auto e = rows(y0, y1);
          const float euv[4] = {uv[0], (r.y + y0) / ph, uv[2], (r.y + y1) / ph};
          emit(t, {e[0], e[1], e[2], e[3]}, euv, tint, alpha, true);
        }
        return;
      }
    }
    if (SDL_Texture* mod = modulated(tex, tint, alpha)) {
      emit(mod, c, full, 0xFFFFFF, 1.0f, true);
      return;
    }
  }
  emit(t, c, uv, tint, alpha, blend);
}

const SdlRenderer::Band& SdlRenderer::bandOf(const Texture& tex) {
  const PixelBuffer& px = *tex.pixels();
  const Rect& r = tex.region();
  BandKey key{px.serial, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
              static_cast<int>(r.height)};
  auto it = bands_.find(key);
  if (it != bands_.end()) return it->second;
  Band band;
  const int x = key.x, y = key.y, w = key.w, h = key.h;
  bool whole = x == r.x && y == r.y && w == r.width && h == r.height && x >= 0 && y >= 0 && x + w <= px.width &&
               y + h <= px.height && px.rgba.size() >= static_cast<size_t>(px.width) * px.height * 4;
  // Only worth it for a large picture whose opaque rows are most of it.
  if (whole && static_cast<size_t>(w) * h >= 64 * 64) {
    auto opaqueRow = [&](int row) { return regionOpaque(px, x, y + row, w, 1); };
    int top = 0, bottom = h;
    while (top < h && !opaqueRow(top)) ++top;
    while (bottom > top && !opaqueRow(bottom - 1)) --bottom;
    bool solid = top < bottom && bottom - top >= h * 3 / 4 && regionOpaque(px, x, y + top, w, bottom - top);
    if (solid) {
      std::vector<uint8_t> xrgb(static_cast<size_t>(w) * (bottom - top) * 4);
      const uint8_t* from = &px.rgba[(static_cast<size_t>(y + top) * px.width + x) * 4];
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, textureAccess(), w, bottom - top);
      if (t && SDL_ConvertPixels(w, bottom - top, SDL_PIXELFORMAT_RGBA32, from, px.width * 4, SDL_PIXELFORMAT_RGB888,
                                 xrgb.data(), w * 4) == 0 &&
          SDL_UpdateTexture(t, nullptr, xrgb.data(), w * 4) == 0) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        band = Band{top, bottom, t};
      } else if (t) {
        SDL_DestroyTexture(t);
      }
    }
  }
  // A few pictures are ever faded; the map stays small.
  return bands_.emplace(key, band).first->second;
}

SDL_Texture* SdlRenderer::modulated(const Texture& tex, uint32_t tint, float alpha) {
  const PixelBuffer& px = *tex.pixels();
  const Rect& r = tex.region();
  int x = static_cast<int>(r.x), y = static_cast<int>(r.y), w = static_cast<int>(r.width),
      h = static_cast<int>(r.height);
  if (x != r.x || y != r.y || w != r.width || h != r.height || x < 0 || y < 0 || x + w > px.width ||
      y + h > px.height || px.rgba.size() < static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4)
    return nullptr;  // no pixels at hand (dropped after upload) or a region between pixels
  SDL_Color col = vertexColor(tint, alpha);
  const uint32_t key = (static_cast<uint32_t>(col.r) << 24) | (static_cast<uint32_t>(col.g) << 16) |
                       (static_cast<uint32_t>(col.b) << 8) | col.a;
  Modulated* hit = nullptr;
  Modulated* same = nullptr;  // this region in another tint or fade: filled again in place
  for (auto& m : modulated_) {
    if (m.serial != px.serial || m.x != x || m.y != y || m.w != w || m.h != h) continue;
    if (m.key == key) {
      hit = &m;
      break;
    }
    if (m.lastFrame != frame_) same = &m;
  }
  if (hit) {
    hit->lastFrame = frame_;
    return hit->texture;
  }
  if (!same) {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (bytes > MODULATED_BUDGET / 4) return nullptr;
    // The least recently drawn copies go first.
    while (modulatedBytes_ + bytes > MODULATED_BUDGET && !modulated_.empty()) {
      auto oldest = std::min_element(modulated_.begin(), modulated_.end(),
                                     [](const Modulated& a, const Modulated& b) { return a.lastFrame < b.lastFrame; });
      if (oldest->lastFrame == frame_) return nullptr;  // everything is in use this frame
      SDL_DestroyTexture(oldest->texture);
      modulatedBytes_ -= static_cast<size_t>(oldest->w) * static_cast<size_t>(oldest->h) * 4;
      modulated_.erase(oldest);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    modulated_.push_back(Modulated{px.serial, x, y, w, h, 0, frame_, t});
    modulatedBytes_ += bytes;
    same = &modulated_.back();
  }
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(same->texture, nullptr, &dst, &pitch) != 0) return nullptr;
  // What SDL's colour and alpha modulation does, once: each channel times its factor / 255.
  const uint32_t mr = col.r, mg = col.g, mb = col.b, ma = col.a;
  for (int row = 0; row < h; ++row) {
    const uint8_t* s = &px.rgba[(static_cast<size_t>(y + row) * px.width + x) * 4];
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(row) * pitch);
    for (int i = 0; i < w; ++i, s += 4) {
      uint32_t a = s[3] * ma / 255;
      d[i] = (a << 24) | ((s[0] * mr / 255) << 16) | ((s[1] * mg / 255) << 8) | (s[2] * mb / 255);
    }
  }
  SDL_UnlockTexture(same->texture);
  same->key = key;
  same->lastFrame = frame_;
  return same->texture;
}

SDL_Texture* SdlRenderer::solidTexture(uint32_t rgb, int w, int h) {
  rgb &= 0xFFFFFF;
  for (auto& s : solids_)
    if (s.rgb == rgb && s.w >= w && s.h >= h) return s.texture;
  // Few colours are ever faded; the oldest goes when a fifth comes.
  if (solids_.size() >= 4) {
    SDL_DestroyTexture(solids_.front().texture);
    solids_.erase(solids_.begin());
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, textureAccess(), w, h);
  if (!t) return nullptr;
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u | rgb);
  if (SDL_UpdateTexture(t, nullptr, px.data(), w * 4) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  solids_.push_back(Solid{rgb, w, h, t});
  return t;
}

void SdlRenderer::drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) {
  if (!renderer_ || clipEmpty_ || alpha <= 0 || w <= 0 || h <= 0) return;
  const float uv[4] = {0, 0, 0, 0};
  const Point c[4] = {m.apply(0, 0), m.apply(w, 0), m.apply(w, h), m.apply(0, h)};
  if (alpha >= 1.0f && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
    // An opaque, upright rectangle is a fill: no triangles, no blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    float s = box_.scale;
    SDL_FRect fr{c[0].x * s, c[0].y * s, (c[2].x - c[0].x) * s, (c[2].y - c[0].y) * s};
    if (SDL_RenderFillRectF(renderer_, &fr) == 0) stats_.triangles += 2;
    return;
  }
  if (software_ && alpha < 1.0f && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
    // The software renderer blends a rectangle pixel by pixel, but fades an opaque picture with
    // its fast whole-surface path: a translucent rectangle is a picture of one colour here.
    int ow = static_cast<int>(std::ceil(w * m.a * box_.scale)), oh = static_cast<int>(std::ceil(h * m.d * box_.scale));
    int tw = std::max(ow, box_.w), th = std::max(oh, box_.h);
    if (SDL_Texture* solid = solidTexture(rgb, tw, th)) {
      const float suv[4] = {0, 0, static_cast<float>(ow) / static_cast<float>(tw),
                            static_cast<float>(oh) / static_cast<float>(th)};
      const Point sc[4] = {c[0], {c[0].x + static_cast<float>(ow) / box_.scale, c[0].y},
                           {c[0].x + static_cast<float>(ow) / box_.scale, c[0].y + static_cast<float>(oh) / box_.scale},
                           {c[0].x, c[0].y + static_cast<float>(oh) / box_.scale}};
      // Only a rectangle of whole output pixels is a plain copy of part of the picture.
      bool exact = static_cast<float>(ow) == w * m.a * box_.scale && static_cast<float>(oh) == h * m.d * box_.scale;
      if (exact) {
        emit(solid, sc, suv, 0xFFFFFF, alpha, true);
        return;
      }
    }
  }
  emit(nullptr, c, uv, rgb, alpha, alpha < 1.0f);
}

void SdlRenderer::clearStage(uint32_t rgb, float w, float h) {
  if (!renderer_) return;
  // A letterboxed stage fills only its viewport; one that covers the whole output clears it.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (box_.x == 0 && box_.y == 0 && box_.w == outW && box_.h == outH && clips_.size() <= 1 && !clipEmpty_) {
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  drawRect(Matrix{}, w, h, rgb, 1.0f);
}

}  // namespace eng::sdl
