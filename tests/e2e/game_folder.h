#pragma once
// For the end-to-end tests that look at the files the game writes: a fresh
// folder as the game's current folder, and the saved game's shape.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace quelmoth::testing {

// A fresh folder as the game's current folder, removed afterwards.
class InTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quelmoth-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_, old_;
};

// Fourteen lines of plain decimal numbers, each ending in CR LF.
inline bool is_saved_game(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string line;
  int lines = 0;
  while (std::getline(in, line, '\n')) {
    std::size_t digits = line.find_first_not_of("0123456789", line[0] == '-' ? 1 : 0);
    if (line.size() < 2 || digits != line.size() - 1 || line.back() != '\r') return false;
    ++lines;
  }
  return lines == 14 && bytes.back() == '\n';
}

}  // namespace quelmoth::testing
