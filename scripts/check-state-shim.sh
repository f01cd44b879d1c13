#!/usr/bin/env bash
# The folders that take the state's groups as parameters use no global of the
# state: every source of theirs is compiled without the global names (the
# compile commands say so), and none names the global groups.
#   check-state-shim.sh <src folder> <compile_commands.json>
set -uo pipefail
src="$1" commands="$2"
status=0
mapfile -t files < <(find "$src/core" "$src/document" "$src/data" "$src/model" "$src/reports" \
  "$src/system" -name '*.cpp' -not -path "$src/model/State.cpp" | sort)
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
if grep -rnE '\bg(ProcessState|Analysis|Session|Settings)\b' "$src/core" "$src/document" \
  "$src/data" "$src/model" "$src/reports" --include='*.h' --include='*.cpp' \
  | grep -vE "^$src/model/(State\.(h|cpp)|StateMacros\.h|analysis/)"; then
  echo "the lines above name a global group"
  status=1
fi
# The System Model: its engine, panel and windows.
if find "$src/system" \( -name '*.h' -o -name '*.cpp' \) -print0 \
  | xargs -0 grep -nE '\bg(ProcessState|Analysis|Session|Settings)\b|model/State\.h'; then
  echo "the lines above use the global state in system/"
  status=1
fi
exit $status
