// Writing a whole file over what a path names: a symbolic link stays a link and
// its target is replaced, keeping its owner, group and mode; what is not a
// regular file, or is read-only, is refused and left as it was; nothing else in
// the folder changes, and no temporary file stays.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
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

TEST(ReplacedFile, MakesANewFileWithTheModeANewFileGets) {
  const TTempFile scratch("");
  const std::string path = scratch.Folder() + "/messages.fr";
  const mode_t previous = umask(027);
  WriteWholeFile(path, kNewContents);
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// An owner and a group other than root's (nobody's and nogroup's on most
// systems; the system needs no name for it).
constexpr uid_t kOther = 65534;

// What run, run as user, says. Another user than root runs it in a child
// process of theirs.
template <class TRun>
std::string SaidAs(uid_t user, TRun run) {
  if (user == 0) return run();
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string said = setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0
                                 ? run()
                                 : "cannot become the user";
    _exit(write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string said;
  char block[256];
  for (ssize_t length; (length = read(ends[0], block, sizeof block)) > 0;) {
    said.append(block, static_cast<std::size_t>(length));
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the child " << status;
  return said;
}

// What writing path as user says: "" when it is written, or the refusal.
std::string WriteAs(uid_t user, const std::string& path) {
  return SaidAs(user, [&]() -> std::string {
    try {
      WriteWholeFile(path, kNewContents);
      return "";
    } catch (const TOutputError& error) {
      return error.what();
    }
  });
}

struct TOwnership {
  uid_t Owner;
  gid_t Group;
  mode_t Mode;
};

bool operator==(const TOwnership& a, const TOwnership& b) {
  return a.Owner == b.Owner && a.Group == b.Group && a.Mode == b.Mode;
}

std::ostream& operator<<(std::ostream& out, const TOwnership& o) {
  return out << o.Owner << ":" << o.Group << " " << std::oct << o.Mode << std::dec;
}

TOwnership OwnershipOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) ADD_FAILURE() << path << ": " << std::strerror(errno);
  return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

struct TKeptCase {
  const char* Name;
  uid_t Writer;
  TOwnership Before;
  bool ThroughLink;
  // The refusal's reason, after the path, or nullptr when the file is written.
  const char* Reason;
  TOwnership After;
};

void PrintTo(const TKeptCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReplacedFileKeptTest : public ::testing::TestWithParam<TKeptCase> {};

TEST_P(ReplacedFileKeptTest, KeepsOwnerGroupAndModeOrRefusesAReadOnlyFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file away";
  const TKeptCase& row = GetParam();
  const TTempFile file("Name=old\r\n", "messages.fr");
  ASSERT_EQ(chown(file.Path().c_str(), row.Before.Owner, row.Before.Group), 0);
  // After the owner, whose change clears the set-ID bits.
  ASSERT_EQ(chmod(file.Path().c_str(), row.Before.Mode), 0);
  if (row.Writer != 0) {
    ASSERT_EQ(chown(file.Folder().c_str(), row.Writer, row.Writer), 0);
    const std::string reached = SaidAs(row.Writer, [&]() -> std::string {
      return access(file.Folder().c_str(), W_OK | X_OK) == 0 ? "" : std::strerror(errno);
    });
    if (!reached.empty()) {
      GTEST_SKIP() << "the user cannot reach " << file.Folder() << ": " << reached;
    }
  }
  std::string written = file.Path();
  if (row.ThroughLink) {
    written = file.Folder() + "/link";
    fs::create_symlink("messages.fr", written);
  }
  const auto before = Entries(file.Folder());
  const std::string said = WriteAs(row.Writer, written);
  auto expected = before;
  if (row.Reason == nullptr) {
    EXPECT_EQ(said, "");
    expected["messages.fr"] = "file " + kNewContents;
  } else {
    EXPECT_EQ(said, "Cannot write file \"" + written + "\". " + row.Reason);
  }
  // A link stays a link, and no temporary file is left.
  EXPECT_EQ(Entries(file.Folder()), expected);
  EXPECT_EQ(OwnershipOf(file.Path()), row.After);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacedFileKeptTest,
    ::testing::Values(
        TKeptCase{"GroupAndMode", 0, {0, kOther, 0640}, false, nullptr, {0, kOther, 0640}},
        TKeptCase{"OwnerAndSetIdBits",
                  0,
                  {kOther, kOther, 06755},
                  false,
                  nullptr,
                  {kOther, kOther, 06755}},
        TKeptCase{"ThroughALink", 0, {0, kOther, 0640}, true, nullptr, {0, kOther, 0640}},
        // Root may write any file, but one with no write bit was made read-only on purpose.
        TKeptCase{"ReadOnly", 0, {0, 0, 0444}, false, "The file is read-only", {0, 0, 0444}},
        TKeptCase{"ReadOnlyThroughALink",
                  0,
                  {0, kOther, 0440},
                  true,
                  "The file is read-only",
                  {0, kOther, 0440}},
        // A plain user keeps no group they are not in, and no set-ID bit without it.
        TKeptCase{"UsersFileOfAGroupNotTheirs",
                  kOther,
                  {kOther, 0, 02664},
                  false,
                  nullptr,
                  {kOther, kOther, 0664}},
        // Nor gives a file away: a set-user-ID bit would run as the writer.
        TKeptCase{"AnotherUsersFileWritableByAll",
                  kOther,
                  {0, 0, 04666},
                  false,
                  nullptr,
                  {kOther, kOther, 0666}},
        TKeptCase{"AnotherUsersFileNotWritable",
                  kOther,
                  {0, 0, 0644},
                  false,
                  "Permission denied",
                  {0, 0, 0644}},
        TKeptCase{"UsersOwnReadOnlyFile",
                  kOther,
                  {kOther, kOther, 0444},
                  false,
                  "The file is read-only",
                  {kOther, kOther, 0444}}),
    [](const auto& info) { return std::string(info.param.Name); });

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
