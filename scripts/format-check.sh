#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as clang-format (with .clang-format) writes
# it, and names each such file. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
bad=()
while IFS= read -r -d '' f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files -z '*.cpp' '*.h' '*.hpp')
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not clang-formatted (clang-format -i mends it): %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: every C++ file as clang-format writes it"
