#pragma once
// Opening a file the game reads (content or the save record), or a picture a tool writes,
// without ever waiting on it.
#include <string>

namespace eng {

// The result of opening a file for reading. `fd` is an open descriptor only for a regular file.
// Otherwise `openErrno` is the open's errno when the open itself failed (ENOENT: nothing there),
// or 0 when something opened that is no regular file; `kind` then says what it is ("a named
// pipe", "a folder", "a device", "a socket"), or is empty when it could not be told.
struct OpenedFile {
  int fd = -1;
  int openErrno = 0;
  std::string kind;
};

// The open never blocks: O_NONBLOCK makes the open of a named pipe with no writer return at once
// (it would otherwise wait for one), and a regular file reads the same with it set. Anything that
// is not a regular file is closed again and refused.
OpenedFile openRegularFile(const std::string& path);

// The same for writing: the file is made when missing (mode 0666 less the umask) and emptied
// only once it is known to be a regular file. A named pipe with no reader fails the open at once
// (ENXIO) instead of waiting for one; one with a reader, a folder (EISDIR) and anything else
// that is no regular file are refused as above. The descriptor blocks as a plain one does.
OpenedFile openRegularFileToWrite(const std::string& path);

}  // namespace eng
