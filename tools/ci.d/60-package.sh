# The installed form. The desktop entry validates and the manual page renders
# without a warning; the Debian package made from the normal build is checked,
# unpacked and run (tests/package/check_package.sh); `cmake --install` to any
# prefix lays out the very files the package holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}

desktop-file-validate "$root/packaging/kestrine-check.desktop"
for page in kestrine-lint kestrine-check; do
  warnings=$(groff -man -Tutf8 -ww -z "$root/packaging/$page.1" 2>&1)
  [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
  man -l "$root/packaging/$page.1" >/dev/null
done

"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON >/dev/null
# Each format that kestrine-lint --help lists ("{text,...,html}") has its
# entry in the manual page's OUTPUT, and every entry stays at its indent up to
# the last format's: a paragraph at the section's margin would read as the end
# of the list.
formats=$("$build/cli/kestrine-lint" --help | sed -n 's/^ *--format[^{]*{\([^}]*\)}.*/\1/p')
[ -n "$formats" ] || { echo "kestrine-lint --help lists no formats"; exit 1; }
output=$(MANWIDTH=80 man -l "$root/packaging/kestrine-lint.1" 2>/dev/null |
  sed -n "/^OUTPUT/,/^ \{7\}${formats##*,} /p")
for format in ${formats//,/ }; do
  grep -qE "^ {7}$format( |\$)" <<<"$output" ||
    { echo "the manual page has no entry for the format $format"; exit 1; }
done
misplaced=$(grep -E '^ {7}[^ ]' <<<"$output" | grep -Ev "^ {7}(${formats//,/|})( |\$)" || true)
[ -z "$misplaced" ] || { echo "the manual page leaves a format's entry: $misplaced"; exit 1; }
echo "desktop entry and manual pages: fine"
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
plain_log=$build/makefiles.log
rm -rf "$plain"
env -u CMAKE_GENERATOR cmake -S "$root" -B "$plain" -DCMAKE_BUILD_TYPE=Release \
  -DKESTRINE_BUILD_TESTS=OFF >"$plain_log" 2>&1 || { cat "$plain_log"; exit 1; }
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$plain/CMakeCache.txt" ||
  { echo "the default generator is not Unix Makefiles"; exit 1; }
cmake --build "$plain" --parallel 2 >>"$plain_log" 2>&1 || { tail -n 40 "$plain_log"; exit 1; }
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

# Without rsvg-convert the build still configures: the PNG icons are left out
# with a warning that says so.
fake_bin=$(mktemp -d)
trap 'rm -rf "$prefix" "$plain_prefix" "$fake_bin"' EXIT
for program in /usr/bin/*; do
  [ "${program##*/}" = rsvg-convert ] || ln -s "$program" "$fake_bin/"
done
no_icons=$build-no-rsvg
no_icons_log=$build/no-rsvg.log
rm -rf "$no_icons"
PATH=$fake_bin cmake -S "$root" -B "$no_icons" -G Ninja -DKESTRINE_BUILD_TESTS=OFF \
  -DCMAKE_SYSTEM_IGNORE_PATH="/usr/bin;/bin;/usr/local/bin" >"$no_icons_log" 2>&1 ||
  { cat "$no_icons_log"; exit 1; }
grep -q "rsvg-convert not found: the window program's PNG icons are left out" "$no_icons_log" ||
  { cat "$no_icons_log"; echo "no warning about the missing icons"; exit 1; }
if cmake --build "$no_icons" --target help | grep -q kestrine_check_icons; then
  echo "without rsvg-convert the build still draws icons"
  exit 1
fi
echo "without rsvg-convert: configured with a warning, no PNG icons to draw"
