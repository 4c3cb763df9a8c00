/*
 * Takes a snapshot of a file's bytes and stat result, and compares two snapshots to show that
 * nothing touched the file in between. SetOldTimes has to run before the first snapshot, since
 * setting the times itself moves the change time, which ExpectSameFile compares.
 */
#include "file_state.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kestrine::testing {

TFileState StateOf(const std::string& path) {
  TFileState state;
  std::ifstream in(path, std::ios::binary);
  state.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(stat(path.c_str(), &state.Status), 0) << path << ": " << std::strerror(errno);
  return state;
}

void SetOldTimes(const std::string& path) {
  const timespec times[2] = {{1000000000, 123}, {1000000000, 456789}};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path << ": " << std::strerror(errno);
}

void ExpectSameFile(const TFileState& before, const TFileState& after) {
  EXPECT_TRUE(after.Bytes == before.Bytes) << "the bytes changed";
  EXPECT_EQ(after.Status.st_size, before.Status.st_size);
  EXPECT_EQ(after.Status.st_mtim.tv_sec, before.Status.st_mtim.tv_sec);
  EXPECT_EQ(after.Status.st_mtim.tv_nsec, before.Status.st_mtim.tv_nsec);
  // utimensat cannot set the change time to a chosen value, so this also catches a write whose
  // modification time was put back.
  EXPECT_EQ(after.Status.st_ctim.tv_sec, before.Status.st_ctim.tv_sec);
  EXPECT_EQ(after.Status.st_ctim.tv_nsec, before.Status.st_ctim.tv_nsec);
  EXPECT_EQ(after.Status.st_ino, before.Status.st_ino) << "the file was replaced";
  EXPECT_EQ(after.Status.st_mode, before.Status.st_mode);
}

}  // namespace kestrine::testing
