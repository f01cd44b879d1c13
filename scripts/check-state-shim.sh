#!/usr/bin/env bash
# The program takes the state's groups as parameters and uses no global of the
# state: every source is compiled without the global names (the compile
# commands say so), and none names the global groups. Only the program's
# start owns the process's state; the windows do not include the shim.
#   check-state-shim.sh <src folder> <compile_commands.json>
set -uo pipefail
src="$1" commands="$2"
status=0
mapfile -t files < <(find "$src" -name '*.cpp' -not -path "$src/model/State.cpp" | sort)
for f in "${files[@]}"; do
  line=$(grep -F -- "-c $f\"" "$commands")
  if [[ -z "$line" ]]; then
    echo "$f: not in the compile commands"
    status=1
  elif [[ "$line" != *"-DVELMORAN_NO_STATE_SHIM"* ]]; then
    echo "$f: compiled with the global state names"
    status=1
  fi
done
if grep -rnE '\bg(ProcessState|Analysis|Session|Settings)\b|\bProcessGroups\(' "$src" \
  --include='*.h' --include='*.cpp' \
  | grep -vE "^$src/model/(State\.(h|cpp)|StateMacros\.h|analysis/)"; then
  echo "the lines above name a global group"
  status=1
fi
# The base layer still takes the shim's constants from model/State.h; the
# windows' folders do not include it.
windows=()
for d in ui app screens worksheets tools system/ui; do windows+=("$src/$d"); done
if grep -rn 'model/State\.h' "${windows[@]}" --include='*.h' --include='*.cpp'; then
  echo "the lines above include the global state"
  status=1
fi
exit $status
