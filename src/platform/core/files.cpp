#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "";
}

}  // namespace

OpenedFile openRegularFile(const std::string& path) {
  OpenedFile f;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    f.openErrno = errno;
    return f;
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  if (statted && S_ISREG(st.st_mode)) {
    f.fd = fd;
    return f;
  }
  if (statted) f.kind = kindOf(st.st_mode);
  ::close(fd);
  return f;
}

}  // namespace eng
