#pragma once
// Helpers for tests of files the game cannot use as they are: running a case under permission
// bits that stop it (also when the tests run as root), a look at a folder that shows any change
// to it, and a bound that turns an open waiting on a named pipe into a failure instead of a hang.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace file_faults {

// Permission bits do not stop root, and CI runs as root. A case about them then runs in a child
// process (a death test's) that has given up root for the user "nobody"; the child ends with 0
// only when the case recorded no failure there. Its temporary folder, and every folder named in
// `giveAway`, belong to that user first. Run as any other user, the case simply runs.
inline void runWithPermissionBits(const std::function<void()>& check, const std::vector<std::string>& giveAway = {}) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  // The child's temporary folder: one that user owns, in whatever temporary folder this run has.
  std::string home = (std::filesystem::temp_directory_path() / "tr-nobody-XXXXXX").string();
  ASSERT_NE(::mkdtemp(home.data()), nullptr);
  ASSERT_EQ(::chown(home.c_str(), uid, gid), 0);
  for (const std::string& dir : giveAway) ASSERT_EQ(::chown(dir.c_str(), uid, gid), 0) << dir;
  EXPECT_EXIT(
      {
        ::setenv("TMPDIR", home.c_str(), 1);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
          std::fprintf(stderr, "cannot give up root\n");
          std::_Exit(2);
        }
        check();
        std::fflush(stdout);
        std::_Exit(testing::Test::HasFailure() || testing::Test::IsSkipped() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "")
      << "the case failed (or could not run) as the user nobody; to see its failures run this test as "
         "that user (runuser -u nobody -- <test program> --gtest_filter=...)";
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

// Everything under a folder, with what shows any change to it: each entry's kind and mode, inode,
// size and modification time (a file replaced by a rename has a new inode; a folder that gained
// or lost an entry has a new time). Links are not followed.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    out[it->path().lexically_relative(dir).string()] =
        std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return out;
}

// Runs `work` on a thread of its own and returns true when it ended within a generous bound. An
// open of the named pipe at `pipe` that waits for a writer would stop the test for good: past the
// bound the pipe is given writers, which ends that wait, and the false answer fails the case.
inline bool endsWithoutAWriter(const std::function<void()>& work, const std::string& pipe) {
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return true;
  for (int i = 0; done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++i) {
    if (i == 100) {
      std::fprintf(stderr, "%s still waits for a writer\n", pipe.c_str());
      std::_Exit(1);
    }
    int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  return false;
}

}  // namespace file_faults
