#pragma once
// The main screen's first line as the player reads it, with the version
// this build was configured with, so that the tests hold at any version.

#include <string_view>

namespace quelmoth::testing {

inline constexpr std::string_view kMainScreenTitle = "Quelmoth. version " QUELMOTH_VERSION;

}  // namespace quelmoth::testing
