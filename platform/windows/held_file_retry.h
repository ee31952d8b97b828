#pragma once
// OneDrive, the search indexer and antivirus programs open a file for a
// moment right after it changes, often sharing nothing; Desktop and
// Documents are OneDrive folders on many computers. A save or a load that
// meets such a hold tries again a few times before it gives up.

#include <windows.h>

#include <array>
#include <functional>

namespace quelmoth {

// The waits between tries, in milliseconds: five tries over about half a
// second, each wait twice the one before.
inline constexpr std::array<DWORD, 4> kHeldFileWaitsMs = {30, 60, 120, 240};

// Whether `error` is what a file another program holds for a moment
// gives: a sharing or lock violation, or access denied (a file whose
// deletion is pending, or one being replaced, says so too).
bool is_passing_hold(DWORD error);

// Runs `attempt`, which returns ERROR_SUCCESS or the Windows error that
// stopped it, until it succeeds, fails for another reason, or has run
// once after each of kHeldFileWaitsMs. Returns the last attempt's result.
// `wait` sleeps; tests count instead.
DWORD retry_while_held(const std::function<DWORD()>& attempt,
                       const std::function<void(DWORD ms)>& wait = [](DWORD ms) { Sleep(ms); });

}  // namespace quelmoth
