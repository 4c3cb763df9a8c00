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
