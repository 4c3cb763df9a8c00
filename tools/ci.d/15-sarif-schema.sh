# kestrine-lint's SARIF output validated against the SARIF 2.1.0 JSON schema,
# with Ajv from the npm registry (versions pinned by the lock file in
# tools/sarif-validator).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}

validator=$build/sarif-validator
"$root/tools/npm-packages" "$root/tools/sarif-validator" "$validator" validate.js

"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON >/dev/null
bash "$root/tests/cli/sarif_schema_test.sh" "$build/cli/kestrine-lint" "$validator/validate.js"
