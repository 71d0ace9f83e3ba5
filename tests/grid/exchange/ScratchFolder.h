/*
 * Gives each test its own folder, made under the system temp directory with mkdtemp. File builds
 * paths inside it, Write and Read move raw bytes in binary mode, and the destructor removes the
 * folder with everything in it.
 */
#pragma once
// A temporary folder for the files a test writes, removed with everything in it at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "exchange-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string. If it fails,
    // the test is marked failed and the folder keeps the unfilled pattern.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    FPath = pattern;
  }
  ~TScratchFolder() {
    std::error_code error;
    // The error_code form reports failures in error instead of throwing, so the destructor cannot
    // throw.
    std::filesystem::remove_all(FPath, error);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

  std::string Write(const std::string& Name, const std::string& Bytes) const {
    const std::string path = File(Name);
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
  }

  static std::string Read(const std::string& Path) {
    std::ifstream file(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path FPath;
};
