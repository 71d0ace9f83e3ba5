#include "platform/system/FilePlaces.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FilePlaces, ProgramFolderHoldsTheRunningProgram) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder(), program.parent_path().string());
}

TEST(FilePlaces, BareFileNamesGoIntoTheProgramFolder) {
  EXPECT_EQ(InProgramFolder("book.xlsx"), ProgramFolder() + "/book.xlsx");
  EXPECT_EQ(InProgramFolder("/data/book.xlsx"), "/data/book.xlsx");
  EXPECT_EQ(InProgramFolder("sub/book.xlsx"), "sub/book.xlsx");
}

TEST(FilePlaces, TempFileNamesAreNewEmptyFiles) {
  const AnsiString a = MakeTempFileName();
  const AnsiString b = MakeTempFileName();
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::filesystem::is_regular_file(a));
  EXPECT_EQ(std::filesystem::file_size(a), 0u);
  EXPECT_TRUE(
      std::filesystem::equivalent(std::filesystem::path(a).parent_path(), std::filesystem::temp_directory_path()));
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}
