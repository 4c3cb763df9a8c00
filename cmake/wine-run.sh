#!/bin/sh
# Runs a Windows program under Wine as on a Japanese system: code page 932.
# WINEPREFIX defaults to a folder of this user's under the temporary folder;
# the first run creates it.
set -e
export WINEDEBUG="${WINEDEBUG:--all}"
cache="${TMPDIR:-/tmp}/kestrine-wine-$(id -u)"
export WINEPREFIX="${WINEPREFIX:-$cache/prefix}"
# Wine takes the code page from LC_ALL, and file names on the Unix side from the
# C library's locale: without a Japanese one there, a file with a non-ASCII name
# cannot be made. Build it privately when the system has none.
locale="${KESTRINE_WINE_LOCALE:-ja_JP.UTF-8}"
export LC_ALL="$locale"
if ! locale -a 2>/dev/null | grep -qix "$(echo "$locale" | sed 's/UTF-8/utf8/')"; then
  export LOCPATH="${LOCPATH:-$cache/locale}"
  if [ ! -d "$LOCPATH/$locale" ]; then
    # Made aside and moved in whole: several runs may start at once.
    mkdir -p "$LOCPATH"
    aside=$(mktemp -d "$LOCPATH/.new.XXXXXX")
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$aside/$locale" ||
      { echo "wine-run.sh: cannot make the locale $locale (Debian package locales)" >&2; exit 1; }
    mv -T "$aside/$locale" "$LOCPATH/$locale" 2>/dev/null || true
    rm -rf "$aside"
  fi
fi
# No Mono or Gecko: console programs need neither, and asking for them costs time.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Console programs need no display. A window program runs on the X display
# named by KESTRINE_WINE_DISPLAY (":91"), and only then.
unset WAYLAND_DISPLAY
if [ -n "${KESTRINE_WINE_DISPLAY:-}" ]; then
  export DISPLAY="$KESTRINE_WINE_DISPLAY"
else
  unset DISPLAY
fi
for wine in /usr/lib/wine/wine64 wine64 wine; do
  if command -v "$wine" >/dev/null 2>&1; then exec "$wine" "$@"; fi
done
echo "wine-run.sh: Wine is not installed (Debian package wine64)" >&2
exit 127
