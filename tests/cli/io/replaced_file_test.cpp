// Writing a whole file over what a path names: a symbolic link stays a link and
// its target is replaced; what is not a regular file is refused and left as it
// was; nothing else in the folder changes, and no temporary file stays.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "io/output_error.h"
#include "io/replaced_file.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

namespace fs = std::filesystem;

const std::string kNewContents = "Name=new\r\n";

std::string BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry under folder, links not followed: what it is, and a regular
// file's bytes or a link's target.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    struct stat status {};
    if (lstat(entry.path().c_str(), &status) != 0) ADD_FAILURE() << name;
    std::ostringstream shown;
    if (S_ISLNK(status.st_mode)) {
      shown << "link to " << fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      shown << "file " << BytesOf(entry.path());
    } else if (S_ISCHR(status.st_mode)) {
      shown << "device " << major(status.st_rdev) << ":" << minor(status.st_rdev);
    } else {
      shown << "kind " << (status.st_mode & S_IFMT);
    }
    entries[name] = shown.str();
  }
  return entries;
}

// Each maker builds its entries in the folder, or tells why it cannot.
using TMaker = std::string (*)(const fs::path& folder);

std::string PlainFile(const fs::path& folder) {
  WriteBytes(folder / "messages.fr", "Name=old\r\n");
  return "";
}

std::string LinkToFile(const fs::path& folder) {
  PlainFile(folder);
  fs::create_symlink("messages.fr", folder / "link");
  return "";
}

std::string AbsoluteLink(const fs::path& folder) {
  PlainFile(folder);
  fs::create_symlink(folder / "messages.fr", folder / "link");
  return "";
}

// The link's target is taken from the link's folder, not the current one nor
// the folder of the path first given.
std::string ChainOfRelativeLinks(const fs::path& folder) {
  PlainFile(folder);
  fs::create_directory(folder / "sub");
  WriteBytes(folder / "sub" / "messages.fr", "Name=decoy\r\n");
  fs::create_symlink("sub/middle", folder / "link");
  fs::create_symlink("../messages.fr", folder / "sub" / "middle");
  return "";
}

std::string DanglingLink(const fs::path& folder) {
  fs::create_directory(folder / "sub");
  fs::create_symlink("sub/messages.fr", folder / "link");
  return "";
}

std::string LinkLoop(const fs::path& folder) {
  fs::create_symlink("other", folder / "link");
  fs::create_symlink("link", folder / "other");
  return "";
}

std::string Fifo(const fs::path& folder) {
  if (mkfifo((folder / "link").c_str(), 0644) != 0) return std::strerror(errno);
  return "";
}

std::string Folder(const fs::path& folder) {
  fs::create_directory(folder / "link");
  WriteBytes(folder / "link" / "inside", "kept");
  return "";
}

std::string LinkToFolder(const fs::path& folder) {
  Folder(folder);
  fs::rename(folder / "link", folder / "folder");
  fs::create_symlink("folder", folder / "link");
  return "";
}

std::string Socket(const fs::path& folder) {
  const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (folder / "link").string();
  if (descriptor < 0 || path.size() >= sizeof address.sun_path) return "no socket here";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int bound = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int error = errno;
  close(descriptor);
  return bound == 0 ? "" : std::strerror(error);
}

// The null device's own numbers, made in the folder: what /dev/null was.
std::string NullDevice(const fs::path& folder) {
  if (geteuid() != 0) return "only root makes a device node";
  if (mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    return std::strerror(errno);
  }
  fs::create_symlink("null", folder / "link");
  return "";
}

struct TTargetCase {
  const char* Name;
  TMaker Make;
  const char* Written;
  // The entry that takes the new contents, or nullptr when the write is refused.
  const char* Replaced;
  // Part of the refusal's message, after the path.
  const char* Reason;
};

void PrintTo(const TTargetCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReplacedFileTargetTest : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(ReplacedFileTargetTest, ReplacesOnlyARegularFileAtTheEndOfTheLinks) {
  const TTempFile scratch("", "unrelated");
  const fs::path folder = scratch.Folder();
  if (const std::string why = GetParam().Make(folder); !why.empty()) GTEST_SKIP() << why;
  auto expected = Entries(folder);
  const std::string written = (folder / GetParam().Written).string();
  if (GetParam().Replaced != nullptr) {
    ASSERT_NO_THROW(WriteWholeFile(written, kNewContents));
    expected[GetParam().Replaced] = "file " + kNewContents;
  } else {
    try {
      WriteWholeFile(written, kNewContents);
      ADD_FAILURE() << "written";
    } catch (const TOutputError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot write file \"" + written + "\". " + GetParam().Reason);
    }
  }
  EXPECT_EQ(Entries(folder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacedFileTargetTest,
    ::testing::Values(
        TTargetCase{"PlainFile", PlainFile, "messages.fr", "messages.fr", ""},
        TTargetCase{"AbsentFile", PlainFile, "messages.de", "messages.de", ""},
        TTargetCase{"LinkToFile", LinkToFile, "link", "messages.fr", ""},
        TTargetCase{"AbsoluteLink", AbsoluteLink, "link", "messages.fr", ""},
        TTargetCase{"ChainOfRelativeLinks", ChainOfRelativeLinks, "link", "messages.fr", ""},
        TTargetCase{"DanglingLink", DanglingLink, "link", "sub/messages.fr", ""},
        TTargetCase{"LinkLoop", LinkLoop, "link", nullptr, "Too many levels of symbolic links"},
        TTargetCase{"Fifo", Fifo, "link", nullptr, "Not a regular file"},
        TTargetCase{"Folder", Folder, "link", nullptr, "Is a directory"},
        TTargetCase{"LinkToFolder", LinkToFolder, "link", nullptr, "Is a directory"},
        TTargetCase{"Socket", Socket, "link", nullptr, "Not a regular file"},
        TTargetCase{"LinkToNullDevice", NullDevice, "link", nullptr, "Not a regular file"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReplacedFile, TakesTheModeANewFileGets) {
  const TTempFile file("Name=old\r\n");
  chmod(file.Path().c_str(), 0600);
  const mode_t previous = umask(022);
  WriteWholeFile(file.Path(), kNewContents);
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(file.Path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(ReplacedFile, NamesThePathAndTheReasonWhenTheFolderIsMissing) {
  const TTempFile scratch("");
  const std::string path = scratch.Folder() + "/absent/messages.fr";
  try {
    WriteWholeFile(path, kNewContents);
    ADD_FAILURE() << "written";
  } catch (const TOutputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot write file \"" + path + "\". No such file or directory");
  }
}

}  // namespace
}  // namespace kestrine::testing
