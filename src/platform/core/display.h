#pragma once
// The display list: containers, pictures, quads, buttons, text fields and frame-animated clips.
// Objects are reference counted, so a piece that a room drops while a touch or a tween still
// holds it stays alive until they let go.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/geom.h"
#include "core/texture.h"

namespace eng {

class Renderer;
class Container;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  ~DisplayObject() override = default;

  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians, clockwise on screen
  float alpha = 1;
  bool visible = true;
  bool touchable = true;
  std::string name;

  Container* parent() const { return parent_; }
  Stage* stage() const;  // the stage this object is shown on, or null
  bool onStage() const { return stage() != nullptr; }
  void removeFromParent();

  Matrix transformationMatrix() const;
  Matrix transformationTo(const DisplayObject* targetSpace) const;  // null = stage/root space
  // Bounds of this object in the space of targetSpace (null: the stage).
  virtual Rect getBounds(const DisplayObject* targetSpace) const;
  Rect bounds() const;  // in the parent's space
  float width() const { return bounds().width; }
  float height() const { return bounds().height; }
  // Sets the scale so that the bounds in the parent's space get this size.
  void setWidth(float w);
  void setHeight(float h);
  void setScale(float s) { scaleX = scaleY = s; }

  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // The topmost shown, touchable object at a point in local coordinates, or null.
  virtual DisplayObject* hitTest(Point local);
  // Dispatches e on this object and, when it bubbles, on each parent up to the stage.
  void dispatchEvent(Event& e);

  // Size of the object's own content in local coordinates (before its transform).
  virtual Rect localBounds() const { return {}; }
  virtual void render(Renderer& r, const Matrix& m, float alpha);

 private:
  friend class Container;
  Container* parent_ = nullptr;
};
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
 public:
  Container() = default;
  // Children that outlive their container (a touch or a tween may still hold one) lose their
  // link to it: nothing ever points at a dead parent.
  ~Container() override;
  // Adding a child that is already here moves it to the top; a child of another container moves over.
  void addChild(const DisplayObjectPtr& child);
  void addChildAt(const DisplayObjectPtr& child, size_t index);
  // Removing a child that is not here does nothing.
  void removeChild(const DisplayObjectPtr& child) { removeChild(child.get()); }
  void removeChild(DisplayObject* child);
  void removeChildren();
  bool contains(const DisplayObject* child) const;  // this or a descendant
  bool hasChild(const DisplayObject* child) const;  // a direct child
  size_t numChildren() const { return children_.size(); }
  const DisplayObjectPtr& childAt(size_t i) const { return children_[i]; }
  int childIndex(const DisplayObject* child) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;
  // Where the children sit inside this container (a scroll container moves them by its scroll).
  virtual Matrix contentMatrix() const { return {}; }

 protected:
  std::vector<DisplayObjectPtr> children_;
};
using ContainerPtr = std::shared_ptr<Container>;

// A solid coloured rectangle.
class Quad : public DisplayObject {
 public:
  Quad(float w, float h, uint32_t rgb = 0xFFFFFF) : color(rgb), w_(w), h_(h) {}
  static std::shared_ptr<Quad> make(float w, float h, uint32_t rgb = 0xFFFFFF) {
    return std::make_shared<Quad>(w, h, rgb);
  }
  uint32_t color;
  void setSize(float w, float h) { w_ = w, h_ = h; }
  Rect localBounds() const override { return {0, 0, w_, h_}; }
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;

 private:
  float w_, h_;
};

// A picture showing one texture; color tints it (0xFFFFFF = untinted).
class Image : public DisplayObject {
 public:
  explicit Image(TexturePtr tex) : texture_(std::move(tex)) {}
  static std::shared_ptr<Image> make(TexturePtr tex) { return std::make_shared<Image>(std::move(tex)); }
  const TexturePtr& texture() const { return texture_; }
  // Shows another texture in the same place; the picture takes the new texture's size.
  void setTexture(TexturePtr tex) { texture_ = std::move(tex); }
  uint32_t color = 0xFFFFFF;
  Rect localBounds() const override;
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;

 private:
  TexturePtr texture_;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class AutoSize { None, Horizontal };

class FontEngine;

// A box of text. Without alignment set, text is centred across and down.
class TextField : public DisplayObject {
 public:
  TextField(float w, float h, std::string text = "", std::string font = "", float size = 12, uint32_t rgb = 0x000000,
            bool bold = false);
  static std::shared_ptr<TextField> make(float w, float h, std::string text = "", std::string font = "",
                                         float size = 12, uint32_t rgb = 0x000000, bool bold = false) {
    return std::make_shared<TextField>(w, h, std::move(text), std::move(font), size, rgb, bold);
  }

  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  const std::string& fontName() const { return font_; }
  void setFontName(const std::string& f);
  float fontSize() const { return size_; }
  void setFontSize(float s);
  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb);
  bool bold() const { return bold_; }
  void setBold(bool b);
  HAlign hAlign() const { return hAlign_; }
  void setHAlign(HAlign a);
  VAlign vAlign() const { return vAlign_; }
  void setVAlign(VAlign a);
  bool wordWrap() const { return wrap_; }
  // Without word wrap the text stays on one line and is cut at the field's right edge.
  void setWordWrap(bool w);
  AutoSize autoSize() const { return auto_; }
  // Horizontal auto-size: the field's width follows its text on one line (used to measure it).
  void setAutoSize(AutoSize a);
  void setBoxSize(float w, float h);
  float boxWidth() const;
  float boxHeight() const { return h_; }

  // The laid-out lines and the area they cover, in local coordinates.
  struct Line {
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
  };
  const std::vector<Line>& lines() const;
  Rect textBounds() const;

  Rect localBounds() const override { return {0, 0, boxWidth(), h_}; }
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;

 private:
  void invalidate() { dirty_ = true; }
  void layout() const;
  std::string text_, font_;
  float w_, h_, size_;
  uint32_t color_;
  bool bold_;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Center;
  bool wrap_ = true;
  AutoSize auto_ = AutoSize::None;
  mutable bool dirty_ = true;
  mutable std::vector<Line> lines_;
  mutable float autoWidth_ = 0;
};
using TextFieldPtr = std::shared_ptr<TextField>;

// A button made from one up-state picture with an optional label. A touch that begins on the
// button (or its label) has the button as its target; when it ends inside an enabled button, the
// button dispatches a Triggered event that bubbles. A disabled button shows its disabled look and
// still receives touches: its own disabled-state picture at full opacity when it has one (the
// picture draws the off look itself, so nothing behind the button shows through), else the
// up-state picture drawn at alphaWhenDisabled. The button's box is always its up-state picture's.
class Button : public DisplayObject {
 public:
  explicit Button(TexturePtr upState, std::string label = "");
  static std::shared_ptr<Button> make(TexturePtr up, std::string label = "") {
    return std::make_shared<Button>(std::move(up), std::move(label));
  }
  const TexturePtr& upState() const { return up_; }
  void setUpState(TexturePtr t) { up_ = std::move(t); }
  const TexturePtr& disabledState() const { return disabled_; }
  void setDisabledState(TexturePtr t) { disabled_ = std::move(t); }
  const std::string& text() const { return label_->text(); }
  void setText(const std::string& t) { label_->setText(t); }
  TextField& label() { return *label_; }
  void setFontName(const std::string& f) { label_->setFontName(f); }
  void setFontSize(float s) { label_->setFontSize(s); }
  void setFontColor(uint32_t c) { label_->setColor(c); }
  void setFontBold(bool b) { label_->setBold(b); }
  bool enabled = true;
  float alphaWhenDisabled = 0.5f;
  uint32_t color = 0xFFFFFF;  // tint

  Rect localBounds() const override;
  DisplayObject* hitTest(Point local) override;
  void render(Renderer& r, const Matrix& m, float alpha) override;

 private:
  TexturePtr up_;
  TexturePtr disabled_;  // null: the disabled look is the dimmed up-state picture
  std::shared_ptr<TextField> label_;
};
using ButtonPtr = std::shared_ptr<Button>;

// A frame-animated clip. It advances only while it is on the frame clock (the juggler), loops,
// and returns to its first frame when stopped.
class MovieClip : public Image {
 public:
  MovieClip(std::vector<TexturePtr> frames, float fps);
  static std::shared_ptr<MovieClip> make(std::vector<TexturePtr> frames, float fps) {
    return std::make_shared<MovieClip>(std::move(frames), fps);
  }
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  void stop();
  bool isPlaying() const { return playing_; }
  bool loop = true;
  size_t currentFrame() const { return frame_; }
  void setCurrentFrame(size_t f);
  size_t numFrames() const { return frames_.size(); }
  float fps() const { return fps_; }
  void advanceTime(double seconds);

 private:
  std::vector<TexturePtr> frames_;
  float fps_;
  size_t frame_ = 0;
  double elapsed_ = 0;
  bool playing_ = true;
};
using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace eng
