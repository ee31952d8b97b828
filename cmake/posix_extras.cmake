# What the terminal game's POSIX devices use beyond POSIX where the system
# has it, each found extra a variable and a compile definition of the same
# name; without one, the device takes its plain road. Each check compiles
# and links a call with the Linux signature: macOS has extended attributes
# under other signatures, and must take the plain road for them.
# QUELMOTH_PLAIN_POSIX looks for none of Linux's, so that a Linux machine
# builds and tests the game as macOS or a BSD builds it.
include(CheckCXXSourceCompiles)

function(quelmoth_posix_extra name source)
  if(QUELMOTH_PLAIN_POSIX)
    set(${name} OFF PARENT_SCOPE)
  else()
    check_cxx_source_compiles("${source}" ${name})
    set(${name} ${${name}} PARENT_SCOPE)
  endif()
endfunction()

# Files that have no name until complete, linked into the folder through
# /proc/self/fd (platform/posix/temporary_file.cpp).
quelmoth_posix_extra(QUELMOTH_WITH_UNNAMED_FILES "#include <fcntl.h>
#include <unistd.h>
int main() {
  const int fd = open(\".\", O_TMPFILE | O_WRONLY, 0600);
  return linkat(fd, \"\", AT_FDCWD, \"name\", AT_EMPTY_PATH);
}")

# Reading a file's ACL and user.* attributes, and setting them on another
# (platform/posix/posix_file_store.cpp).
quelmoth_posix_extra(QUELMOTH_WITH_LINUX_XATTR "#include <sys/types.h>
#include <sys/xattr.h>
int main() {
  char value[1];
  return static_cast<int>(listxattr(\"\", value, 1) + getxattr(\"\", \"\", value, 1) + fsetxattr(0, \"\", value, 1, 0));
}")

# A pipe made close-on-exec and non-blocking in one call, so that a thread
# starting a program in between cannot take it along
# (platform/terminal/tty/signal_watch.cpp).
quelmoth_posix_extra(QUELMOTH_WITH_PIPE2 "#include <fcntl.h>
#include <unistd.h>
int main() {
  int ends[2];
  return pipe2(ends, O_CLOEXEC | O_NONBLOCK);
}")

# The Linux virtual console's own tone (platform/speakers/linux_console_tone.cpp).
quelmoth_posix_extra(QUELMOTH_WITH_LINUX_CONSOLE_TONE "#include <linux/kd.h>
#include <sys/ioctl.h>
int main() {
  char type = 0;
  return ioctl(0, KDGKBTYPE, &type) + ioctl(0, KIOCSOUND, 0) + KB_101 + KB_84;
}")

# POSIX, but not on macOS: the room for a file's new bytes taken before
# the first old byte changes (platform/posix/in_place_write.cpp).
check_cxx_source_compiles("#include <fcntl.h>
int main() { return posix_fallocate(0, 0, 1); }" QUELMOTH_WITH_POSIX_FALLOCATE)
