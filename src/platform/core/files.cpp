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

// Opens with these flags and O_NONBLOCK, and keeps the descriptor only for a regular file.
OpenedFile openRegular(const std::string& path, int flags) {
  OpenedFile f;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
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

}  // namespace

OpenedFile openRegularFile(const std::string& path) { return openRegular(path, O_RDONLY); }

OpenedFile openRegularFileToWrite(const std::string& path) {
  OpenedFile f = openRegular(path, O_WRONLY | O_CREAT);
  if (f.fd < 0) {
    // A folder, and a named pipe nobody reads, cannot be opened to write at all: say what is
    // there, as for the kinds that do open.
    struct stat st {};
    if ((f.openErrno == EISDIR || f.openErrno == ENXIO) && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      f.kind = kindOf(st.st_mode);
      f.openErrno = 0;
    }
    return f;
  }
  const int flags = ::fcntl(f.fd, F_GETFL);
  if (flags < 0 || ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(f.fd, 0) != 0) {
    f.openErrno = errno;
    ::close(f.fd);
    f.fd = -1;
  }
  return f;
}

}  // namespace eng
