// A file's lines put in the reference's order, with the lines of the keys it
// lacks where the reference has them: what --sync writes and the editor's
// source action gives. Nothing is lost or rewritten: each line is moved whole,
// its bytes and its line end as they are, and the comments and blank lines
// directly above a key line go with it. The lines before the first key line
// stay at the top; lines whose key is not a reference key, and lines without a
// key, follow the reference's keys in their own order.
//
// The plan moves as few lines as it can: those outside the longest run of
// lines that are already in order (by line, not by content), so that a diff
// shows what moved and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_edits.h"
#include "check/lint_check.h"
#include "check/lint_sink.h"
#include "check/reference_texts.h"

namespace kestrine {

// A key that two lines give: which text to keep is the translator's choice,
// so such a file is not put in order.
struct TRepeatedKey {
  std::string Key;  // UTF-8
  std::int64_t FirstLine = 0;
  std::int64_t Line = 0;
};

struct TKeyOrderPlan {
  // In order of place, none overlapping; none: the file is in order and
  // lacks nothing. An added line is its text and a LineEnd piece.
  std::vector<TPiecedEdit> Edits;
  // How most of the file's lines end, CR LF where as many end in CR alone:
  // an added line, and a last line without an end that moves up, end so.
  std::string_view LineEnd = "\r\n";
  std::optional<TRepeatedKey> Repeated;
  // How many bytes the file has.
  std::int64_t Size = 0;
};

// Reads a file's lines as the check hands them over. texts: the reference
// translation, whose order of keys comes first and whose texts fill the added
// lines; else the key list's order.
class TKeyOrderPlanner : public TLintSink {
 public:
  explicit TKeyOrderPlanner(const TReferenceTexts* texts) : Texts(texts) {}

  bool WantsPlaces() const override { return true; }
  bool WantsFindings() const override { return false; }
  void OnLineRead(const TLineRead& read) override;
  void OnFinding(const TFindingView&) override {}
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

  // Once the check is done, and once only: the plan for the file (the bytes
  // after its last carriage return are its last line).
  TKeyOrderPlan Plan();

 private:
  // Kept for each line of a file of millions: a few bytes. It ends where the
  // next begins.
  struct TPlannedLine {
    std::int64_t From = 0;
    // The reference key it is the first to give; -1 for none.
    std::int32_t Item = -1;
    bool Ended = true;
    bool CommentOrBlank = false;
    bool GivesKey = false;
  };
  // A place in the new order: a line of the file (from 0), or the added line
  // AddedPlace gives.
  using TPlace = std::int64_t;
  static TPlace AddedPlace(std::int64_t added) { return -added - 1; }
  static std::int64_t AddedAt(TPlace place) { return -place - 1; }

  TByteSpan BytesOf(std::int64_t line) const;
  // The first of the comment and blank lines directly above the line, or the
  // line itself; none above first.
  std::int64_t BlockStart(std::int64_t line, std::int64_t first) const;
  std::vector<TPlace> NewOrder() const;
  std::vector<bool> LinesThatStay(const std::vector<TPlace>& order,
                                  const std::vector<bool>& ending) const;

  const TReferenceTexts* Texts;
  std::vector<TPlannedLine> Lines;
  // Where the last line ends.
  std::int64_t LinesEnd = 0;
  std::int64_t CrLfEnds = 0, CrEnds = 0;
  bool LineFeedBefore = false;
  std::optional<TRepeatedKey> Repeated;
  // The reference keys in the order they take: each with its line, or the
  // line added for it.
  std::vector<std::int64_t> Order;
  std::vector<std::int64_t> LineOfItem;
  std::vector<std::string> AddedLines;
  std::vector<std::int64_t> AddedOfItem;
  std::int64_t UnfinishedLineGives = -1;
  bool UnfinishedLineGivesKey = false;
  std::int64_t FileSize = 0;
};

// The file's plan: checked by linter, its order the texts' if given.
TKeyOrderPlan KeyOrderPlan(TLinter& linter, const TReferenceTexts* texts,
                           const TBlockSource& blocks);

}  // namespace kestrine
