#pragma once
// A fresh headless game per test: its own save folder, the built content, the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the game (a fresh save folder unless prepared with writeSave first).
  HeadlessGame& start();
  // Boots to the title.
  HeadlessGame& startAtTitle();
  // Writes a save record before start() (lines such as "stage=3").
  void writeSave(const std::string& lines);
  // The centre of an object on the stage.
  static eng::Point centre(const eng::DisplayObjectPtr& o);
  void tapOn(const eng::DisplayObjectPtr& o);
  // True when o is on the display list and shown, with every parent shown.
  static bool shown(const eng::DisplayObjectPtr& o);

  std::string content;
  std::string saveDir;
  std::unique_ptr<HeadlessGame> game;
};
