#include "check/key_order.h"

#include <algorithm>

#include "check/missing_key_line.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

// Moved bytes that follow on from the piece before are one piece.
void AppendMoved(std::vector<TEditPiece>& pieces, const TByteSpan& bytes) {
  if (!pieces.empty() && pieces.back().Kind == TEditPiece::TKind::Moved &&
      pieces.back().Moved.To == bytes.From) {
    pieces.back().Moved.To = bytes.To;
    return;
  }
  pieces.push_back({TEditPiece::TKind::Moved, bytes, {}});
}

void AppendLineEnd(std::vector<TEditPiece>& pieces) {
  pieces.push_back({TEditPiece::TKind::LineEnd, {}, {}});
}

}  // namespace

void TKeyOrderPlanner::OnLineRead(const TLineRead& read) {
  TPlannedLine line;
  // A CR LF's line feed begins the next line as the check reads it; here it
  // ends this one.
  line.From = read.Bytes.From + (LineFeedBefore ? 1 : 0);
  LinesEnd = read.Bytes.To + (read.LineFeedAfter ? 2 : 1);
  LineFeedBefore = read.LineFeedAfter;
  ++(read.LineFeedAfter ? CrLfEnds : CrEnds);
  line.CommentOrBlank = read.CommentOrBlank;
  line.GivesKey = read.Verdict != TLineVerdict::NoKey;
  if (read.Verdict == TLineVerdict::Duplicate && !Repeated) {
    Repeated = TRepeatedKey{read.Key ? std::string(read.Key->Text) : std::string(), read.FirstLine,
                            read.Number};
  }
  Lines.push_back(line);
}

void TKeyOrderPlanner::OnEnd(const TItems& items, const TLintSummary& summary) {
  FileSize = summary.Bytes;
  UnfinishedLineGives = summary.UnfinishedLineGives;
  UnfinishedLineGivesKey = summary.UnfinishedLineGivesKey;
  // A last line without an end that gives a key a line gave before repeats
  // it, as a second pass would find once the line is ended.
  const std::int64_t repeated = summary.UnfinishedLineItem;
  if (!Repeated && repeated >= 0 && items[repeated].Found) {
    Repeated = TRepeatedKey{Utf8FromNarrow(items[repeated].Name), items[repeated].LineIndex + 1,
                            static_cast<std::int64_t>(Lines.size()) + 1};
  }
  const auto count = static_cast<std::size_t>(items.ItemCount());
  LineOfItem.assign(count, -1);
  AddedOfItem.assign(count, -1);
  std::vector<bool> placed(count, false);
  const auto place = [&](std::int64_t item) {
    if (item < 0 || placed[static_cast<std::size_t>(item)]) return;
    placed[static_cast<std::size_t>(item)] = true;
    Order.push_back(item);
  };
  if (Texts) {
    for (const TNarrowText& key : Texts->KeyOrder()) place(items.Find(key));
  }
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    place(i);
    const TItem& item = items[i];
    if (item.Found) {
      LineOfItem[static_cast<std::size_t>(i)] = item.LineIndex;
      Lines[static_cast<std::size_t>(item.LineIndex)].Item = static_cast<std::int32_t>(i);
    } else if (i != UnfinishedLineGives) {
      std::string line;
      AppendMissingKeyText(line, item.Name, Texts ? Texts->Find(item.Name) : nullptr);
      AddedOfItem[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(AddedLines.size());
      AddedLines.push_back(std::move(line));
    }
  }
}

TByteSpan TKeyOrderPlanner::BytesOf(std::int64_t line) const {
  const auto at = static_cast<std::size_t>(line);
  return {Lines[at].From, at + 1 < Lines.size() ? Lines[at + 1].From : LinesEnd};
}

std::int64_t TKeyOrderPlanner::BlockStart(std::int64_t line, std::int64_t first) const {
  while (line > first && Lines[static_cast<std::size_t>(line - 1)].CommentOrBlank) --line;
  return line;
}

std::vector<TKeyOrderPlanner::TPlace> TKeyOrderPlanner::NewOrder() const {
  const auto count = static_cast<std::int64_t>(Lines.size());
  std::int64_t firstKey = 0;
  while (firstKey < count && !Lines[static_cast<std::size_t>(firstKey)].GivesKey) ++firstKey;
  std::vector<TPlace> order;
  order.reserve(Lines.size() + AddedLines.size());
  const auto addLines = [&order](std::int64_t first, std::int64_t last) {
    for (std::int64_t line = first; line <= last; ++line) order.push_back(line);
  };
  addLines(0, firstKey - 1);
  // Each line that is no remark goes with the remarks directly above it.
  for (const std::int64_t item : Order) {
    const std::int64_t line = LineOfItem[static_cast<std::size_t>(item)];
    if (line >= 0) {
      addLines(BlockStart(line, firstKey), line);
    } else if (AddedOfItem[static_cast<std::size_t>(item)] >= 0) {
      order.push_back(AddedPlace(AddedOfItem[static_cast<std::size_t>(item)]));
    }
  }
  std::int64_t afterLast = firstKey;
  for (std::int64_t line = firstKey; line < count; ++line) {
    const TPlannedLine& planned = Lines[static_cast<std::size_t>(line)];
    if (planned.CommentOrBlank) continue;
    if (planned.Item < 0) addLines(BlockStart(line, firstKey), line);
    afterLast = line + 1;
  }
  addLines(afterLast, count - 1);
  return order;
}

// The lines that keep their place: the longest run of the file's lines, in
// the file's order, that the new order keeps in that order, of those whose
// bytes stay as they are.
std::vector<bool> TKeyOrderPlanner::LinesThatStay(const std::vector<TPlace>& order,
                                                  const std::vector<bool>& ending) const {
  // For each length of run, the place in the new order where the run of that
  // length with the lowest last line ends.
  std::vector<std::size_t> ends;
  std::vector<std::int64_t> before(order.size(), -1);
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::int64_t line = order[place];
    if (line < 0 || ending[place]) continue;
    const auto at =
        std::lower_bound(ends.begin(), ends.end(), line,
                         [&order](std::size_t end, std::int64_t l) { return order[end] < l; });
    if (at != ends.begin()) before[place] = static_cast<std::int64_t>(*(at - 1));
    if (at == ends.end()) {
      ends.push_back(place);
    } else {
      *at = place;
    }
  }
  std::vector<bool> stays(Lines.size(), false);
  for (std::int64_t place = ends.empty() ? -1 : static_cast<std::int64_t>(ends.back()); place >= 0;
       place = before[static_cast<std::size_t>(place)]) {
    stays[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])] = true;
  }
  return stays;
}

TKeyOrderPlan TKeyOrderPlanner::Plan() {
  const std::int64_t fileSize = FileSize;
  TKeyOrderPlan plan;
  plan.Size = fileSize;
  plan.LineEnd = CrEnds > CrLfEnds ? "\r" : "\r\n";
  if (Repeated) {
    plan.Repeated = Repeated;
    return plan;
  }
  const std::int64_t linesEnd = LinesEnd;
  if (fileSize > linesEnd) {
    TPlannedLine last;
    last.From = linesEnd;
    LinesEnd = fileSize;
    last.Ended = false;
    last.GivesKey = UnfinishedLineGivesKey;
    last.Item = static_cast<std::int32_t>(UnfinishedLineGives);
    if (UnfinishedLineGives >= 0) {
      LineOfItem[static_cast<std::size_t>(UnfinishedLineGives)] =
          static_cast<std::int64_t>(Lines.size());
    }
    Lines.push_back(last);
  }
  const std::vector<TPlace> order = NewOrder();
  // A line without an end gets one when a line comes after it.
  std::vector<bool> ending(order.size(), false);
  for (std::size_t place = 0; place + 1 < order.size(); ++place) {
    const std::int64_t line = order[place];
    ending[place] = line >= 0 && !Lines[static_cast<std::size_t>(line)].Ended;
  }
  const std::vector<bool> stays = LinesThatStay(order, ending);
  // Between two lines that stay, the bytes of the file are replaced by what
  // the new order puts there, unless it is the same lines.
  const auto count = static_cast<std::int64_t>(Lines.size());
  std::vector<TEditPiece> pieces;
  std::int64_t replacedFrom = 0;
  std::int64_t nextLine = 0;
  bool same = true;
  for (std::size_t place = 0; place <= order.size(); ++place) {
    const bool atEnd = place == order.size();
    const std::int64_t line = atEnd ? count : order[place];
    if (atEnd || (line >= 0 && stays[static_cast<std::size_t>(line)])) {
      const std::int64_t replacedTo =
          atEnd ? std::max(fileSize, linesEnd) : Lines[static_cast<std::size_t>(line)].From;
      if (!same || nextLine != line) {
        plan.Edits.push_back({{replacedFrom, replacedTo}, std::move(pieces)});
      }
      pieces.clear();
      same = true;
      if (atEnd) break;
      replacedFrom = BytesOf(line).To;
      nextLine = line + 1;
    } else if (line >= 0) {
      same = same && line == nextLine && !ending[place];
      if (same) ++nextLine;
      AppendMoved(pieces, BytesOf(line));
      if (ending[place]) AppendLineEnd(pieces);
    } else {
      same = false;
      pieces.push_back(
          {TEditPiece::TKind::Added, {}, AddedLines[static_cast<std::size_t>(AddedAt(line))]});
      AppendLineEnd(pieces);
    }
  }
  return plan;
}

TKeyOrderPlan KeyOrderPlan(TLinter& linter, const TReferenceTexts* texts,
                           const TBlockSource& blocks) {
  TKeyOrderPlanner planner(texts);
  // The plan is the file's, whatever a baseline accepts.
  linter.UseBaseline(nullptr);
  linter.Check(blocks, planner);
  return planner.Plan();
}

}  // namespace kestrine
