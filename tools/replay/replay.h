#pragma once
// Plays a replay script against the headless game. See replay.cpp for the script language.
#include <iosfwd>
#include <string>

struct ReplayOptions {
  std::string saveDir;   // empty: a fresh temporary folder
  std::string shotsDir;  // empty: the current folder
  std::string contentDir;
};

// Returns 0 when the script ran to its end and every expect held, 1 at the first failing expect,
// 2 for a malformed line or a missing file. Messages go to out / err.
int runReplay(const std::string& scriptPath, const ReplayOptions& opt, std::ostream& out, std::ostream& err);
