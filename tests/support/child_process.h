#pragma once
// Parts of a test that must run in a process of their own: as another
// user, in a mount namespace of their own, or to be killed.

#include <sys/types.h>

#include <functional>
#include <string>

namespace quelmoth::testing {

// Whose rights the permission tests play with. Under root (as CI runs),
// `nobody`, so that the kernel's checks apply and root can make files the
// player does not own; otherwise the user running the tests, who can
// make none.
struct Player {
  uid_t uid;
  gid_t gid;
  bool can_make_others_files;  // the tests run as root
};
Player test_player();

// Runs `body` in a child process, with the player's rights when `player`
// is given, and returns what it reports: "" when all went well. A child
// that dies reports that; one that cannot take the player's rights (root
// without CAP_SETUID) reports kNoPlayerRights.
std::string in_child(const std::function<std::string()>& body, const Player* player = nullptr);
inline constexpr const char* kNoPlayerRights = "cannot take the player's rights";

}  // namespace quelmoth::testing
