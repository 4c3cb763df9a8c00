#!/usr/bin/env bash
# kestrine-lint --format=sarif against the SARIF 2.1.0 JSON schema, for the
# examples and for what is hard to write: paths with blanks, "%", ":", Japanese
# and bytes that are not UTF-8, keys holding control characters, standard
# input, an absolute path, a file that cannot be read, no result at all, and
# results with properties (a text wider than its budget).
# Usage: sarif_schema_test.sh KESTRINE_LINT VALIDATE_JS
set -uo pipefail
lint=$(realpath "$1")
validator=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
# sarif NAME STATUS ARGS...: runs the lint into NAME.sarif and checks its status.
sarif() {
  local name=$1 status=$2
  shift 2
  "$lint" --format=sarif "$@" >"$work/$name.sarif" 2>"$work/$name.err" </dev/null
  local got=$?
  if [ "$got" -eq "$status" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name ended with status $got, not $status"
  fi
}

cd "$root/examples" || exit 1
sarif faulty 1 messages.faulty
sarif translation 1 --texts-from=messages.eng \
  --fail-on=missing,ignored,duplicate,empty,placeholders,edges messages.jpn
sarif several 2 messages.eng messages.faulty messages.absent messages.jpn
sarif quiet-clean 0 --quiet messages.eng
sarif absolute 1 "$root/examples/messages.faulty"

cd "$work" || exit 1
printf 'Author=1\r\n\xC0\x8D\xC0\x8A%%,:=2\r\n' >"odd name %,:日本 $(printf '\xff').test"
sarif odd-path 1 "odd name %,:日本 $(printf '\xff').test"
# Width findings carry their budget and width as the result's properties.
printf '[width]\n"*" = 4\n' >"$work/width.toml"
sarif width 1 --config="$work/width.toml" --fail-on=width "$root/examples/messages.jpn"
"$lint" --format=sarif - <"$root/examples/messages.faulty" >"$work/stdin.sarif"
[ $? -eq 1 ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED: stdin status"; }

if node "$validator" "$work"/*.sarif; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAILED: not every log is valid SARIF 2.1.0"
fi
echo "SARIF schema: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
