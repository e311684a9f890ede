#include "game_fixture.h"

#include <cstdlib>
#include <fstream>

#include "core/stage.h"

void GameTest::SetUp() {
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  if (!env || !*env) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  content = env;
  std::string tmpl = (std::filesystem::temp_directory_path() / "thirty-rooms-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  saveDir = tmpl;
}

void GameTest::TearDown() {
  game.reset();
  std::error_code ec;
  if (!saveDir.empty()) std::filesystem::remove_all(saveDir, ec);
}

HeadlessGame& GameTest::start() {
  game = std::make_unique<HeadlessGame>(content, saveDir);
  return *game;
}

HeadlessGame& GameTest::startAtTitle() {
  start();
  EXPECT_TRUE(game->bootToTitle());
  return *game;
}

void GameTest::writeSave(const std::string& lines) {
  std::ofstream out(saveDir + "/info.rec");
  out << "# thirty-rooms save record v1\n" << lines;
}

eng::Point GameTest::centre(const eng::DisplayObjectPtr& o) {
  eng::Rect b = o->getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

void GameTest::tapOn(const eng::DisplayObjectPtr& o) {
  auto p = centre(o);
  game->tap(p.x, p.y);
}

bool GameTest::shown(const eng::DisplayObjectPtr& o) {
  if (!o || !o->onStage()) return false;
  for (const eng::DisplayObject* p = o.get(); p; p = p->parent())
    if (!p->visible) return false;
  return true;
}
