# Sourced by the editors' end-to-end tests, after $root, $lint and $work are
# set: the documents both editors open, the README's setup for an editor, and
# what --format=text finds in a document.

# A document in a folder of its own, whose project file holds its texts
# against the English example; its bytes from standard input.
documents=()
document() {
  local folder=$work/docs/$1
  mkdir -p "$folder"
  cat >"$folder/messages.test"
  printf 'texts-from = "%s"\n' "$root/examples/messages.eng" >"$folder/kestrine-lint.toml"
  documents+=("$folder/messages.test")
}

# The examples and the line ends every editor must show as the command line
# finds them. Not piped in: a function in a pipeline runs in a subshell, and
# the list would not grow.
common_documents() {
  for example in eng faulty jpn; do document "example-$example" <"$root/examples/messages.$example"; done
  document cr-only < <(printf 'Setup_OKBtn=a\rSetup_OKBtn=b\rNoSuchKey=c\r')
  document cr-lf < <(printf 'Setup_OKBtn=a\r\nSetup_OKBtn=b\r\nNoSuchKey=c\r\n')
  document japanese < <(printf 'Setup_OKBtn=\xe6\x97\xa5\xe6\x9c\xac\r\n\xe6\x97\xa5\xe6\x9c\xac=x\r\nAuthor= \xe2\x82\xac\r\n')
  document byte-order-mark < <(printf '\xef\xbb\xbfSetup_OKBtn=a\r\nSetup_OKBtn=b\r\n')
}

# readme_setup HEADING LANGUAGE FILE: the README's code block of LANGUAGE after
# the line that starts with HEADING, as a user copies it, into FILE. The setup
# starts the server by its name: $work/bin, on PATH, holds it.
readme_setup() {
  awk -v heading="$1" -v fence="\`\`\`$2" '
    index($0, heading) == 1 { found = 1; next }
    found && $0 == fence { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }' "$root/README.md" >"$3"
  [ -s "$3" ] || {
    echo "no setup after \"$1\" found in the README" >&2
    exit 1
  }
  mkdir -p "$work/bin"
  ln -sf "$lint" "$work/bin/kestrine-lint"
  export PATH=$work/bin:$PATH
}
# --format=text's findings as "LINE<TAB>KIND<TAB>MESSAGE", sorted; the keys the
# file lacks as the one finding the editor shows: their count and first names.
text_findings() {
  local file=$1 status=0
  "$lint" --format=text --config="$(dirname "$file")/kestrine-lint.toml" "$file" \
    >"$work/text-report" || status=$?
  [ "$status" -le 1 ] || {
    echo "kestrine-lint failed on $file with status $status" >&2
    exit 1
  }
  awk -v path="$file" '
    BEGIN { split("ignored duplicate missing note empty placeholders edges untranslated stale", k, " ")
            for (i in k) kinds[k[i]] = 1 }
    substr($0, 1, length(path)) == path {
      rest = substr($0, length(path) + 1); line = "-"
      if (match(rest, /^:[0-9]+: /)) { line = substr(rest, 2, RLENGTH - 3); rest = substr(rest, RLENGTH + 1) }
      else if (substr(rest, 1, 2) == ": ") rest = substr(rest, 3)
      else next
      colon = index(rest, ": "); kind = substr(rest, 1, colon - 1)
      if (colon == 0 || !(kind in kinds)) next
      message = substr(rest, colon + 2)
      if (kind == "missing") { names[++missing] = substr(message, 5); next }
      print line "\t" kind "\t" message
    }
    END {
      if (!missing) exit
      message = missing (missing == 1 ? " key missing: " : " keys missing: ")
      for (i = 1; i <= missing && i <= 5; i++) message = message (i > 1 ? ", " : "") names[i]
      if (missing > 5) message = message " and " (missing - 5) " more"
      print "-\tmissing\t" message
    }' "$work/text-report" | LC_ALL=C sort
}

