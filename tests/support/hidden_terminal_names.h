#pragma once
// A terminal whose name its program cannot open, as after su or sudo -u to
// another user, or in a container without that /dev/pts entry.

namespace quelmoth::testing {

// In a child process, before it starts any thread: a mount namespace of
// its own with an empty /dev/pts, so that no name leads to a
// pseudo-terminal any more (descriptors already open stay as they were).
// Root makes one directly, anyone else through a user namespace of their
// own. False where neither can be made, or where `terminal_fd` still has
// a name elsewhere (a container's /dev/console bound to it).
bool hide_terminal_names(int terminal_fd);

// Why a test that needs it is skipped.
inline constexpr const char* kNamesCannotBeHidden =
    "the terminal's names cannot be hidden here: no mount namespace of its own, as root or through a user "
    "namespace, or a name outside /dev/pts";

}  // namespace quelmoth::testing
