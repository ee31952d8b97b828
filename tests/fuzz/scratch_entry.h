#pragma once
// For the targets whose game saves and loads: the scratch folder becomes
// the current folder before libFuzzer reads its arguments, so the paths
// among them (corpus folders, inputs, -artifact_prefix, -dict) are made
// absolute first, and crash reports go to the folder the target was started in.

namespace quelmoth::fuzzing {

void enter_scratch_folder(int* argc, char*** argv);

}  // namespace quelmoth::fuzzing
