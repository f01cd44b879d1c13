#!/usr/bin/env bash
# The folders that take the state's groups as parameters use no global of the
# state: every source of theirs is compiled without the global names (the
# compile commands say so), and none names the global groups. The windows'
# folders do not include the shim either.
#   check-state-shim.sh <src folder> <compile_commands.json>
set -uo pipefail
src="$1" commands="$2"
here=$(dirname "$0")
status=0
mapfile -t folders < <(grep -v '^#' "$here/state-shim-free.txt" | grep -v '^\s*$')
dirs=()
for d in "${folders[@]}"; do dirs+=("$src/$d"); done
mapfile -t files < <(find "${dirs[@]}" -name '*.cpp' -not -path "$src/model/State.cpp" | sort)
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
if grep -rnE '\bg(ProcessState|Analysis|Session|Settings)\b' "${dirs[@]}" \
  --include='*.h' --include='*.cpp' \
  | grep -vE "^$src/model/(State\.(h|cpp)|StateMacros\.h|analysis/)"; then
  echo "the lines above name a global group"
  status=1
fi
# The base layer still takes the shim's constants from model/State.h; the
# windows' folders do not include it.
windows=()
for d in "${folders[@]}"; do
  case "$d" in core|document|data|model|reports) ;; *) windows+=("$src/$d") ;; esac
done
if ((${#windows[@]})) && grep -rn 'model/State\.h' "${windows[@]}" --include='*.h' --include='*.cpp'; then
  echo "the lines above include the global state"
  status=1
fi
exit $status
