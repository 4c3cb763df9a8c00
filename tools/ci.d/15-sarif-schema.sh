# kestrine-lint's SARIF output validated against the SARIF 2.1.0 JSON schema,
# with Ajv from the npm registry (versions pinned by the lock file in
# tools/sarif-validator). Node.js and npm come from Debian when missing.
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

validator=$build/sarif-validator
mkdir -p "$validator"
cp "$root"/tools/sarif-validator/{package.json,package-lock.json,validate.js} "$validator/"
(cd "$validator" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON >/dev/null
bash "$root/tests/cli/sarif_schema_test.sh" "$build/cli/kestrine-lint" "$validator/validate.js"
