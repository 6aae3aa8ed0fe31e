// Which file a path names, links followed, so that two paths can be told to be one file whatever
// they are called: an existing file is its device and inode; a file not made yet is its folder's
// device and inode and its name there.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace skyvolley {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for an existing file; its name in that folder for one not made yet
  // No folder of the path exists: `name` is the path itself, compared as written.
  bool unresolved = false;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// `path` with every symbolic link of its last part followed (links further up are followed by the
// system when the path is used). A loop of links stops after 40 steps, at the link it reached.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// The identity of the file `path` names or would create.
FileIdentity IdentityOf(const std::filesystem::path& path);

// Why a program writing to `path` could block or harm what is there ("a FIFO (named pipe)", "a
// device that is not a terminal", ...), or "" for a regular file, a terminal or nothing yet.
// Opens nothing but a character device, and that without blocking.
std::string OutputKindProblem(const std::filesystem::path& path);

// The same for a file already open (fd); "" for a regular file or a terminal.
std::string OutputKindProblem(int fd);

}  // namespace skyvolley
