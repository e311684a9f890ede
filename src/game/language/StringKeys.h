#pragma once
// Every key the game reads from the string file, family by family: the start-up check asks the
// shipped file for each of them, so a missing line stops the game at once (naming the key)
// instead of showing an empty caption later. The lookup itself still gives an empty text for a
// key the table does not hold.
//
// The game's own lookups are held to this list as they happen: a key asked for that the list
// does not name is recorded (not refused), and the tests and the replay tool's invariants report
// it, so a new line read in code cannot slip past the start-up check.
#include <set>
#include <string>
#include <vector>

namespace StringKeys {
const std::vector<std::string>& all();
bool listed(const std::string& key);

// Called by every lookup the game makes.
void noteLookup(const std::string& key);
// The keys looked up since the last clear that all() does not name.
const std::set<std::string>& unlisted();
void clearUnlisted();
}  // namespace StringKeys
