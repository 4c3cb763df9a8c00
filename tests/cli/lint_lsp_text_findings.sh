# Sourced by the editors' end-to-end tests; needs $lint and $work.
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

