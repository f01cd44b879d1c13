#!/usr/bin/env bash
# Fails when a "not available yet" notice stands outside the seam of its
# window: a file that holds a WindowSeam (ui/WindowSeam.h), or the main
# screens' placeholder page. Usage: check-window-seams.sh <src folder>
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"
status=0
while IFS= read -r file; do
  case "$file" in ui/MainScreenPage.cpp) continue ;; esac
  if ! grep -q 'WindowSeam<' "$file"; then
    grep -ni "not available yet" "$file" | sed "s|^|$file:|" >&2
    echo "$file: a \"not available yet\" notice outside a window's seam" >&2
    status=1
  fi
done < <(grep -rli --include='*.h' --include='*.cpp' "not available yet" . | sed 's|^\./||')
exit $status
