#pragma once
// A scroll container: children laid out top to bottom with a gap and padding, drawn over a
// background skin, clipped to the viewport and scrolled by dragging.
#include "core/display.h"

namespace eng {

class ScrollContainer : public Container {
 public:
  ScrollContainer(float w, float h);
  float viewWidth, viewHeight;
  float gap = 0, paddingTop = 0, paddingBottom = 0, paddingLeft = 0;
  void setBackgroundSkin(DisplayObjectPtr skin) { skin_ = std::move(skin); }
  const DisplayObjectPtr& backgroundSkin() const { return skin_; }
  // Lays the children out again (call after adding or removing children).
  void layout();
  float scrollY() const { return scrollY_; }
  void setScrollY(float y);
  float maxScrollY() const;
  float contentHeight() const { return contentHeight_; }

  Rect localBounds() const override { return {0, 0, viewWidth, viewHeight}; }
  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;
  Matrix contentMatrix() const override { return Matrix{1, 0, 0, 1, 0, -scrollY_}; }

 private:
  void onTouch(TouchEvent& e);
  DisplayObjectPtr skin_;
  float scrollY_ = 0, contentHeight_ = 0;
  float dragLastY_ = 0;
  bool dragging_ = false;
};

}  // namespace eng
