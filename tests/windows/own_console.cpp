#include "tests/windows/own_console.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace quelmoth::testing {
namespace {

constexpr const wchar_t* kChildMark = L"QUELMOTH_OWN_CONSOLE_CHILD";

// The console's screen, or an error in GetLastError.
HANDLE open_console_output() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool has_console() {
  HANDLE out = open_console_output();
  if (out == INVALID_HANDLE_VALUE) return false;
  CloseHandle(out);
  return true;
}

int run_in_a_console_of_its_own() {
  if (GetEnvironmentVariableW(kChildMark, nullptr, 0) != 0) {
    // Why, for the one who reads the test's log: once more, with the error.
    HANDLE out = open_console_output();
    if (out != INVALID_HANDLE_VALUE) {
      CloseHandle(out);
      std::fputs("no console, not even one of its own, until a moment later\n", stderr);
    } else {
      std::fprintf(stderr, "no console, not even one of its own: CONOUT$ gives error %lu\n", GetLastError());
    }
    return 2;
  }
  SetEnvironmentVariableW(kChildMark, L"1");
  std::wstring command_line = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  // A console program started with no window gets a console that has none.
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &child)) {
    std::fprintf(stderr, "cannot start in a console of its own: error %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(status);
}

}  // namespace quelmoth::testing
