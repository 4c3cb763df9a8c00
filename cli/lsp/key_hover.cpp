/*
 * Builds the hover of a key line as Markdown paragraphs, from a check already made. KeyHoverText
 * finds the line at the offset and adds what there is to tell in a fixed order, leaving out each
 * part that has nothing to show; TranslationsOf supplies the part that looks across the whole
 * document. The check's byte spans are cut out of text, so both must belong to the same state of
 * the document.
 */
#include "lsp/key_hover.h"

#include <algorithm>
#include <vector>

#include "check/text_comparison.h"
#include "language_file_reader.h"
#include "lsp/markdown_code_span.h"
#include "lsp/reference_text_shown.h"
#include "narrow_text.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

// The translations of the reference text the key's line translates, in file
// order, each once, as "`text` (line N)": none when the file translates it
// one way only.
std::string TranslationsOf(std::string_view text, const TDocumentLine& line,
                           const TDocumentCheck& check, const TReferenceTexts& texts) {
  // Gives an empty view for a line that did not conform, has no key or has no reference text.
  const auto referenceOf = [&texts](const TDocumentLine& read) -> std::u16string_view {
    if (read.Verdict != TLineVerdict::Conformed || !read.Key) return {};
    const std::u16string* reference = texts.TextOf(NarrowFromUtf8(*read.Key));
    return reference ? WithoutEdgeBlanks(*reference) : std::u16string_view();
  };
  const std::u16string_view said = referenceOf(line);
  // Must come before the loop: lines without a reference text all give an empty view and would
  // otherwise match one another.
  if (said.empty()) return {};
  std::vector<std::u16string> seen;
  std::string listed;
  for (const TDocumentLine& other : check.Lines) {
    // The hovered line passes this test too, so its own translation is listed with the others.
    if (!other.TextBytes || referenceOf(other) != said) continue;
    const std::u16string units =
        DecodeLine(text.substr(other.TextBytes->From, other.TextBytes->To - other.TextBytes->From));
    const std::u16string translation(WithoutEdgeBlanks(units));
    if (translation.empty() || std::find(seen.begin(), seen.end(), translation) != seen.end()) {
      continue;
    }
    seen.push_back(translation);
    // The line's number comes from its place in check.Lines, so other has to be a reference into
    // that vector; a copy would give a meaningless distance.
    const auto number = static_cast<std::int64_t>(&other - check.Lines.data()) + 1;
    listed += (listed.empty() ? "" : ", ") + MarkdownCodeSpan(Utf8FromUnits(translation)) +
              " (line " + std::to_string(number) + ")";
  }
  // The count is of different translations, not of lines: ten lines that all say the same show
  // nothing.
  if (seen.size() < 2) return {};
  return "Translations of " + MarkdownCodeSpan(Utf8FromUnits(said)) + " here: " + listed;
}

}  // namespace

std::optional<std::string> KeyHoverText(std::string_view text, std::size_t offset,
                                        const TDocumentCheck& check,
                                        const THoverSettings& settings) {
  const TDocumentLine* line = check.LineAt(offset);
  if (line == nullptr || !line->Key) return std::nullopt;
  // Findings name their line from 1, so the index is raised by one to compare with them.
  const auto number = static_cast<std::int64_t>(line - check.Lines.data()) + 1;
  std::string hover = "**" + std::string(*line->Key) + "**";
  if (line->Verdict == TLineVerdict::Conformed) hover += ": conformed";
  if (line->Width) {
    hover += "\n\ncells: " + std::to_string(line->Width->Cells) + " of " +
             std::to_string(line->Width->Budget);
  }
  for (const TDocumentFinding& finding : check.Findings) {
    if (finding.Line != number) continue;
    hover.append("\n\n").append(KindRow(finding.Kind).Name).append(": ").append(finding.Message);
  }
  const TNarrowText narrowKey = NarrowFromUtf8(*line->Key);
  if (const std::string now = ReferenceTextShown(settings.Texts, narrowKey); !now.empty()) {
    hover += "\n\nReference: " + MarkdownCodeSpan(now);
  }
  if (const std::string was = ReferenceTextShown(settings.TextsWas, narrowKey); !was.empty()) {
    hover += "\n\nWas: " + MarkdownCodeSpan(was);
  }
  if (settings.Texts) {
    if (const std::string ways = TranslationsOf(text, *line, check, *settings.Texts);
        !ways.empty()) {
      hover += "\n\n" + ways;
    }
  }
  if (line->TextBytes) {
    const std::string_view value =
        text.substr(line->TextBytes->From, line->TextBytes->To - line->TextBytes->From);
    // Turned to the narrow encoding and back, the text shows what is lost on the way. When it
    // returns unchanged, the paragraph is left out.
    const std::string shown = Utf8FromNarrow(NarrowFromUtf8(value));
    if (shown != value) hover += "\n\nShown on the device as: " + MarkdownCodeSpan(shown);
  }
  return hover;
}

}  // namespace kestrine
