/*
 * Gives the calling process its own mounts, covers /dev/pts with an empty tmpfs, then looks the
 * terminal's name up to confirm it is gone.
 */
#include "tests/support/hidden_terminal_names.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quelmoth::testing {
namespace {

bool write_whole(const char* path, const std::string& text) {
  FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  const bool written = std::fputs(text.c_str(), file) >= 0;
  // Closing flushes the buffer, so a write the kernel refuses may show only here.
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool hide_terminal_names(int terminal_fd) {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Read before unshare: in the new user namespace, ids not yet mapped read as the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without privilege, gid_map is writable only after setgroups is denied. "1000 1000 1" maps
    // just id 1000 to itself.
    if (!write_whole("/proc/self/setgroups", "deny") ||
        !write_whole("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !write_whole("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
      return false;
  }
  // Private first, or a shared mount would pass the tmpfs on outside.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("none", "/dev/pts", "tmpfs", 0, nullptr) != 0)
    return false;
  char name[256];
  return ::ttyname_r(terminal_fd, name, sizeof name) != 0;
}

}  // namespace quelmoth::testing
