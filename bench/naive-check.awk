# What a user would write instead of the checker: the missing, unknown and
# repeated keys of a language file, in one awk pass.
#
#   awk -f naive-check.awk names.txt messages.xx
#
# names.txt holds the reference names, one per line. Comments start with ";";
# the key is the text before the first "=".
{ sub(/\r$/, "") }

FNR == NR { order[++count] = $0; known[$0] = 1; next }

/^;/ { next }

{
  equals = index($0, "=")
  if (equals == 0) next
  key = substr($0, 1, equals - 1)
  if (!(key in known)) { print "unknown " FNR ": " $0; next }
  if (key in first) { print "repeated " first[key] " and " FNR ": " key "="; next }
  first[key] = FNR
}

END {
  for (i = 1; i <= count; i++) if (!(order[i] in first)) print "missing " order[i] "="
}
