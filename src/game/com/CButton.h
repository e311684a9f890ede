#pragma once
// A button with two integer tags whose meaning each user gives them.
#include "core/display.h"

class CButton : public eng::Button {
 public:
  explicit CButton(eng::TexturePtr up, std::string label = "") : eng::Button(std::move(up), std::move(label)) {}
  static std::shared_ptr<CButton> make(eng::TexturePtr up, std::string label = "") {
    return std::make_shared<CButton>(std::move(up), std::move(label));
  }
  int i_position = 0;
  int i_position2 = 0;
};
using CButtonPtr = std::shared_ptr<CButton>;
