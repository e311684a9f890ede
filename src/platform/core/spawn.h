#pragma once
// Starting other programs as a shell would start them, whatever this process changed for itself.
#include <signal.h>
#include <spawn.h>

namespace eng {

// Spawn attributes under which the program starts with SIGPIPE at its default. The game and the
// replay tool ignore SIGPIPE (a reader that went away must not end them); a program they start
// must not inherit that, or a pipeline of its own would run on past its reader. Destroy with
// posix_spawnattr_destroy.
inline void initSpawnWithDefaultSigpipe(posix_spawnattr_t& attr) {
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
}

}  // namespace eng
