/*
 * Gives the display tree its behaviour: containers own their children through shared pointers, and
 * each child holds a plain pointer back to its parent. Drawing and hit tests go down the tree,
 * drawing with accumulated matrices and alpha, hit tests with inverted matrices, while events and
 * space conversions climb the parent links. Container alone writes those links, so its list and a
 * child's parent pointer must change together. Text is laid out lazily: setters mark the layout
 * dirty, and whatever reads lines or an automatic width runs the layout first.
 */
#include "core/display.h"

#include <algorithm>
#include <cmath>

#include "core/fonts.h"
#include "core/render.h"
#include "core/stage.h"

namespace eng {

namespace {
// Snaps sine and cosine of quarter turns to exact values, so bounds stay whole numbers.
double snap(double v) {
  double r = std::round(v);
  return std::fabs(v - r) < 1e-9 ? r : v;
}
}  // namespace

// ---- DisplayObject ---------------------------------------------------------------------------

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  // Only the root is tested, so an object in a detached tree gets null however deep its own
  // parents go.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

// Scales, then rotates, then moves. With pivot (10, 0), scale 2, no rotation and x = 100, tx is
// 100 - 2 * 10 = 80, so the pivot lands on 80 + 20 = 100.
Matrix DisplayObject::transformationMatrix() const {
  double c = snap(std::cos(rotation)), s = snap(std::sin(rotation));
  Matrix m;
  m.a = c * scaleX;
  m.b = s * scaleX;
  m.c = -s * scaleY;
  m.d = c * scaleY;
  // The pivot point maps onto (x, y).
  m.tx = x - (m.a * pivotX + m.c * pivotY);
  m.ty = y - (m.b * pivotX + m.d * pivotY);
  return m;
}

Matrix DisplayObject::transformationTo(const DisplayObject* targetSpace) const {
  // Up to the root, then down into the target space.
  Matrix toRoot;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    // When the target is an ancestor the climb stops before the target's own matrix is applied,
    // which leaves the result in the target's local space. An object asked about itself gets the
    // identity.
    if (o == targetSpace) return toRoot;
    toRoot = o->transformationMatrix() * toRoot;
    // The parent's content matrix sits between the child and the parent's own transform, so an
    // inner offset such as a scroll counts in bounds, touches and conversions alike.
    if (o->parent_) toRoot = o->parent_->contentMatrix() * toRoot;
  }
  // With a null target the climb has applied the root's own matrix as well.
  if (!targetSpace) return toRoot;
  Matrix targetToRoot = targetSpace->transformationTo(nullptr);
  // The target is not an ancestor here, so the path goes up to the shared root and back down
  // through the inverse of the target's path.
  return targetToRoot.inverted() * toRoot;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Rect lb = localBounds();
  Matrix m = transformationTo(targetSpace);
  return m.transformRect(lb.x, lb.y, lb.width, lb.height);
}

// Without a parent the target is null, and the climb still applies this object's own matrix, so
// its scale and position count either way.
Rect DisplayObject::bounds() const { return getBounds(parent_); }

void DisplayObject::setWidth(float w) {
  float cur = width();
  // The scale changes by a ratio: at scaleX 2 and width 50, asking for 100 gives scaleX 4. A width
  // of zero offers no ratio, so the scale is left alone.
  if (cur > 0) scaleX *= w / cur;
}

void DisplayObject::setHeight(float h) {
  float cur = height();
  if (cur > 0) scaleY *= h / cur;
}

Point DisplayObject::localToGlobal(Point p) const { return transformationTo(nullptr).apply(p.x, p.y); }

Point DisplayObject::globalToLocal(Point p) const { return transformationTo(nullptr).inverted().apply(p.x, p.y); }

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::dispatchEvent(Event& e) {
  e.target = this;
  // The chain is fixed now and kept alive for the whole dispatch, even if a handler removes objects.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  std::vector<DisplayObject*> raw;
  for (DisplayObject* o = this; o; o = o->parent_) {
    raw.push_back(o);
    // An object that no shared pointer owns yields nothing to lock, yet it still receives the
    // event through the raw list.
    auto sp = o->weak_from_this().lock();
    if (sp) chain.push_back(std::move(sp));
    if (!e.bubbles) break;
  }
  for (DisplayObject* o : raw) {
    e.currentTarget = o;
    o->invokeListeners(e);
    // Checked after the current object's listeners have run, so stopping the event keeps it from
    // the parents above.
    if (e.propagationStopped) break;
  }
  e.currentTarget = nullptr;
}

void DisplayObject::render(Renderer&, const Matrix&, float) {}

// ---- Container -------------------------------------------------------------------------------

Container::~Container() {
  for (auto& c : children_)
    if (c && c->parent_ == this) c->parent_ = nullptr;
}

void Container::addChild(const DisplayObjectPtr& child) { addChildAt(child, children_.size()); }

void Container::addChildAt(const DisplayObjectPtr& child, size_t index) {
  if (!child || child.get() == this) return;
  // The caller may pass a reference into a children list, as childAt() returns. Erasing would
  // change or destroy that handle, so this copy keeps the object alive and is what gets inserted.
  DisplayObjectPtr keep = child;
  if (child->parent_ == this) {
    auto it = std::find(children_.begin(), children_.end(), child);
    size_t old = static_cast<size_t>(it - children_.begin());
    children_.erase(it);
    // Erasing shifts later children down by one. Moving A to index 2 in A, B, C leaves B, C and
    // inserts at 1, giving B, A, C, so A still lands just before C.
    if (index > old) --index;
  } else if (child->parent_) {
    child->parent_->removeChild(child.get());
  }
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), keep);
  keep->parent_ = this;
}

void Container::removeChild(DisplayObject* child) {
  if (!child || child->parent_ != this) return;
  auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // The list may hold the last reference, so the child is kept alive until its parent link has
  // been cleared.
  DisplayObjectPtr keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
}

void Container::removeChildren() {
  // The list is emptied first, and children that nobody else holds die with the local copy, when
  // this container no longer lists them.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr;
}

bool Container::contains(const DisplayObject* child) const {
  for (const DisplayObject* o = child; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

bool Container::hasChild(const DisplayObject* child) const { return child && child->parent() == this; }

int Container::childIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// Unites the children's boxes, hidden children included. Boxes (10, 10, 20, 20) and (50, 0, 10,
// 10) give (10, 0, 50, 30).
Rect Container::getBounds(const DisplayObject* targetSpace) const {
  Rect r;
  bool any = false;
  for (auto& c : children_) {
    Rect cb = c->getBounds(targetSpace);
    if (!any) {
      // The first box replaces the empty start value; uniting with that value would drag the
      // origin into the result.
      r = cb;
      any = true;
    } else {
      float l = std::min(r.x, cb.x), t = std::min(r.y, cb.y);
      float rr = std::max(r.right(), cb.right()), bb = std::max(r.bottom(), cb.bottom());
      r = {l, t, rr - l, bb - t};
    }
  }
  if (!any) {
    // With no children the result is a zero-sized box at this container's origin, expressed in the
    // target space.
    Point p = transformationTo(targetSpace).apply(0, 0);
    return {p.x, p.y, 0, 0};
  }
  return r;
}

DisplayObject* Container::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  const Matrix content = contentMatrix();
  // Later children are drawn on top, so the search runs backwards. The container never returns
  // itself, so a point on its empty area yields null.
  for (size_t i = children_.size(); i-- > 0;) {
    DisplayObject* c = children_[i].get();
    if (!c->visible || !c->touchable) continue;
    Point p = (content * c->transformationMatrix()).inverted().apply(local.x, local.y);
    if (DisplayObject* hit = c->hitTest(p)) return hit;
  }
  return nullptr;
}

void Container::render(Renderer& r, const Matrix& m, float alpha) {
  // Copy: a child's render never changes the list, but keep the pieces alive regardless.
  auto kids = children_;
  const Matrix content = m * contentMatrix();
  for (auto& c : kids) {
    // A fully transparent child is skipped with its whole subtree when drawing, while hitTest
    // looks only at visible and touchable.
    if (!c->visible || c->alpha <= 0) continue;
    // The child's transform and alpha are already included in what it receives, so a render method
    // must not apply its own again.
    c->render(r, content * c->transformationMatrix(), alpha * c->alpha);
  }
}

// ---- Quad ------------------------------------------------------------------------------------

DisplayObject* Quad::hitTest(Point local) { return DisplayObject::hitTest(local); }

void Quad::render(Renderer& r, const Matrix& m, float alpha) { r.drawRect(m, w_, h_, color, alpha); }

// ---- Image -----------------------------------------------------------------------------------

Rect Image::localBounds() const {
  if (!texture_) return {};
  return {0, 0, texture_->width(), texture_->height()};
}

DisplayObject* Image::hitTest(Point local) { return DisplayObject::hitTest(local); }

void Image::render(Renderer& r, const Matrix& m, float alpha) {
  if (texture_) r.drawTexture(*texture_, m, alpha, color);
}

// ---- TextField -------------------------------------------------------------------------------

TextField::TextField(float w, float h, std::string text, std::string font, float size, uint32_t rgb, bool bold)
    : text_(std::move(text)), font_(std::move(font)), w_(w), h_(h), size_(size), color_(rgb), bold_(bold) {}

void TextField::setText(const std::string& t) {
  if (t != text_) text_ = t, invalidate();
}
void TextField::setFontName(const std::string& f) {
  if (f != font_) font_ = f, invalidate();
}
void TextField::setFontSize(float s) {
  if (s != size_) size_ = s, invalidate();
}
// Colour is applied as a tint when drawing and does not affect measurements, so the layout stays
// valid.
void TextField::setColor(uint32_t rgb) { color_ = rgb; }
void TextField::setBold(bool b) {
  if (b != bold_) bold_ = b, invalidate();
}
void TextField::setHAlign(HAlign a) { hAlign_ = a, invalidate(); }
void TextField::setVAlign(VAlign a) { vAlign_ = a, invalidate(); }
void TextField::setWordWrap(bool w) { wrap_ = w, invalidate(); }
void TextField::setAutoSize(AutoSize a) { auto_ = a, invalidate(); }
void TextField::setBoxSize(float w, float h) { w_ = w, h_ = h, invalidate(); }

float TextField::boxWidth() const {
  if (auto_ == AutoSize::Horizontal) {
    // The width comes from the text here, so even a plain bounds query can trigger a layout.
    layout();
    return autoWidth_;
  }
  return w_;
}

namespace {
// Splits UTF-8 text into code points.
std::vector<std::string> codePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three. A
    // stray byte counts as one, and substr shortens a sequence cut off at the end.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}
}  // namespace

void TextField::layout() const {
  if (!dirty_) return;
  dirty_ = false;
  lines_.clear();
  FontEngine& fe = fonts();
  float lh = fe.lineHeight(font_, size_, bold_);
  auto width = [&](const std::string& s) { return fe.measure(font_, size_, bold_, s); };

  // Paragraphs split at line breaks; with word wrap, each is broken at spaces to fit the box
  // (a word longer than the box breaks between characters).
  std::vector<std::string> raw;
  {
    std::string cur;
    for (char ch : text_) {
      if (ch == '\n') {
        raw.push_back(cur);
        cur.clear();
      } else if (ch != '\r') {
        cur += ch;
      }
    }
    // Pushed even when empty, so empty text gives one line and a trailing line break gives a
    // second, empty one.
    raw.push_back(cur);
  }
  bool wrapping = wrap_ && auto_ == AutoSize::None;
  std::vector<std::string> out;
  for (auto& para : raw) {
    // A paragraph that fits keeps its spacing exactly; one that is wrapped is rebuilt with single
    // spaces between words.
    if (!wrapping || width(para) <= w_) {
      out.push_back(para);
      continue;
    }
    std::string line;
    std::string word;
    auto flushWord = [&]() {
      if (word.empty()) return;
      std::string trial = line.empty() ? word : line + " " + word;
      if (width(trial) <= w_) {
        line = trial;
      } else {
        if (!line.empty()) out.push_back(line);
        line.clear();
        // Break an over-long word between characters.
        std::string piece;
        for (auto& cp : codePoints(word)) {
          // A piece takes at least one character before it can break, so a box narrower than a
          // character still makes progress.
          if (!piece.empty() && width(piece + cp) > w_) {
            out.push_back(piece);
            piece.clear();
          }
          piece += cp;
        }
        // The remainder stays open for the next word. In a box of 50 with characters 10 wide,
        // "abcdefg" puts out "abcde" and leaves "fg", which "hi" can still join as "fg hi".
        line = piece;
      }
      word.clear();
    };
    for (char ch : para) {
      if (ch == ' ') {
        flushWord();
      } else {
        word += ch;
      }
    }
    flushWord();
    out.push_back(line);
  }
  if (!wrap_ && out.size() > 1 && auto_ == AutoSize::None) {
    // A single-line field shows its lines joined on one line.
    std::string joined;
    for (size_t i = 0; i < out.size(); ++i) joined += (i ? " " : "") + out[i];
    out = {joined};
  }

  float maxW = 0;
  for (auto& s : out) maxW = std::max(maxW, width(s));
  // The extra 4 is a margin of 2 on each side, matching the x of 2 given to lines below: text 30
  // wide makes a box of 34.
  autoWidth_ = maxW + (auto_ == AutoSize::Horizontal ? 4.0f : 0.0f);
  float boxW = auto_ == AutoSize::Horizontal ? autoWidth_ : w_;
  float total = lh * static_cast<float>(out.size());
  // Centring two lines of height 12 in a box of 40 gives (40 - 24) / 2 = 8, so the lines start at
  // 8 and 20.
  float y0 = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Bottom ? h_ - total : (h_ - total) / 2;
  for (size_t i = 0; i < out.size(); ++i) {
    Line l;
    l.text = out[i];
    l.width = width(out[i]);
    l.height = lh;
    if (auto_ == AutoSize::Horizontal) {
      l.x = 2;
    } else {
      l.x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? w_ - l.width : (w_ - l.width) / 2;
    }
    (void)boxW;
    l.y = y0 + lh * static_cast<float>(i);
    lines_.push_back(l);
  }
}

const std::vector<TextField::Line>& TextField::lines() const {
  layout();
  return lines_;
}

Rect TextField::textBounds() const {
  layout();
  Rect r;
  bool any = false;
  for (auto& l : lines_) {
    // Blank lines are left out, so they do not stretch the area; text with no visible line gives
    // an empty rectangle.
    if (l.text.empty()) continue;
    Rect lr{l.x, l.y, l.width, l.height};
    r = any ? r.unite(lr) : lr;
    any = true;
  }
  return r;
}

DisplayObject* TextField::hitTest(Point local) { return DisplayObject::hitTest(local); }

void TextField::render(Renderer& r, const Matrix& m, float alpha) {
  layout();
  FontEngine& fe = fonts();
  bool clip = !wrap_ && auto_ == AutoSize::None;
  // The height is at least 1, so a field of zero height does not get an empty clip. Nothing below
  // returns early, which keeps the push and pop paired.
  if (clip) r.pushClip(m.transformRect(0, 0, w_, std::max(h_, 1.0f)));
  for (auto& l : lines_) {
    if (l.text.empty()) continue;
    auto px = fe.render(font_, size_, bold_, l.text);
    if (!px) continue;
    Texture tex(px, Rect{0, 0, static_cast<float>(px->width), static_cast<float>(px->height)});
    Matrix lm = m * Matrix{1, 0, 0, 1, std::round(l.x), std::round(l.y)};
    r.drawTexture(tex, lm, alpha, color_);
  }
  if (clip) r.popClip();
}

// ---- Button ----------------------------------------------------------------------------------

Button::Button(TexturePtr upState, std::string label) : up_(std::move(upState)) {
  float w = up_ ? up_->width() : 0, h = up_ ? up_->height() : 0;
  label_ = TextField::make(w, h, std::move(label), "", 12, 0x000000, false);
}

Rect Button::localBounds() const {
  if (!up_) return {};
  return {0, 0, up_->width(), up_->height()};
}

DisplayObject* Button::hitTest(Point local) {
  // The picture and the label both belong to the button.
  return DisplayObject::hitTest(local);
}

void Button::render(Renderer& r, const Matrix& m, float alpha) {
  // A disabled button with its own picture keeps full alpha, label included; without one, both
  // picture and label are dimmed by alphaWhenDisabled.
  const bool ownLook = !enabled && disabled_;
  float a = enabled || ownLook ? alpha : alpha * alphaWhenDisabled;
  if (ownLook) r.drawTexture(*disabled_, m, a, color);
  else if (up_) r.drawTexture(*up_, m, a, color);
  // The up-state picture can be swapped at any time, so the label's box is matched to it here.
  // Comparing first avoids a new text layout on every draw.
  if (up_ && (label_->boxWidth() != up_->width() || label_->boxHeight() != up_->height()))
    label_->setBoxSize(up_->width(), up_->height());
  // The label is not in a children list and is drawn with the button's own matrix, so its x, y,
  // scale and alpha have no effect.
  if (!label_->text().empty()) label_->render(r, m, a);
}

// ---- MovieClip -------------------------------------------------------------------------------

MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps) {}

void MovieClip::stop() {
  playing_ = false;
  setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(size_t f) {
  if (frames_.empty()) return;
  frame_ = std::min(f, frames_.size() - 1);
  // Keeps the clock in step with the frame, so playback goes on from the start of it: frame 3 at
  // 12 fps sets 0.25 seconds.
  elapsed_ = static_cast<double>(frame_) / fps_;
  setTexture(frames_[frame_]);
}

void MovieClip::advanceTime(double seconds) {
  if (!playing_ || frames_.empty() || fps_ <= 0) return;
  double total = static_cast<double>(frames_.size()) / fps_;
  elapsed_ += seconds;
  if (elapsed_ >= total) {
    if (loop) {
      // Whole loops are dropped and the remainder kept: ten frames at 10 fps, at 0.95 and advanced
      // by 0.2, reach 1.15 and wrap to 0.15, which is frame 1.
      elapsed_ = std::fmod(elapsed_, total);
    } else {
      // A clip that does not loop holds its last frame with the clock at the end, so play() alone
      // ends again on the next advance; stop() or setCurrentFrame() rewinds it.
      elapsed_ = total;
      frame_ = frames_.size() - 1;
      setTexture(frames_[frame_]);
      playing_ = false;
      return;
    }
  }
  // The small addition stops rounding from showing the previous frame when the product falls just
  // under a whole number. It can also reach the frame count, hence the clamp that follows.
  size_t f = static_cast<size_t>(elapsed_ * fps_ + 1e-9);
  f = std::min(f, frames_.size() - 1);
  if (f != frame_) {
    frame_ = f;
    setTexture(frames_[frame_]);
  }
}

}  // namespace eng
