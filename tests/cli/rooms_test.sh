#!/usr/bin/env bash
# kestrine-lint's rooms keep their order (tools/check-cli-rooms), and the check
# catches each way of breaking it, planted in a copy of cli/.
#   tests/cli/rooms_test.sh REPOSITORY
set -uo pipefail
repository=$1
checker=$repository/tools/check-cli-rooms
source "$repository/tests/support/script_support.sh"

check "the rooms as they are keep their order" "$checker" "$repository/cli"

# planted NAME FILE LINE: FILE (below cli/) gets LINE; the check must fail and
# name that file.
planted() {
  local name=$1 file=$2 line=$3 copy
  copy=$(mktemp -d "$work/copy.XXXXXX")
  cp -r "$repository/cli" "$copy/cli"
  mkdir -p "$(dirname "$copy/cli/$file")"
  echo "$line" >>"$copy/cli/$file"
  # The checker finds the core beside the folder it is given.
  ln -s "$repository/core" "$copy/core"
  mkdir -p "$copy/tools"
  cp "$checker" "$copy/tools/"
  local output
  if output=$("$copy/tools/check-cli-rooms" "$copy/cli"); then
    echo "$name: passed: $output"
    return 1
  fi
  grep -q "^cli/$file" <<<"$output" || { echo "$name: the fault is not named: $output"; return 1; }
}

# What is planted, in which file, as what line.
while IFS='|' read -r name file line; do
  check "$name" planted "$name" "$file" "$line"
done <<'PLANTED'
check includes report|check/lint_check.cpp|#include "report/report.h"
check includes lint|check/finding.h|#include "lint/exit_status.h"
report includes lint|report/text_report.cpp|#include "lint/command_line.h"
setup includes lint|setup/project_file.h|#include "lint/exit_status.h"
setup includes lsp|setup/run_inputs.h|#include "lsp/message_reader.h"
lsp includes lint, the way in beside it|lsp/language_server.cpp|#include "lint/exit_status.h"
lint includes lsp, the way in beside it|lint/lint_program.cpp|#include "lsp/language_server.h"
lint includes main|lint/command_line.cpp|#include "main/lint_entry.h"
lsp includes main|lsp/folder_setups.h|#include "main/lint_entry.h"
io includes check|io/input_blocks.h|#include "check/finding.h"
a path out of the folder|check/finding.h|#include "../lint/exit_status.h"
a room that is none|app/lint_entry.cpp|#pragma once
a platform file outside io|report/uri_win.cpp|#include "report/file_uri.h"
platform code outside io|main/lint_entry.cpp|#ifdef _WIN32
a file in no room|loose.h|#pragma once
PLANTED

echo "rooms: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
