#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "files/file_error.h"
#include "files/text_file.h"
#include "tests/support/file_error_name.h"

// A fresh temporary folder per test, removed afterwards; injected faults are
// cleared on both sides so one test's leftovers never reach another.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InjectedFileFaults() = {};
    std::string pattern = (std::filesystem::temp_directory_path() / "files_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    InjectedFileFaults() = {};
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // Reads without any lock, as another program would.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::filesystem::path folder_;
};

// Runs `action` and returns the FileError it throws as "code name: message", or
// "no error".
template <typename Action>
std::string FileErrorOf(Action&& action) {
  try {
    action();
  } catch (const FileError& error) {
    return NameOf(error.code()) + ": " + error.what();
  }
  return "no error";
}
