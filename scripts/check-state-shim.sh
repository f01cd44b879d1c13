#!/usr/bin/env bash
# The program takes the state's groups as parameters and there is no global
# of the state: no source of the program, its tests or its benchmarks names
# the global groups or the process reset that they had, and the windows do
# not include the owner's state (only the program's start owns it).
#   check-state-shim.sh <project folder>
set -uo pipefail
root="$1"
status=0
if grep -rnE '\bg(ProcessState|Analysis|Session|Settings)\b|\bProcessGroups\(|\bresetProcessState\b' \
  "$root/src" "$root/tests" "$root/bench" --include='*.h' --include='*.cpp'; then
  echo "the lines above name a global of the state"
  status=1
fi
if grep -nE '^\s*(inline|extern|static)\b' "$root/src/model/State.h"; then
  echo "model/State.h declares a global"
  status=1
fi
windows=()
for d in ui app screens worksheets tools system/ui; do windows+=("$root/src/$d"); done
if grep -rn 'model/State\.h' "${windows[@]}" --include='*.h' --include='*.cpp'; then
  echo "the lines above include the owner's state"
  status=1
fi
exit $status
