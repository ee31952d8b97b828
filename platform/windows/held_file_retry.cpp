/*
 * Tells passing Windows errors from lasting ones, and repeats an attempt only after the passing
 * ones.
 */
#include "platform/windows/held_file_retry.h"

namespace quelmoth {

bool is_passing_hold(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

DWORD retry_while_held(const std::function<DWORD()>& attempt, const std::function<void(DWORD ms)>& wait) {
  DWORD error = attempt();
  for (DWORD ms : kHeldFileWaitsMs) {
    // ERROR_SUCCESS is no hold either, so success also leaves here, without another wait.
    if (!is_passing_hold(error)) break;
    wait(ms);
    error = attempt();
  }
  return error;
}

}  // namespace quelmoth
