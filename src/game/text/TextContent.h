#pragma once
// Placeholder until this screen is built.

class TextContent {
 public:
  void Create_text() {}
};
