// Generated language files, each through the server and through
// --format=text: the editor is shown what the command line finds in the file,
// whether it hands over the file's bytes as they are, its rows ended by LF,
// bytes that are not UTF-8 as U+FFFD, or every byte above 0x7F as Latin-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_lsp_text_findings.h"
#include "temp_file.h"
#include "test_random.h"
#include "utf8_character.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

class TFileGenerator {
 public:
  explicit TFileGenerator(std::uint64_t seed) : Random(seed) {}

  std::string File() {
    std::string file = Pick({"", "", "", "", "", "", "", "\xEF\xBB\xBF"});
    const unsigned lines = 1 + Random.Next() % 12;
    for (unsigned i = 0; i < lines; ++i) {
      file += Pick({"Author", "Target", "Setup_OKBtn", "Setup_OKBtn", "NoSuchKey", "author",
                    "Setup_\tOKBtn", "; a comment", "", "Tar\xFFget"});
      if (Random.Next() % 6 != 0) file += '=';
      for (unsigned k = Random.Next() % 4; k > 0; --k) {
        file += Pick({"OK", " x ", "\xE6\x97\xA5\xE6\x9C\xAC", "\xFF", "\xC0\x8A", "\xE6\x97",
                      "\xEF\xBF\xBD", "\x01", "%s", "\xF0\x9F\x98\x80", "\xC3\xA9"});
      }
      file += Pick({"\r\n", "\r\n", "\r\n", "\r", "\r", "\n", i + 1 == lines ? "" : "\r\n"});
    }
    return file;
  }

 private:
  std::string Pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + Random.Next() % choices.size());
  }

  TTestRandom Random;
};

// Each byte that is not part of a well-formed character as U+FFFD.
std::string ReplacedByteByByte(const std::string& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    if (const auto character = Utf8CharacterAt(bytes, at)) {
      text.append(bytes, at, character->Length);
      at += character->Length;
    } else {
      text += "\xEF\xBF\xBD";
      ++at;
    }
  }
  return text;
}

std::string Latin1(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// Each CR LF as LF; none where a CR stands before one, which the editor would
// show as a CR LF of its own.
std::string EndedByLf(const std::string& text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    shown += text[at];
  }
  return shown;
}

TEST(LintLspGenerated, TheEditorIsShownWhatTheCommandLineFinds) {
  TTempFile project("", "kestrine-lint.toml");
  TFileGenerator generator(20261218);
  std::vector<std::string> paths, files;
  for (int i = 0; i < 120; ++i) {
    paths.push_back(project.Folder() + "/messages." + std::to_string(i));
    files.push_back(generator.File());
    std::ofstream(paths.back(), std::ios::binary) << files.back();
  }
  const struct {
    const char* Name;
    std::function<std::string(const std::string&)> Shown;
  } editors[] = {
      {"U+FFFD a byte", ReplacedByteByByte},
      {"rows ended by LF",
       [](const std::string& file) { return EndedByLf(ReplacedByteByByte(file)); }},
      {"Latin-1", Latin1},
      {"byte-order mark taken off",
       [](const std::string& file) {
         const std::string text = ReplacedByteByByte(file);
         return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
       }},
  };
  std::vector<std::vector<TShown>> expected;
  for (std::size_t i = 0; i < files.size(); ++i) {
    expected.push_back(TextFindings(paths[i], files[i], {"--config=" + project.Path()}));
  }
  for (const auto& editor : editors) {
    SCOPED_TRACE(editor.Name);
    std::string session = Initialize();
    std::vector<bool> comparable;
    for (std::size_t i = 0; i < files.size(); ++i) {
      session += DidOpen(paths[i], editor.Shown(files[i]));
      // A CR before a CR LF: the LF editor's rows are not the file's.
      comparable.push_back(std::string(editor.Name) != "rows ended by LF" ||
                           files[i].find("\r\r\n") == std::string::npos);
    }
    const TLspSession server = RunSession(session + ShutdownAndExit());
    ASSERT_EQ(server.Status, 0) << server.Err;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!comparable[i]) continue;
      const std::vector<json> published = server.Published(paths[i]);
      ASSERT_EQ(published.size(), 1u) << paths[i];
      std::vector<TShown> shown;
      for (const json& diagnostic : published[0]) {
        shown.emplace_back(diagnostic["range"]["start"]["line"], diagnostic["code"],
                           diagnostic["message"]);
      }
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, expected[i]) << "file " << i << ": " << json(editor.Shown(files[i])).dump();
    }
  }
}

}  // namespace
}  // namespace kestrine::testing
