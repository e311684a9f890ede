#pragma once
// Small 2D geometry: points, rectangles and affine matrices for the display list.
#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool contains(float px, float py) const { return px >= x && py >= y && px <= x + width && py <= y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
};

// Affine 2D matrix: [a c tx; b d ty]. Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(double x, double y) const {
    return {static_cast<float>(a * x + c * y + tx), static_cast<float>(b * x + d * y + ty)};
  }
  // this * other: first other, then this.
  Matrix operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Matrix inverted() const {
    double det = a * d - b * c;
    Matrix m;
    if (det == 0) return m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
  // Bounds of the rectangle (0,0,w,h) after this transform.
  Rect transformRect(double x, double y, double w, double h) const {
    Point p[4] = {apply(x, y), apply(x + w, y), apply(x, y + h), apply(x + w, y + h)};
    float l = p[0].x, r = p[0].x, t = p[0].y, btm = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      r = std::max(r, q.x);
      t = std::min(t, q.y);
      btm = std::max(btm, q.y);
    }
    return {l, t, r - l, btm - t};
  }
};

}  // namespace eng
