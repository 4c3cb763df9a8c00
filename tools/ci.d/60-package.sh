# The installed form. The desktop entry validates and the manual page renders
# without a warning; the Debian package made from the normal build is checked,
# unpacked and run (tests/package/check_package.sh); `cmake --install` to any
# prefix lays out the very files the package holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}

desktop-file-validate "$root/packaging/kestrine-check.desktop"
warnings=$(groff -man -Tutf8 -ww -z "$root/packaging/kestrine-lint.1" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
man -l "$root/packaging/kestrine-lint.1" >/dev/null
# Each format's entry, from "text" to "sarif", stays at its entry's indent: a
# paragraph at the section's margin would read as the end of the list.
misplaced=$(MANWIDTH=80 man -l "$root/packaging/kestrine-lint.1" 2>/dev/null |
  sed -n '/^OUTPUT/,/^ \{7\}sarif /p' |
  grep -E '^ {7}[^ ]' | grep -Ev '^ {7}(text|panes|json|summary|template|github|sarif)( |$)' || true)
[ -z "$misplaced" ] || { echo "the manual page leaves a format's entry: $misplaced"; exit 1; }
echo "desktop entry and manual page: fine"

"$root/tools/build" >/dev/null
rm -rf "$build/packages"
cmake --build "$build" --target package >"$build/package.log" 2>&1 ||
  { cat "$build/package.log"; exit 1; }
deb=$(echo "$build"/packages/kestrine-check_*.deb)
echo "made $deb"
bash "$root/tests/package/check_package.sh" "$deb" "$root/examples/messages.eng"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
diff <(cd "$prefix" && find . ! -type d | sort) \
  <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/|./|' | sort) ||
  { echo "cmake --install and the package differ"; exit 1; }
echo "cmake --install: the files of the package"

# The plain CMake path a packager takes: the default generator (Unix
# Makefiles), a parallel build, then `cmake --install`; it lays out the same
# files, and the installed programs run.
plain=$build-makefiles
rm -rf "$plain"
env -u CMAKE_GENERATOR cmake -S "$root" -B "$plain" -DCMAKE_BUILD_TYPE=Release \
  -DKESTRINE_BUILD_TESTS=OFF >"$plain.log" 2>&1 || { cat "$plain.log"; exit 1; }
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$plain/CMakeCache.txt" ||
  { echo "the default generator is not Unix Makefiles"; exit 1; }
cmake --build "$plain" --parallel 2 >>"$plain.log" 2>&1 || { tail -n 40 "$plain.log"; exit 1; }
plain_prefix=$(mktemp -d)
trap 'rm -rf "$prefix" "$plain_prefix"' EXIT
cmake --install "$plain" --prefix "$plain_prefix" >/dev/null
diff <(cd "$prefix" && find . ! -type d | sort) <(cd "$plain_prefix" && find . ! -type d | sort) ||
  { echo "the Makefiles build installs other files"; exit 1; }
"$plain_prefix/bin/kestrine-lint" --version >/dev/null
status=0
"$plain_prefix/bin/kestrine-lint" --format=summary "$root/examples/messages.eng" >/dev/null || status=$?
[ "$status" = 0 ] || { echo "the installed kestrine-lint ended with $status"; exit 1; }
echo "Unix Makefiles: built, installed with cmake --install, and it runs"
