// --sync puts a file's keys in the reference's order and adds the lines it
// lacks, losing nothing; --sync --diff shows it; the editor's source action
// gives the same bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lint_lsp_session.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// Replaces the whole file. Binary mode keeps CR and LF as given, and the temporary stream closes
// at the end of the statement, so the bytes are out before the next run reads them.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file replaced by a renamed new one has another inode number, so an equal number before and
// after tells that no such replacement took place.
ino_t InodeOf(const std::string& path) {
  struct stat facts {};
  EXPECT_EQ(stat(path.c_str(), &facts), 0) << path;
  return facts.st_ino;
}

// dump() throws on a string that is not valid UTF-8, so the JSON library serves as the check. The
// editor's text travels as JSON, and the cases with other bytes have to skip that part.
bool IsUtf8(const std::string& bytes) {
  try {
    (void)json(bytes).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

constexpr const char* kTitle = "Put the keys in the reference's order";

// Before equal to After means that the file must not be written. An empty Texts means that the
// configuration names no reference translation.
struct TSyncCase {
  const char* Name;
  std::string Before;
  // None: refused, the file left as it is.
  std::optional<std::string> After;
  // The reference translation, when the case has one: its order comes first.
  std::string Texts;
};

// The keys are A, B and C, in that order (--reference).
TEST(LintSync, PutsTheKeysInTheReferencesOrderLosingNothing) {
  // In the mixed case two of the three lines end in CR LF, so the added "B=" does too, while C
  // keeps its CR. In the case with all three texts the order C, A, B is the texts' own; A keeps
  // its "a", and only the added C and B take "tc" and "tb".
  const std::vector<TSyncCase> cases = {
      {"reordered", "B=b\r\nA=a\r\nC=c\r\n", "A=a\r\nB=b\r\nC=c\r\n", ""},
      {"in order: not written", "A=a\r\nB=b\r\nC=c\r\n", "A=a\r\nB=b\r\nC=c\r\n", ""},
      {"missing in the middle", "A=a\r\nC=c\r\n", "A=a\r\nB=\r\nC=c\r\n", ""},
      {"missing at the start", "B=b\r\nC=c\r\n", "A=\r\nB=b\r\nC=c\r\n", ""},
      {"missing at the end", "A=a\r\nB=b\r\n", "A=a\r\nB=b\r\nC=\r\n", ""},
      {"an empty file", "", "A=\r\nB=\r\nC=\r\n", ""},
      {"comments and blanks go with the key below",
       "; header\r\n\r\nC=c\r\n\r\n; about A\r\nA=a\r\nB=b\r\n",
       "; header\r\n\r\n\r\n; about A\r\nA=a\r\nB=b\r\nC=c\r\n", ""},
      {"an ignore comment stays above its key",
       "B=b\r\n; kestrine-lint: ignore untranslated -- a name\r\nA=a\r\n",
       "; kestrine-lint: ignore untranslated -- a name\r\nA=a\r\nB=b\r\nC=\r\n", ""},
      {"a line that begins with a blank is no comment", "B=b\r\n ; x\r\nA=a\r\n",
       "A=a\r\nB=b\r\nC=\r\n ; x\r\n", ""},
      {"unknown keys and lines without a key follow, in their own order",
       "X=x\r\nB=b\r\ngarbage\r\n; about A\r\nA=a\r\nC=c\r\n; the end\r\n",
       "; about A\r\nA=a\r\nB=b\r\nC=c\r\nX=x\r\ngarbage\r\n; the end\r\n", ""},
      {"CR alone", "C=c\rA=a\r", "A=a\rB=\rC=c\r", ""},
      {"mixed ends: each keeps its own, an added line takes most's", "C=c\rA=a\r\nX=x\r\n",
       "A=a\r\nB=\r\nC=c\rX=x\r\n", ""},
      {"a last line without an end that moves up gets the file's", "C=c\rB=b\rA=a",
       "A=a\rB=b\rC=c\r", ""},
      {"a last line without an end that stays keeps none", "B=b\r\nA=a\r\nC=c", "A=a\r\nB=b\r\nC=c",
       ""},
      {"a byte-order mark on the header stays at the top", "\xEF\xBB\xBF; hi\r\nB=b\r\nA=a\r\n",
       "\xEF\xBB\xBF; hi\r\nA=a\r\nB=b\r\nC=\r\n", ""},
      {"bytes that are not UTF-8 and control bytes move as they are",
       "B=\x82\xA0\x01\r\nA=\xFF\tz\r\nC=c\r\n", "A=\xFF\tz\r\nB=\x82\xA0\x01\r\nC=c\r\n", ""},
      {"a repeated key is refused", "A=a\r\nB=b\r\nA=c\r\n", std::nullopt, ""},
      {"a last line without an end that repeats a key is refused", "A=a\r\nB=b\r\nA=c",
       std::nullopt, ""},
      {"the texts' order first, their texts in the added lines", "A=a\r\n",
       "C=tc\r\nA=a\r\nB=tb\r\n", "C=tc\r\nA=ta\r\nB=tb\r\n"},
      {"keys the texts lack follow theirs", "A=a\r\nB=b\r\n", "B=b\r\nA=a\r\nC=\r\n", "B=tb\r\n"},
  };
  for (const TSyncCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TTempFile file(test.Before, "messages.test");
    Write(file.Folder() + "/keys.eng", "A=\r\nB=\r\nC=\r\n");
    std::string config = "reference = \"keys.eng\"\n";
    if (!test.Texts.empty()) {
      Write(file.Folder() + "/texts.eng", test.Texts);
      config += "texts-from = \"texts.eng\"\n";
    }
    Write(file.Folder() + "/kestrine-lint.toml", config);
    const std::string project = "--config=" + file.Folder() + "/kestrine-lint.toml";
    const ino_t inode = InodeOf(file.Path());

    const TLintResult diff = RunLint({project, "--sync", "--diff", file.Path()});
    // A refused case has no After, so changes is false and the diff must print nothing, with
    // status 2. Otherwise the status is 1 where --sync would write and 0 where the file is in
    // order.
    const bool changes = test.After && *test.After != test.Before;
    EXPECT_EQ(diff.Status, test.After ? (changes ? 1 : 0) : 2) << diff.Out << diff.Err;
    EXPECT_EQ(diff.Out.empty(), !changes) << diff.Out;
    EXPECT_EQ(FileBytes(file.Path()), test.Before) << "--diff writes nothing";

    const TLintResult synced = RunLint({project, "--sync", "--quiet", file.Path()});
    EXPECT_EQ(FileBytes(file.Path()), test.After.value_or(test.Before));
    if (!test.After) {
      EXPECT_EQ(synced.Status, 2);
      EXPECT_NE(synced.Err.find("lines 1 and 3 both give \"A\""), std::string::npos) << synced.Err;
      continue;
    }
    if (!changes) {
      EXPECT_EQ(InodeOf(file.Path()), inode) << "a file in order is not written";
    }
    const TLintResult again = RunLint({project, "--sync", "--diff", file.Path()});
    EXPECT_EQ(again.Status, 0) << "a second --sync changes nothing:\n" << again.Out;

    // The editor is given the text from before the sync, though the file on disk is synced by now,
    // and must reach the same bytes.
    if (IsUtf8(test.Before) && changes) {
      const json actions = CodeActions(file.Path(), test.Before, 0, 0, json{"source"});
      EXPECT_EQ(Applied(test.Before, actions, kTitle), *test.After);
      // Asking for source actions must bring no quick fixes along.
      for (const json& action : actions) EXPECT_NE(action["kind"], "quickfix");
    }
  }
}

// The built-in key list's order is the template's: an empty file synced is
// the template of an empty file, and a file's keys take that order.
TEST(LintSync, TakesTheKeyListsOrderWithoutAReference) {
  TTempFile empty("", "messages.test");
  const std::string folder = empty.Folder();
  // An empty configuration names no reference, so the built-in key list decides the order.
  std::ofstream(folder + "/kestrine-lint.toml").close();
  const std::string project = "--config=" + folder + "/kestrine-lint.toml";
  // Must run before --sync: once the file has its keys, the template would have nothing left to
  // list. The output also serves as the base of the second check.
  const TLintResult shown = RunLint({project, "--format=template", empty.Path()});
  RunLint({project, "--sync", "--quiet", empty.Path()});
  EXPECT_EQ(FileBytes(empty.Path()), shown.Out);

  Write(empty.Path(), "Target=t\r\nAuthor=a\r\n");
  RunLint({project, "--sync", "--quiet", empty.Path()});
  std::string expected = shown.Out;
  // "Author=\r\n" is 6 + 1 + 2 = 9 bytes, and so is "Target=\r\n". Were a line not in the
  // template, find would give npos and replace would throw.
  expected.replace(expected.find("Author=\r\n"), 9, "Author=a\r\n");
  expected.replace(expected.find("Target=\r\n"), 9, "Target=t\r\n");
  EXPECT_EQ(FileBytes(empty.Path()), expected);
}

}  // namespace
}  // namespace kestrine::testing
