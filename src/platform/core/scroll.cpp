/*
 * Stacks children in a column and shows a window onto it. layout() places them and sets
 * contentHeight_, which bounds the offset that dragging changes through setScrollY().
 */
#include "core/scroll.h"

#include <algorithm>

#include "core/render.h"

namespace eng {

ScrollContainer::ScrollContainer(float w, float h) : viewWidth(w), viewHeight(h) {
  on<&ScrollContainer::onTouch>(EventType::Touch, this);
}

void ScrollContainer::layout() {
  float y = paddingTop;
  for (auto& c : children_) {
    c->x = paddingLeft;
    c->y = y;
    y += c->height() + gap;
  }
  // Takes back the gap added after the last child. Two children 100 high with gap 10 and paddings
  // 5 end at 215, so the content is 220 high and a 200 high view scrolls by up to 20.
  if (!children_.empty()) y -= gap;
  contentHeight_ = y + paddingBottom;
  // Clamps the old offset again, as the content may have shrunk.
  setScrollY(scrollY_);
}

float ScrollContainer::maxScrollY() const { return std::max(0.0f, contentHeight_ - viewHeight); }

void ScrollContainer::setScrollY(float y) { scrollY_ = std::clamp(y, 0.0f, maxScrollY()); }

Rect ScrollContainer::getBounds(const DisplayObject* targetSpace) const {
  return transformationTo(targetSpace).transformRect(0, 0, viewWidth, viewHeight);
}

DisplayObject* ScrollContainer::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (!localBounds().contains(local.x, local.y)) return nullptr;
  if (DisplayObject* hit = Container::hitTest(local)) return hit;
  // Gaps between children still hit the container, so a drag can start there.
  return this;
}

void ScrollContainer::render(Renderer& r, const Matrix& m, float alpha) {
  if (skin_) {
    // Stretches the skin to the viewport; the floor of 1 prevents division by zero.
    Matrix sm = m * Matrix{viewWidth / std::max(1.0f, skin_->width()), 0, 0,
                           viewHeight / std::max(1.0f, skin_->height()), 0, 0};
    skin_->render(r, sm, alpha * skin_->alpha);
  }
  r.pushClip(m.transformRect(0, 0, viewWidth, viewHeight));
  Container::render(r, m, alpha);
  r.popClip();
}

void ScrollContainer::onTouch(TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      dragging_ = true;
      dragLastY_ = e.global.y;
      break;
    case TouchPhase::Moved:
      if (dragging_) {
        // A finger moving up from 300 to 280 adds 20 to the offset.
        setScrollY(scrollY_ - (e.global.y - dragLastY_));
        dragLastY_ = e.global.y;
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      dragging_ = false;
      break;
  }
}

}  // namespace eng
