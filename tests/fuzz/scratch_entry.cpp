/*
 * Rewrites libFuzzer's argument list, then makes the scratch folder current. The order matters
 * because relative paths resolve against the current folder, which must still be the starting one.
 * The new list lives in statics, and argc and argv are pointed at it.
 */
#include "tests/fuzz/scratch_entry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/scratch_folder.h"

namespace quelmoth::fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                           "-merge_control_file=", "-features_dir="};

std::string absolute(std::string_view path) {
  std::string out = fs::absolute(fs::path(path)).string();
  // libFuzzer glues file names straight onto the artifact prefix.
  if (path.ends_with('/') && !out.ends_with('/')) out += '/';
  return out;
}

// Started in /w, "-dict=a.txt" becomes "-dict=/w/a.txt"; an argument with '-' that matches no path
// flag passes unchanged.
std::string with_absolute_path(std::string_view arg, bool& artifact_prefix_given) {
  if (!arg.starts_with('-')) return absolute(arg);
  for (std::string_view flag : kPathFlags) {
    if (!arg.starts_with(flag)) continue;
    if (flag == kPathFlags[0]) artifact_prefix_given = true;
    return std::string(flag) + absolute(arg.substr(flag.size()));
  }
  return std::string(arg);
}

}  // namespace

void enter_scratch_folder(int* argc, char*** argv) {
  // Kept for the life of the process, as libFuzzer keeps argv.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool artifact_prefix_given = false;
  args.emplace_back((*argv)[0]);
  for (int i = 1; i < *argc; ++i) args.push_back(with_absolute_path((*argv)[i], artifact_prefix_given));
  if (!artifact_prefix_given) args.push_back("-artifact_prefix=" + fs::current_path().string() + "/");
  // Pointers are taken only once args is complete, since a growing vector moves its strings and
  // would leave earlier pointers dangling.
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  scratch_folder();
}

}  // namespace quelmoth::fuzzing
