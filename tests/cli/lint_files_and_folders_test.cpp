// Files and folders: nothing the run reads is ever written over, one stream is
// read once, and a project gets one answer from whichever folder it is checked:
// a baseline names its files from its own folder, a project file's paths are
// from the project file's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

namespace fs = std::filesystem;

// Runs kestrine-lint against throwaway folders and checks three things: the exit status, the two
// output streams and the bytes left on disk. Most tests build a TProject, run the tool through
// RunLintIn and compare what it printed or wrote with the expected text. Several need two runs in
// order: one writes a baseline and ends with status 1 because the findings are still reported,
// then another reads that baseline and ends with 0. The runs depend on state of the whole process,
// its current folder and in one test PWD, so both are put back after use and tests must not share
// a process in parallel.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parent folders are made first because an ofstream does not create them. Binary mode keeps CR
// LF as given, and an existing file is replaced. The unnamed stream closes at the end of the
// statement, so the bytes are on disk before the next run starts.
void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs kestrine-lint in folder.
TLintResult RunLintIn(const std::string& folder, const std::vector<std::string>& args,
                      std::string_view input = {}) {
  // With a null buffer getcwd allocates the string itself, which is why it is freed below.
  char* const here = getcwd(nullptr, 0);
  // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a function
  // that returns a result, and going on also lets the old folder be restored.
  EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  TLintResult result = RunLint(args, input);
  EXPECT_EQ(chdir(here), 0);
  std::free(here);
  return result;
}

// The regular files under folder, each with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // symlink_status does not follow links, so a link is recorded as a link and not as the file it
    // leads to.
    const fs::file_status status = fs::symlink_status(entry.path());
    const std::string name = entry.path().lexically_relative(folder).string();
    if (fs::is_symlink(status)) {
      // Recording the target means that a link replaced by a plain file with the same bytes still
      // shows as a change.
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      files[name] = Contents(entry.path().string());
    } else {
      // Folders, FIFOs and devices are noted by name alone. Opening a FIFO that nobody writes to
      // would block the test, while the name is enough to show that an entry appeared, vanished or
      // turned into a file.
      files[name] = "(not a file)";
    }
  }
  return files;
}

// A project: a translation with findings, the reference texts, the texts as
// they were, a reference key list and a project file, in a folder that is not
// inside any repository.
struct TProject {
  // Members are initialised in the order they are declared, and Root is taken from Top, so Top
  // must stay first.
  TTempFile Top{""};
  std::string Root = Top.Folder();
  TProject() {
    // The second Author gives the duplicate finding and Nope the ignored one. Author and Target
    // are the only two reference keys present, so the rest are reported missing. Tests below rely
    // on these counts.
    Write(Root + "/lang/messages.jpn", "Author=a\r\nNope=1\r\nAuthor=b\r\nTarget=t\r\n");
    Write(Root + "/lang/messages.eng", "Author=The team\r\nTarget=Kestrine\r\n");
    Write(Root + "/lang/messages.old", "Author=The team\r\nTarget=Kestrine 1\r\n");
    Write(Root + "/keys.eng", CompleteLanguageFile());
    Write(Root + "/kestrine-lint.toml", "texts-from = \"lang/messages.eng\"\n");
    fs::create_directories(Root + "/sub/deeper");
  }
};

TEST(LintFilesAndFolders, TheBaselineIsNeverWrittenOverAnythingElse) {
  // Making a device node needs privileges, so that row runs only as root.
  const bool root = geteuid() == 0;
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    const char* Error;  // the start of what is said
  } rows[] = {
      {"the file checked",
       {"--write-baseline=lang/messages.jpn", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"lang/messages.jpn\" would write over "
       "\"lang/messages.jpn\", a FILE to check"},
      {"the file checked, named otherwise",
       {"--write-baseline=./lang/../lang/messages.jpn", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"./lang/../lang/messages.jpn\" would write over"},
      {"the texts",
       {"--write-baseline=lang/messages.eng", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"lang/messages.eng\" would write over "
       "\"lang/messages.eng\", the --texts-from"},
      {"the texts as they were",
       {"--texts-was=lang/messages.old", "--write-baseline=lang/messages.old", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"lang/messages.old\" would write over "
       "\"lang/messages.old\", the --texts-was"},
      {"the key list",
       {"--reference=keys.eng", "--write-baseline=keys.eng", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"keys.eng\" would write over \"keys.eng\", the "
       "--reference"},
      {"the project file",
       {"--write-baseline=kestrine-lint.toml", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"kestrine-lint.toml\" would write over "
       "\"kestrine-lint.toml\", the project file"},
      {"a link to the file checked",
       {"--write-baseline=link.baseline", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline=\"link.baseline\" would write over"},
      {"a file that is no baseline",
       {"--write-baseline=notes.txt", "lang/messages.jpn"},
       "kestrine-lint: \"notes.txt\" is not a kestrine-lint baseline; remove it first or name "
       "another file.\n"},
      {"a folder",
       {"--write-baseline=lang", "lang/messages.jpn"},
       "kestrine-lint: Cannot write file \"lang\". Is a directory.\n"},
      {"a folder that does not exist, found before any file is checked",
       {"--write-baseline=gone/kestrine.baseline", "lang/messages.jpn"},
       "kestrine-lint: Cannot write file \"gone/kestrine.baseline\". No such file or "
       "directory.\n"},
      {"a file where its folder would be",
       {"--write-baseline=keys.eng/kestrine.baseline", "lang/messages.jpn"},
       "kestrine-lint: Cannot write file \"keys.eng/kestrine.baseline\". Not a directory.\n"},
      {"a FIFO",
       {"--write-baseline=fifo", "lang/messages.jpn"},
       "kestrine-lint: Cannot write file \"fifo\". Not a regular file.\n"},
      {"a device",
       {"--write-baseline=null", "lang/messages.jpn"},
       "kestrine-lint: Cannot write file \"null\". Not a regular file.\n"},
      // A script whose variable is empty must not take the next argument for it.
      {"an empty value",
       {"--write-baseline=", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline is empty: give it a value after \"=\".\n"},
      {"an empty argument",
       {"--write-baseline", "", "lang/messages.jpn"},
       "kestrine-lint: --write-baseline is empty: give it a file's name.\n"},
  };
  for (const auto& row : rows) {
    // Each row gets a new project, so a file wrongly written in one row cannot change the outcome
    // of the next.
    const TProject project;
    const std::string& r = project.Root;
    Write(r + "/notes.txt", "my notes\n");
    // A relative link target is resolved from the link's own folder, here the project's root, so
    // this leads to the file being checked.
    ASSERT_EQ(symlink("lang/messages.jpn", (r + "/link.baseline").c_str()), 0);
    ASSERT_EQ(mkfifo((r + "/fifo").c_str(), 0600), 0);
    if (root) {
      ASSERT_EQ(mknod((r + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    if (!root && std::string(row.Name) == "a device") continue;
    // The snapshot is taken once the notes, link, FIFO and device are in place, so they are
    // covered by the comparison too.
    const auto before = Snapshot(r);
    const TLintResult result = RunLintIn(r, row.Args);
    EXPECT_EQ(result.Status, 2) << row.Name;
    EXPECT_EQ(result.Out, "") << row.Name;
    // rfind with position 0 can match only at the very start, so this tests a prefix. Rows may
    // therefore give just the beginning of a long message.
    EXPECT_EQ(result.Err.rfind(row.Error, 0), 0u) << row.Name << ": " << result.Err;
    // Comparing whole maps catches more than changed bytes: a new file left behind, a missing one
    // or a replaced link fails as well.
    EXPECT_EQ(Snapshot(r), before) << row.Name;
  }
}

TEST(LintFilesAndFolders, ALinkedBaselineStaysALinkAndItsBaselineIsReplaced) {
  const TProject project;
  const std::string& r = project.Root;
  fs::create_directory(r + "/kept");
  // Writing a baseline does not make the run pass: the findings it records are still reported,
  // hence status 1.
  ASSERT_EQ(RunLintIn(r, {"--write-baseline=kept/kestrine.baseline", "lang/messages.jpn"}).Status,
            1);
  ASSERT_EQ(symlink("kept/kestrine.baseline", (r + "/kestrine.baseline").c_str()), 0);
  // The baseline it replaces is the one it reads.
  const TLintResult again =
      RunLintIn(r, {"--baseline=kestrine.baseline", "--write-baseline=kestrine.baseline",
                    "--format=summary", "lang/messages.jpn"});
  // Status 0 shows that the old entries were read through the link and accepted the findings
  // before the file was replaced. It also shows that the baseline being read may be written over,
  // unlike the other inputs.
  EXPECT_EQ(again.Status, 0) << again.Err;
  EXPECT_TRUE(fs::is_symlink(r + "/kestrine.baseline"));
  // Named from the folder of the file the link leads to.
  EXPECT_NE(Contents(r + "/kept/kestrine.baseline").find("\n../lang/messages.jpn\tignored\tNope\t"),
            std::string::npos)
      << Contents(r + "/kept/kestrine.baseline");
}

TEST(LintFilesAndFolders, ARunThatCannotReadEveryFileLeavesTheBaselineAsItWas) {
  const TProject project;
  const std::string& r = project.Root;
  ASSERT_EQ(RunLintIn(r, {"--write-baseline=kestrine.baseline", "lang/messages.jpn"}).Status, 1);
  const std::string before = Contents(r + "/kestrine.baseline");
  // The only file named does not exist, so this run has no findings to record. The baseline from
  // the first run must survive it byte for byte.
  const TLintResult result =
      RunLintIn(r, {"--write-baseline=kestrine.baseline", "--format=summary", "lang/gone.jpn"});
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"lang/gone.jpn\". No such file or directory.\n"
            "kestrine-lint: the baseline \"kestrine.baseline\" is left as it was: not every file "
            "could be read.\n");
  EXPECT_EQ(Contents(r + "/kestrine.baseline"), before);
}

TEST(LintFilesAndFolders, OneStreamIsReadOnce) {
  const TProject project;
  // Standard input is spelled "-" or /dev/stdin, and is used as a file to check, as the texts or
  // as the key list. A second reader of the stream would find it already at its end.
  const std::vector<std::vector<std::string>> rows = {
      {"/dev/stdin", "/dev/stdin"},
      {"--texts-from=/dev/stdin", "-"},
      {"--reference=-", "/dev/stdin"},
  };
  for (const auto& args : rows) {
    const TLintResult result = RunLintIn(project.Root, args, "Author=1\r\n");
    EXPECT_EQ(result.Status, 2) << args[0];
    // The start of the message is not compared because the names in it differ from row to row; the
    // common ending is enough.
    EXPECT_NE(result.Err.find("are one stream, which reads once: name it once.\n"),
              std::string::npos)
        << result.Err;
  }
}

// A file named twice, by another spelling or through a link, is checked once,
// and a baseline written of the run names each finding once.
TEST(LintFilesAndFolders, EachFileIsCheckedOnceWhateverItsSpellings) {
  const TProject project;
  fs::create_symlink("lang/messages.jpn", project.Root + "/linked.jpn");
  // Each row begins with the plain spelling. The output names the file, so it can equal that of
  // the single run only if the first name is the one shown.
  const std::vector<std::vector<std::string>> rows = {
      {"lang/messages.jpn", "./lang/messages.jpn"},
      {"lang/messages.jpn", "lang/../lang/messages.jpn", "lang/messages.jpn"},
      {"lang/messages.jpn", "linked.jpn"},
  };
  // The single run is the yardstick for both status and output, so a file counted twice, or listed
  // a second time under another name, fails the comparison below.
  const TLintResult once = RunLintIn(project.Root, {"--format=summary", "lang/messages.jpn"});
  for (const auto& files : rows) {
    std::vector<std::string> args = {"--format=summary"};
    args.insert(args.end(), files.begin(), files.end());
    const TLintResult result = RunLintIn(project.Root, args);
    EXPECT_EQ(result.Status, once.Status) << files[1];
    EXPECT_EQ(result.Out, once.Out) << files[1];
  }
  const std::string baseline = project.Root + "/kestrine-lint.baseline";
  RunLintIn(project.Root, {"--write-baseline=" + baseline, "lang/messages.jpn"});
  const std::string written = Contents(baseline);
  // This run replaces the baseline just written. Equal bytes mean that the second spelling added
  // no entries and did not change the name the entries carry.
  RunLintIn(project.Root,
            {"--write-baseline=" + baseline, "lang/messages.jpn", "./lang/messages.jpn"});
  EXPECT_EQ(Contents(baseline), written);
}

// A baseline written at the project's root accepts the same findings however
// the file is named and wherever the check is run.
TEST(LintFilesAndFolders, ABaselineAcceptsTheSameFindingsFromAnyFolder) {
  const TProject project;
  const std::string& r = project.Root;
  ASSERT_EQ(RunLintIn(r, {"--write-baseline=kestrine.baseline", "lang/messages.jpn"}).Status, 1);
  const std::string baseline = Contents(r + "/kestrine.baseline");
  // Fields are separated by tabs: file, kind, key and more. The leading line feed ties the match
  // to the start of a line, so nothing may stand before the path.
  EXPECT_NE(baseline.find("\nlang/messages.jpn\tduplicate\tAuthor\t"), std::string::npos)
      << baseline;
  // The row run in sub passes no arguments and takes its files and baseline from here. The pattern
  // messages.*n matches messages.jpn but neither messages.eng nor messages.old. The texts-from
  // leads to the same file as the root's, so that the counts can agree.
  Write(r + "/sub/kestrine-lint.toml",
        "baseline = \"../kestrine.baseline\"\nfiles = [\"../lang/messages.*n\"]\n"
        "texts-from = \"../lang/messages.eng\"\n");
  const struct {
    const char* Folder;
    std::vector<std::string> Args;
  } rows[] = {
      {"", {"--baseline=kestrine.baseline", "lang/messages.jpn"}},
      {"", {"--baseline=./kestrine.baseline", "./lang/messages.jpn"}},
      {"", {"--baseline=" + r + "/kestrine.baseline", r + "/lang/messages.jpn"}},
      {"/sub/deeper", {"--baseline=../../kestrine.baseline", "../../lang/messages.jpn"}},
      {"/lang", {"--baseline=../kestrine.baseline", "messages.jpn"}},
      {"/sub", {}},  // through its project file
  };
  std::string counts;  // the summary after the file's name, the same for every row
  for (const auto& row : rows) {
    std::vector<std::string> args = row.Args;
    args.push_back("--format=summary");
    const TLintResult result = RunLintIn(r + row.Folder, args);
    // The output is printed on failure because the slicing below expects a summary line: without a
    // ": " in it, substr throws and ends the test.
    EXPECT_EQ(result.Status, 0) << row.Folder << " " << result.Out << result.Err;
    // The counts, and the accepted ones, without the paths.
    const std::size_t start = result.Out.find(": ");
    // Keeps the part from the first ": " up to "; texts" and adds the part from the last
    // semicolon. A line of the form "name: C; texts T; N accepted" becomes ": C; N accepted",
    // which no longer depends on how the files were named.
    const std::string tail = result.Out.substr(start, result.Out.find("; texts") - start) +
                             result.Out.substr(result.Out.rfind(';'));
    // The first row sets the expected text and the later rows are compared with it.
    if (counts.empty()) counts = tail;
    EXPECT_EQ(tail, counts) << row.Folder;
  }
  // The reference has 373 keys: a file with Author alone is reported elsewhere in these tests as 1
  // conformed and 372 missing. Here Target is present too, which leaves 371.
  EXPECT_NE(counts.find(" 371 missing, 1 ignored, 1 duplicate;"), std::string::npos) << counts;
  EXPECT_NE(counts.find(" accepted"), std::string::npos) << counts;
}

// A team's folders differ: one links lang/ to a shared folder, another keeps
// a plain one. The baseline names a file as the project reaches it, so that
// each accepts what the other wrote; a name through the link still reads.
TEST(LintFilesAndFolders, ABaselineNamesAFileAsTheProjectReachesIt) {
  const TTempFile top("");
  const std::string r = top.Folder();
  const std::string file = "Author=a\r\nNope=1\r\nAuthor=b\r\n";
  Write(r + "/shared/lang/messages.jpn", file);
  Write(r + "/elsewhere/lang/messages.jpn", file);
  Write(r + "/plain/lang/messages.jpn", file);
  // An empty project file is enough to mark each folder as a project of its own, and it sets no
  // texts-from that could add to the counts.
  for (const char* project : {"linked", "plain", "linked-elsewhere"}) {
    Write(r + "/" + project + "/kestrine-lint.toml", "");
  }
  // Both targets are relative to the folder the link stands in. The two links lead to different
  // real folders, so an entry that named the real path would fit only one of these projects.
  fs::create_symlink("../shared/lang", r + "/linked/lang");
  fs::create_symlink("../elsewhere/lang", r + "/linked-elsewhere/lang");
  ASSERT_EQ(
      RunLintIn(r + "/linked", {"--write-baseline=kestrine.baseline", "lang/messages.jpn"}).Status,
      1);
  const std::string baseline = Contents(r + "/linked/kestrine.baseline");
  EXPECT_NE(baseline.find("\nlang/messages.jpn\t"), std::string::npos) << baseline;
  // Builds the same baseline as if its files had been named by the link's target:
  // "lang/messages.jpn" becomes "../shared/lang/messages.jpn" at the start of each line.
  std::string throughTheLink = baseline;
  for (std::size_t at = 0; (at = throughTheLink.find("\nlang/", at)) != std::string::npos;) {
    throughTheLink.replace(at, 6, "\n../shared/lang/");
    // Steps on into the inserted text. Its own "lang/" follows a slash and not a line feed, so it
    // cannot match again.
    at += 6;
  }
  // The first three rows read the baseline written in "linked", each in a project with a different
  // layout. The last reads the rewritten one, whose names lead to the real folder.
  const struct {
    const char* Project;
    std::string Baseline;
  } rows[] = {
      {"linked", baseline},
      {"plain", baseline},
      {"linked-elsewhere", baseline},
      {"linked", throughTheLink},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Project) + "\n" + row.Baseline);
    const std::string folder = r + "/" + row.Project;
    Write(folder + "/team.baseline", row.Baseline);
    const TLintResult result =
        RunLintIn(folder, {"--baseline=team.baseline", "--format=summary", "lang/messages.jpn"});
    EXPECT_EQ(result.Status, 0) << result.Out << result.Err;
    // Target is absent from this file, so 372 keys are missing. With 1 ignored and 1 duplicate
    // that makes 374, meaning that every finding was accepted.
    EXPECT_NE(result.Out.find("; 374 accepted"), std::string::npos) << result.Out;
  }
}

// From inside a linked folder, the project file is looked for up from where
// the link stands, as the shell reached it ($PWD) and as an editor names the
// document's folder; its paths still lead to its files.
TEST(LintFilesAndFolders, TheProjectFileIsFoundFromTheFolderAsTheUserReachedIt) {
  const TTempFile top("");
  const std::string r = top.Folder();
  Write(r + "/shared/lang/messages.jpn", "Author=a\r\nNope=1\r\n");
  Write(r + "/project/kestrine-lint.toml", "format = \"summary\"\nfiles = [\"lang/messages.*\"]\n");
  fs::create_symlink("../shared/lang", r + "/project/lang");
  const char* const pwd = std::getenv("PWD");
  // Copied before setenv is called, because changing the environment may invalidate the pointer
  // that getenv returned.
  const std::string pwdWas = pwd ? pwd : "";
  // chdir does not touch PWD, so the test sets it as a shell would after entering the link. The
  // current folder is then really shared/lang, which has no project file above it within the
  // test's folder; only the path in PWD leads up to the project.
  setenv("PWD", (r + "/project/lang").c_str(), 1);
  const TLintResult named = RunLintIn(r + "/shared/lang", {"messages.jpn"});
  const TLintResult fromProject = RunLintIn(r + "/shared/lang", {});
  // A variable that was not set is removed again and not left empty, since the two are different
  // to later readers.
  if (pwd) {
    setenv("PWD", pwdWas.c_str(), 1);
  } else {
    unsetenv("PWD");
  }
  // The summary format is set only in the project file, so a line in this form shows that the file
  // was found. The counts add up to the 373 reference keys: 1 conformed and 372 missing.
  EXPECT_EQ(named.Out.rfind("messages.jpn: 2 lines: 1 conformed, 372 missing", 0), 0u)
      << named.Out << named.Err;
  EXPECT_NE(fromProject.Out.find("lang/messages.jpn: 2 lines:"), std::string::npos)
      << fromProject.Out << fromProject.Err;
}

// A baseline moved away from the folder it names its files from accepts
// nothing, and says why.
TEST(LintFilesAndFolders, ABaselineThatNamesFilesNotThereSaysSo) {
  const TProject project;
  const std::string& r = project.Root;
  ASSERT_EQ(RunLintIn(r, {"--write-baseline=kestrine.baseline", "lang/messages.jpn"}).Status, 1);
  // The entries still say lang/messages.jpn, which is now looked for as sub/lang/messages.jpn and
  // is not there.
  fs::rename(r + "/kestrine.baseline", r + "/sub/kestrine.baseline");
  const TLintResult result =
      RunLintIn(r, {"--baseline=sub/kestrine.baseline", "--format=summary", "lang/messages.jpn"});
  // With no entry that applies, the findings count again.
  EXPECT_EQ(result.Status, 1);
  // The note counts files and not entries, hence 1 although there are several findings. The path
  // in it is absolute with links resolved, so the expected text goes through canonical in case the
  // temporary folder is itself reached by a link.
  EXPECT_EQ(result.Err,
            "kestrine-lint: note: the baseline \"sub/kestrine.baseline\" has entries "
            "for 1 file that is not there, such as \"" +
                fs::canonical(r).string() +
                "/sub/lang/messages.jpn\"; it names files from its own folder: if it "
                "was written elsewhere, write it again.\n");
}

// Paths in the project file are paths: an absolute one stands as it is, a
// relative one is from the project file's folder, and one of a project file
// that is no file (a pipe) is from the current folder.
TEST(LintFilesAndFolders, ProjectFilePathsAreFromItsFolderAndAbsoluteOnesStand) {
  const TProject project;
  const std::string& r = project.Root;
  Write(r + "/kestrine-lint.toml",
        "baseline = \"" + r + "/kestrine.baseline\"\nfiles = [\"" + r + "/lang/messages.j*\"]\n");
  // The project file already names this baseline although it does not exist yet; --write-baseline
  // lets the run go on and create it.
  ASSERT_EQ(RunLintIn(r, {"--write-baseline=kestrine.baseline"}).Status, 1);
  const std::string config = r + "/kestrine-lint.toml";
  // The first row finds the project file by looking upwards; the other two name it, once by an
  // absolute path and once by a relative one.
  const struct {
    const char* Folder;
    std::vector<std::string> Args;
  } rows[] = {
      {"/sub/deeper", {}},
      {"/sub", {"--config=" + config}},
      {"/sub", {"--config=../kestrine-lint.toml"}},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.Args;
    // This must be the last argument, because it is swapped for --format=summary further down
    // through args.back().
    args.push_back("--print-config");
    const TLintResult shown = RunLintIn(r + row.Folder, args);
    // The absolute path has to come out unchanged although the run stands in another folder.
    EXPECT_NE(shown.Out.find("baseline = " + r + "/kestrine.baseline  (from "), std::string::npos)
        << shown.Out << shown.Err;
    EXPECT_NE(shown.Out.find("files = " + r + "/lang/messages.jpn  (from "), std::string::npos)
        << shown.Out;
    args.back() = "--format=summary";
    const TLintResult result = RunLintIn(r + row.Folder, args);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("accepted"), std::string::npos) << result.Out;
  }
  // Relative paths from the project file's folder, named from the current one.
  Write(config, "texts-from = \"lang/messages.eng\"\nfiles = [\"lang/messages.j*\"]\n");
  const TLintResult fromAbove = RunLintIn(r + "/sub", {"--config=" + config, "--print-config"});
  // The path is written from the root but shown from sub, the current folder, so lang/messages.eng
  // turns into ../lang/messages.eng.
  EXPECT_NE(fromAbove.Out.find("texts-from = ../lang/messages.eng  (from " + config + ")"),
            std::string::npos)
      << fromAbove.Out;
  EXPECT_NE(fromAbove.Out.find("files = ../lang/messages.jpn  (from "), std::string::npos);
  // A project file given as a pipe has no folder.
  const TLintResult piped = RunLintIn(r + "/lang", {"--config=/dev/stdin", "--print-config"},
                                      "files = [\"messages.j*\"]\n");
  EXPECT_NE(piped.Out.find("files = messages.jpn  (from /dev/stdin)"), std::string::npos)
      << piped.Out << piped.Err;
}

TEST(LintFilesAndFolders, AProjectsFirstBaselineCanBeWritten) {
  const TProject project;
  const std::string& r = project.Root;
  Write(r + "/kestrine-lint.toml",
        "baseline = \"kestrine.baseline\"\nfiles = [\"lang/messages.jpn\"]\n");
  // Without --write-baseline a baseline that is named but absent is an error, not an empty
  // baseline. The run stands in sub, so the message and the command it suggests both use paths
  // that work from there.
  const TLintResult plain = RunLintIn(r + "/sub", {});
  EXPECT_EQ(plain.Status, 2);
  EXPECT_EQ(plain.Err,
            "kestrine-lint: the baseline \"../kestrine.baseline\" that ../kestrine-lint.toml names "
            "is not there yet; write it with --write-baseline=../kestrine.baseline.\n");
  const TLintResult first = RunLintIn(r + "/sub", {"--write-baseline=../kestrine.baseline"});
  EXPECT_EQ(first.Status, 1) << first.Err;
  // The same command that failed at first now passes, with no change to the project file.
  const TLintResult then = RunLintIn(r + "/sub", {"--format=summary"});
  EXPECT_EQ(then.Status, 0) << then.Err;
  EXPECT_NE(then.Out.find("accepted"), std::string::npos) << then.Out;
}

TEST(LintFilesAndFolders, EmptyValuesAreErrorsOrNoKinds) {
  const TProject project;
  const std::string& r = project.Root;
  // No kind fails: the file's missing keys, ignored and repeated keys pass.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--fail-on=", "lang/messages.jpn"},
        std::vector<std::string>{"--no-config", "--fail-on=", "lang/messages.jpn"}}) {
    const TLintResult none = RunLintIn(r, args);
    EXPECT_EQ(none.Status, 0) << none.Err;
  }
  // An empty list in the project file means the same as an empty --fail-on= on the command line:
  // findings are reported but none fails the run.
  Write(r + "/kestrine-lint.toml", "fail-on = []\nfiles = [\"lang/messages.jpn\"]\n");
  const TLintResult shown = RunLintIn(r, {"--print-config"});
  EXPECT_NE(shown.Out.find("fail-on = (none)  (from kestrine-lint.toml)"), std::string::npos)
      << shown.Out;
  EXPECT_EQ(RunLintIn(r, {}).Status, 0);
  for (const char* option :
       {"--baseline=", "--texts-from=", "--texts-was=", "--reference=", "--format=", "--config="}) {
    const TLintResult result = RunLintIn(r, {option, "lang/messages.jpn"});
    EXPECT_EQ(result.Status, 2) << option;
    // Drops the final "=", as the message names the bare option: "--baseline=" has 11 characters,
    // of which the first 10 are kept.
    const std::string name(option, std::string(option).size() - 1);
    EXPECT_EQ(result.Err.rfind("kestrine-lint: " + name + " is empty", 0), 0u) << result.Err;
  }
}

TEST(LintFilesAndFolders, AProjectFileIsSmallMayStartWithAMarkAndNamesPatternsThatMatchNothing) {
  const TProject project;
  const std::string& r = project.Root;
  const std::string toml = r + "/kestrine-lint.toml";
  // The first three bytes are the UTF-8 byte-order mark. The "#" right after them is no
  // hexadecimal digit, so it also ends the last escape.
  Write(toml, "\xEF\xBB\xBF# with a byte-order mark\nfiles = [\"lang/messages.jpn\"]\n");
  // No file is named on the command line, so status 1 can come only from a project file that was
  // read past its mark.
  EXPECT_EQ(RunLintIn(r, {"--fail-on=missing"}).Status, 1);

  Write(toml, "files = [\n  \"lang/*.fra\",\n  \"lang/none/*\",\n]\n");
  const TLintResult none = RunLintIn(r + "/sub", {});
  EXPECT_EQ(none.Status, 2);
  EXPECT_EQ(none.Err,
            "kestrine-lint: ../kestrine-lint.toml:2: files: \"lang/*.fra\" matches no file\n"
            "kestrine-lint: ../kestrine-lint.toml:3: files: \"lang/none/*\" matches no file\n");

  // The size is 2 bytes for "# ", 1048576 for the x's and 1 for the line feed: 1048579, just over
  // the limit of 1 MiB.
  Write(toml, "# " + std::string(1 << 20, 'x') + "\n");
  const TLintResult large = RunLintIn(r, {"lang/messages.jpn"});
  EXPECT_EQ(large.Status, 2);
  EXPECT_EQ(large.Err,
            "kestrine-lint: kestrine-lint.toml: a project file is at most 1 MiB; this one is "
            "1048579 bytes\n");

  // The file has to go before a folder can take its name. Such a folder is then reported as an
  // error and not passed over in the search upwards.
  fs::remove(toml);
  fs::create_directory(toml);
  const TLintResult folder = RunLintIn(r + "/sub", {"../lang/messages.jpn"});
  EXPECT_EQ(folder.Status, 2);
  EXPECT_EQ(folder.Err,
            "kestrine-lint: Cannot open file \"../kestrine-lint.toml\". Is a directory.\n");
}

}  // namespace
}  // namespace kestrine::testing
