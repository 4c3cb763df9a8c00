#!/usr/bin/env bash
# The HTML page as a browser shows it: kestrine-lint --format=html over the
# examples, loaded from its file by headless Chromium, whose rendered DOM must
# give for every file the same numbers as the summary format: lines, keys
# given of the total (and a bar of that width), and each kind's count, which
# is also the count of the file's folded group of that kind. A page of 2,000
# files of the example translations stays under 30 MB, and Chromium shows it
# folded.
# Usage: html_browser_test.sh SOURCE_DIR KESTRINE_LINT
set -uo pipefail
root=$1
lint=$(realpath "$2")
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "FAIL: no chromium to render the page (Debian package chromium)"
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrine-html.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The examples, and a file with ignore comments: one that silences a finding,
# one that silences nothing.
mkdir "$work/files" && cp "$root"/examples/messages.* "$work/files/" || exit 1
printf '; kestrine-lint: ignore ignored -- kept for the next release\r\nNextRelease=x\r\n; kestrine-lint: ignore duplicate\r\nAuthor=y\r\n' >"$work/files/messages.ign"
cd "$work/files" || exit 1
options=(--texts-from=messages.eng --fail-on=missing,ignored,duplicate,placeholders)
"$lint" --format=html "${options[@]}" messages.* >"$work/report.html"
"$lint" --format=summary "${options[@]}" messages.* >"$work/summary.txt"

# Started here and ended here: a browser left running would outlive the test.
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
  --user-data-dir="$work/profile" --dump-dom "file://$work/report.html" \
  >"$work/dom.html" 2>"$work/browser.err" &
browser_pid=$!
wait "$browser_pid"
status=$?
if [ $status -ne 0 ] || ! grep -q '</html>' "$work/dom.html"; then
  echo "FAIL: chromium did not render the page (status $status)"
  tail -5 "$work/browser.err"
  exit 1
fi

# Each file's numbers, one line each: PATH lines given total, then the counts
# in the summary's order.
from_dom() {
  tr -d '\n' <"$1" | sed 's|<tr|\n<tr|g' | grep '^<tr class="\(passes\|fails\)"' |
    sed -E 's|^<tr[^>]*><td><a[^>]*>([^<]*)</a></td><td class="coverage"><span class="bar"><span class="given" style="display: ?block; ?width: ?([0-9.]+)%;?"></span></span><span class="keys">([0-9]+) of ([0-9]+)</span></td><td>([0-9]+)</td>(.*)$|\1 \5 \3 \4 width=\2 \6|' |
    sed -E 's|<td class="count" data-kind="([a-z-]+)">([0-9]+)</td>|\1=\2 |g; s|</tr>.*||; s| +$||'
}
# A file without ignore comments has no unused-ignore count: none.
from_summary() {
  while IFS= read -r line; do
    unused=0
    if [[ $line =~ ,\ ([0-9]+)\ unused-ignore\; ]]; then unused=${BASH_REMATCH[1]}; fi
    line=$(sed -E 's/, [0-9]+ unused-ignore;/;/; s/; [0-9]+ suppressed$//' <<<"$line" |
      sed -E 's|^([^:]*): ([0-9]+) lines?: ([0-9]+) conformed, ([0-9]+) missing, ([0-9]+) ignored, ([0-9]+) duplicate; ([0-9]+) of ([0-9]+) keys[^:]*: (.*)$|\1 \2 \7 \8 ignored=\5 duplicate=\6 missing=\4 \|\9|')
    echo "${line%%|*}$(sed -E 's/([0-9]+) ([a-z]+),?/\2=\1/g' <<<"${line#*|}") unused-ignore=$unused"
  done <"$1"
}
failed=0
rows=$(from_dom "$work/dom.html")
# The bar's width is the share of keys given, to a tenth of a per cent.
while read -r path lines given total width rest; do
  expected=$(awk -v g="$given" -v t="$total" 'BEGIN { printf "width=%.1f", 100 * g / t }')
  [ "$width" = "$expected" ] || { echo "FAIL: $path: bar $width, not $expected"; failed=1; }
done <<<"$rows"
dom_numbers=$(sed -E 's| width=[0-9.]+||' <<<"$rows")
summary_numbers=$(from_summary "$work/summary.txt")
if [ "$dom_numbers" != "$summary_numbers" ] || [ -z "$dom_numbers" ]; then
  echo "FAIL: the page's numbers are not the summary's"
  diff <(echo "$summary_numbers") <(echo "$dom_numbers")
  failed=1
fi
# Each file's groups: one per kind found, folded, with as many findings as the
# file's row counts of that kind.
groups=$(tr -d '\n' <"$work/dom.html" | grep -o '<section id="file-[0-9]*"\|<details class="[a-z-]*[^>]*><summary>[a-z-]* [0-9]*' |
  sed -E 's|<section id="(file-[0-9]+)"|\1|; s|<details[^>]*><summary>([a-z-]+) ([0-9]+)|\1=\2|' |
  awk '/^file-/ { file = $0; next } { print file, $0 }')
row_counts=$(tr -d '\n' <"$work/dom.html" | sed 's|<tr|\n<tr|g' | grep '^<tr class="\(passes\|fails\)"' |
  sed -E 's|^<tr[^>]*><td><a href="#(file-[0-9]+)".*|\1 &|' |
  while read -r file row; do
    grep -o 'data-kind="[a-z-]*">[1-9][0-9]*<' <<<"$row" | sed -E "s|data-kind=\"([a-z-]+)\">([0-9]+)<|$file \1=\2|"
  done)
counted_groups=$(grep -v ' note=' <<<"$groups")
if [ "$counted_groups" != "$row_counts" ] || [ -z "$row_counts" ]; then
  echo "FAIL: the groups' counts are not the rows' counts"
  diff <(echo "$row_counts") <(echo "$counted_groups")
  failed=1
fi
if grep -q '<details[^>]* open' "$work/dom.html"; then
  echo "FAIL: a group is open before it is asked to be"
  failed=1
fi

# Text from a file, here its name, is shown as it is, never taken for markup.
odd="$work/messages.<i>&amp;\"'"
cp messages.faulty "$odd"
"$lint" --format=html "$odd" >"$work/odd.html"
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
  --user-data-dir="$work/profile" --dump-dom "file://$work/odd.html" >"$work/odd-dom.html" \
  2>>"$work/browser.err" &
browser_pid=$!
wait "$browser_pid"
if grep -q '<i>' "$work/odd-dom.html" ||
  ! grep -qF 'messages.&lt;i&gt;&amp;amp;"'"'"'</a>' "$work/odd-dom.html"; then
  echo "FAIL: a file's name was taken for markup"
  grep -o '<a href="#file-1">[^/]*' "$work/odd-dom.html" | head -3
  failed=1
fi

# 2,000 files of the example translations (all but the reference, messages.eng),
# as a team lead checks every language at once.
mkdir "$work/many"
examples=()
for example in messages.*; do
  [ "$example" = messages.eng ] || examples+=("$example")
done
for ((i = 0; i < 2000; i++)); do
  example=${examples[i % ${#examples[@]}]}
  cp "$example" "$work/many/$i.$example"
done
(cd "$work/many" && "$lint" --format=html --texts-from="$root/examples/messages.eng" -- *) \
  >"$work/many.html"
size=$(stat -c %s "$work/many.html")
if [ "$size" -ge 30000000 ]; then
  echo "FAIL: the page of 2,000 files is $size bytes, not under 30 MB"
  failed=1
fi
timeout 600 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
  --user-data-dir="$work/profile" --dump-dom "file://$work/many.html" >"$work/many-dom.html" \
  2>>"$work/browser.err" &
browser_pid=$!
wait "$browser_pid"
many_rows=$(tr -d '\n' <"$work/many-dom.html" | sed 's|<tr|\n<tr|g' | grep -c '^<tr class="\(passes\|fails\)"')
if ! grep -q '</html>' "$work/many-dom.html" || [ "$many_rows" != 2000 ] ||
  grep -q '<details[^>]* open' "$work/many-dom.html"; then
  echo "FAIL: chromium did not show the page of 2,000 files folded ($many_rows rows)"
  tail -5 "$work/browser.err"
  failed=1
fi
[ $failed -eq 0 ] && echo "the page as Chromium renders it: $(wc -l <<<"$rows") files, numbers as the summary's; 2,000 files in $size bytes"
exit $failed
