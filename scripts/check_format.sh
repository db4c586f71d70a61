#!/usr/bin/env bash
# Fails, listing the files, when a C++ source or header of the tree differs
# from what clang-format makes of it with the repository's .clang-format.
# Changes nothing; `clang-format -i` on the listed files mends them.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is not installed" >&2
  exit 2
fi
# Without the style file clang-format would quietly judge by its own default.
if [[ ! -f .clang-format ]]; then
  echo "check_format: .clang-format is missing" >&2
  exit 2
fi

# Tracked files and new ones alike; ignored folders (the build folders) are
# left out. Outside a git checkout, every file but those of build folders.
sources=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' file; do
    [[ -f "$file" ]] && sources+=("$file")
  done < <(git ls-files -z --cached --others --exclude-standard -- \
    '*.cpp' '*.cc' '*.cxx' '*.h' '*.hh' '*.hpp')
else
  while IFS= read -r -d '' file; do
    sources+=("${file#./}")
  done < <(find . \( -name '.git' -o -name 'build' -o -name 'build-*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.h' -o -name '*.hh' -o -name '*.hpp' \) \
    -print0 | sort -z)
fi
if [[ ${#sources[@]} -eq 0 ]]; then
  echo "check_format: no C++ files found" >&2
  exit 2
fi

# One run over all files; each difference is reported as
# "file:line:column: error: code should be clang-formatted".
status=0
report=$(clang-format --style=file --dry-run --Werror "${sources[@]}" 2>&1) || status=$?
differing=()
while IFS= read -r file; do
  [[ -n "$file" ]] && differing+=("$file")
done < <(sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
# A failure that names no file (an unreadable file, a broken style) is shown as it is.
if [[ $status -ne 0 && ${#differing[@]} -eq 0 ]]; then
  echo "check_format: clang-format failed:" >&2
  echo "$report" >&2
  exit 2
fi

if [[ ${#differing[@]} -gt 0 ]]; then
  echo "check_format: ${#differing[@]} of ${#sources[@]} C++ files differ from .clang-format:" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "check_format: all ${#sources[@]} C++ files follow .clang-format"
