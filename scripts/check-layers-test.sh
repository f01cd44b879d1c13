#!/usr/bin/env bash
# Probes the layer check: a tree that keeps the rules passes, and each kind of
# forbidden include, alone in a tree, fails it.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Writes a tree: the common files, then "path|include" probes.
tree() {
  rm -rf "$work/src" && mkdir -p "$work/src"
  local probe path inc
  for probe in "$@"; do
    path="${probe%%|*}" inc="${probe#*|}"
    mkdir -p "$work/src/$(dirname "$path")"
    printf '#pragma once\n#include %s\n' "$inc" >>"$work/src/$path"
  done
  mkdir -p "$work/src/worksheets/b" "$work/src/platform/numbers"
  printf '#pragma once\n#include <QDialog>\nclass W : public QDialog {\n    Q_OBJECT\n};\n' \
    >"$work/src/worksheets/b/Window.h"
  printf '#pragma once\nclass QWidget;\nvoid ShowWindow(QWidget* parent);\n' \
    >"$work/src/worksheets/b/Opening.h"
}

expect() {  # expected status, description, probes...
  local want="$1" what="$2"
  shift 2
  tree "$@"
  LAYER_EXCEPTIONS=/dev/null "$check" "$work/src" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what (status $got, expected $want)" >&2
    status=1
  fi
}

expect 0 "a tree that keeps the rules" \
  'core/A.h|<QString>' 'core/B.cpp|"model/State.h"' 'ui/A.h|"platform/ui/Grid.h"' \
  'worksheets/a/A.cpp|"worksheets/b/Opening.h"' 'worksheets/a/B.cpp|"ui/Fonts.h"' \
  'tools/A.cpp|"worksheets/b/Window.h"' 'screens/main/A.cpp|"worksheets/b/Window.h"' \
  'main.cpp|"app/Startup.h"' 'app/A.cpp|"screens/main/A.h"' \
  'system/A.cpp|"data/B.h"' 'data/A.cpp|"document/B.h"' 'document/A.cpp|"core/B.h"' \
  'core/C.cpp|"model/B.h"' 'model/A.cpp|"platform/B.h"' 'sheet_reader.cpp|"system/A.h"'
expect 1 "a widget header in a base folder" 'core/A.h|<QWidget>'
expect 1 "a QtGui module header in a base folder" 'model/A.h|<QtGui/QColor>'
expect 1 "a QtWidgets module header in a base folder" 'document/A.cpp|<QtWidgets/QLabel>'
expect 1 "a QtCharts module header in a base folder" 'data/A.cpp|<QtCharts/QChart>'
expect 1 "a QtPrintSupport module header in a base folder" 'system/A.cpp|<QtPrintSupport/QPrinter>'
expect 1 "a relative include" 'core/A.cpp|"../ui/Fonts.h"'
expect 1 "a base folder including a window folder" 'core/A.cpp|"ui/Fonts.h"'
expect 1 "a base folder including a ui folder" 'data/A.cpp|"data/ui/Lists.h"'
expect 1 "platform including model" 'platform/numbers/A.cpp|"model/State.h"'
expect 1 "model including core" 'model/A.cpp|"core/B.h"'
expect 1 "core including document" 'core/A.cpp|"document/NotesText.h"'
expect 1 "document including data" 'document/A.cpp|"data/InstrumentDatabase.h"'
expect 1 "document including system" 'document/A.cpp|"system/ModuleTables.h"'
expect 1 "data including system" 'data/A.cpp|"system/ModuleFile.h"'
expect 1 "platform/ui including ui" 'platform/ui/A.cpp|"ui/Fonts.h"'
expect 1 "ui including a window folder" 'ui/A.cpp|"tools/Notes.h"'
expect 1 "ui including screens" 'ui/A.cpp|"screens/Switcher.h"'
expect 1 "another family's window header" 'worksheets/a/A.cpp|"worksheets/b/Window.h"'
expect 1 "a worksheet including screens/main" 'worksheets/a/A.cpp|"screens/main/MainScreen.h"'
expect 1 "a worksheet including screens" 'worksheets/a/A.cpp|"screens/Functions.h"'
expect 1 "a database window including screens" 'data/ui/A.cpp|"screens/Commands.h"'
expect 1 "a report including a worksheet" 'reports/A.cpp|"worksheets/b/Opening.h"'
expect 1 "a report including screens" 'reports/A.cpp|"screens/main/MainScreen.h"'
expect 1 "a window folder including app" 'tools/A.cpp|"app/ToolbarForm.h"'
expect 1 "ui including app" 'ui/A.cpp|"app/ToolbarForm.h"'

# Include loops: a header and a source that include each other's partner are
# one loop of two rooms and pass; a loop of three rooms fails.
headers=('core/A.h|<QString>' 'core/B.h|<QString>' 'core/C.h|<QString>')
expect 0 "two rooms that include each other" "${headers[@]}" \
  'core/A.cpp|"core/B.h"' 'core/B.cpp|"core/A.h"'
expect 1 "a loop of three rooms" "${headers[@]}" \
  'core/A.cpp|"core/B.h"' 'core/B.cpp|"core/C.h"' 'core/C.h|"core/A.h"'
expect 1 "a loop of three rooms among the windows" 'tools/A.h|<QString>' 'screens/B.h|<QString>' \
  'tools/C.h|<QString>' 'tools/A.cpp|"screens/B.h"' 'screens/B.cpp|"tools/C.h"' \
  'tools/C.cpp|"tools/A.h"'
expect 0 "a chain of three rooms without a loop" "${headers[@]}" \
  'core/A.cpp|"core/B.h"' 'core/B.cpp|"core/C.h"'

# A loop listed with its rooms passes; the same loop grown by a room does not.
loop=('core/A.cpp|"core/B.h"' 'core/B.cpp|"core/C.h"' 'core/C.cpp|"core/A.h"')
printf 'loop core/C core/A core/B  # a reason\n' >"$work/loops"
tree "${headers[@]}" "${loop[@]}"
if ! LAYER_EXCEPTIONS="$work/loops" "$check" "$work/src" >/dev/null 2>&1; then
  echo "FAIL: a listed loop is refused" >&2
  status=1
fi
tree "${headers[@]}" 'core/D.h|<QString>' 'core/A.cpp|"core/B.h"' 'core/B.cpp|"core/C.h"' \
  'core/C.cpp|"core/D.h"' 'core/D.cpp|"core/A.h"'
if LAYER_EXCEPTIONS="$work/loops" "$check" "$work/src" >/dev/null 2>&1; then
  echo "FAIL: a listed loop lets a longer one through" >&2
  status=1
fi

# An exception listed with its reason lets its include through, and only it.
tree 'worksheets/a/A.cpp|"screens/main/MainScreen.h"'
printf 'worksheets/a/A.cpp screens/main/MainScreen.h  # a reason\n' >"$work/exceptions"
if ! LAYER_EXCEPTIONS="$work/exceptions" "$check" "$work/src" >/dev/null 2>&1; then
  echo "FAIL: a listed exception is refused" >&2
  status=1
fi
tree 'worksheets/a/A.cpp|"screens/main/MainScreen.h"' 'worksheets/a/B.cpp|"screens/main/MainScreen.h"'
if LAYER_EXCEPTIONS="$work/exceptions" "$check" "$work/src" >/dev/null 2>&1; then
  echo "FAIL: an exception lets another file's include through" >&2
  status=1
fi
exit $status
