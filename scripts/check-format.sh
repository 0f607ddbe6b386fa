#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says; lists them.
# clang-format -i FILE... formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files '*.cpp' '*.h')

if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "clang-format -i ${unformatted[*]}" >&2
  exit 1
fi
echo "formatted: every C++ file"
