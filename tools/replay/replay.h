#pragma once
// Plays a replay script against the headless game. See replay.cpp for the script language.
#include <iosfwd>
#include <string>

struct ReplayOptions {
  std::string saveDir;   // empty: a fresh temporary folder
  std::string shotsDir;  // empty: the current folder
  std::string contentDir;
  bool checkInvariants = false;  // check what must always hold after every command
};

// Returns 0 when the script ran to its end and every expect held; 1 at the first failing expect
// (or, with checkInvariants, the first broken invariant, named with the command after which it
// broke); 2 for a script that cannot be played (before anything runs: missing, a folder in its
// place, a read that fails, a line or the whole over its bound, no command, a malformed line) or
// a shot that cannot be written; 3 when the game's own files are missing or broken (checked
// before the game starts, and while it loads); 4 when another game already runs on the save
// folder (nothing runs, the record is left alone). Messages go to out / err.
int runReplay(const std::string& scriptPath, const ReplayOptions& opt, std::ostream& out, std::ostream& err);
