# kestrine-lint --lsp driven by the protocol's reference client library from
# the npm registry (versions pinned by the lock file in tools/lsp-client):
# inlay hints, diagnostics the client asks for, and watched files, which the
# editors of the end-to-end tests do not ask for.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}

client=$build/lsp-client
"$root/tools/npm-packages" "$root/tools/lsp-client" "$client"

"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON >/dev/null
KESTRINE_LINT=$build/cli/kestrine-lint NODE_PATH=$client/node_modules \
  node --test "$root/tests/cli/lsp_reference_client_test.js"
