# kestrine-lint --lsp driven by the protocol's reference client library from
# the npm registry (versions pinned by the lock file in tools/lsp-client):
# inlay hints, diagnostics the client asks for, and watched files, which the
# editors of the end-to-end tests do not ask for. Node.js and npm come from
# Debian when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "Installing: nodejs npm"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm \
    >/dev/null
fi

client=$build/lsp-client
mkdir -p "$client"
cp "$root"/tools/lsp-client/{package.json,package-lock.json} "$client/"
(cd "$client" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON >/dev/null
KESTRINE_LINT=$build/cli/kestrine-lint NODE_PATH=$client/node_modules \
  node --test "$root/tests/cli/lsp_reference_client_test.js"
