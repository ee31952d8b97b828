// GoogleTest's main for the tests of the Windows console's devices, which
// need a console. Run from a console window they use it. Run with none (by
// CTest under wine, whose output is a pipe), the program starts itself
// again in a console of its own that no window shows, its output still
// going where the first one's went, and ends as that one ended.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const wchar_t* kChildMark = L"QUELMOTH_TEST_CONSOLE_CHILD";

bool has_console() {
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  CloseHandle(out);
  return true;
}

int run_in_a_console_of_its_own() {
  if (GetEnvironmentVariableW(kChildMark, nullptr, 0) != 0) {
    std::fputs("the tests found no console, not even one of their own\n", stderr);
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
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &child)) {
    std::fprintf(stderr, "cannot start the tests in a console: error %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (!has_console()) return run_in_a_console_of_its_own();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
