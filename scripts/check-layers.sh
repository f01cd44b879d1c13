#!/usr/bin/env bash
# Holds the layers of the tree (src/README.md):
# - the window-free folders include no widget or window-system header, no
#   header of a window folder and nothing by a relative path;
# - the window-free folders stand in order: platform < model < core <
#   document < data < system; none includes a header of a folder above it;
# - the window folders stand in order: platform/ui < ui < data/ui, system/ui,
#   screens, worksheets, reports, tools < app; a worksheet family includes no
#   other family's window header; worksheets, data/ui and reports include
#   nothing of screens/; reports include nothing of worksheets/; only
#   main.cpp includes app/;
# - no include loop joins more than two rooms (a room: a .h with its .cpp):
#   a header and its source may include each other's partner, but a longer
#   loop ties windows and layers together that should stand apart.
# An include that breaks a rule on purpose stands in layer-exceptions.txt
# beside this script, with its reason; a loop that stays on purpose stands
# there as "loop" and its rooms.
# Usage: check-layers.sh [src folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/../src}"
exceptions="${LAYER_EXCEPTIONS:-$here/layer-exceptions.txt}"
cd "$src"

declare -A allowed=() allowed_loops=()
if [ -f "$exceptions" ]; then
  while IFS= read -r line; do
    line="${line%%#*}"
    read -r file target _ <<<"$line" || true
    if [ "${file:-}" = loop ]; then
      read -r -a rooms <<<"${line#*loop}"
      allowed_loops["$(printf '%s\n' "${rooms[@]}" | sort | tr '\n' ' ')"]=1
    elif [ -n "${file:-}" ] && [ -n "${target:-}" ]; then
      allowed["$file $target"]=1
    fi
  done <"$exceptions"
fi

status=0
fail() {  # file, included path, reason
  if [ -z "${allowed["$1 $2"]+x}" ]; then
    echo "$1: includes \"$2\": $3" >&2
    status=1
  fi
}

# Qt modules whose headers need a window system, by module path or class name.
widget_class='Q(Widget|Application|Abstract(Button|ItemView|ScrollArea|Slider|SpinBox)|Action|Dialog|MainWindow|MessageBox|Label|LineEdit|ComboBox|PushButton|TableWidget|TableView|TreeWidget|ListWidget|Menu|MenuBar|ToolBar|Layout|[HVBG]?BoxLayout|GridLayout|FormLayout|Painter|Pixmap|Image|Icon|Font|FontMetrics|Color|Palette|Printer|TextEdit|TextDocument|TextCursor|Clipboard|GuiApplication|Window|Screen|Chart|ChartView|Style|Frame|GroupBox|CheckBox|RadioButton|TabWidget|TabBar|ScrollBar|Splitter|StatusBar|FileDialog|InputDialog|ProgressDialog|Cursor|KeyEvent|MouseEvent|PaintEvent|ToolButton|CloseEvent)'
widget_include="^[[:space:]]*#[[:space:]]*include[[:space:]]*<((QtWidgets|QtGui|QtCharts|QtPrintSupport)/|$widget_class>)"
quoted='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'

# The layer of a path below src/: 0 base, 1 platform/ui, 2 ui, 3 the window
# folders, 4 app, 5 main.cpp.
layer_of() {
  case "$1" in
    main.cpp) echo 5 ;;
    app/*) echo 4 ;;
    ui/*) echo 2 ;;
    platform/ui/*) echo 1 ;;
    */ui/* | screens/* | worksheets/* | reports/* | tools/*) echo 3 ;;
    *) echo 0 ;;
  esac
}

# The rank of a window-free path: its folder's place in the order of the
# window-free folders; a file at the top of src/ stands above them all.
base_rank() {
  case "$1" in
    platform/*) echo 0 ;;
    model/*) echo 1 ;;
    core/*) echo 2 ;;
    document/*) echo 3 ;;
    data/*) echo 4 ;;
    system/*) echo 5 ;;
    *) echo 6 ;;
  esac
}

# A header that declares a window: a widget class or a widget header.
is_window_header() {
  [ -f "$1" ] && grep -qE "Q_OBJECT|$widget_include" "$1"
}

while IFS= read -r -d '' file; do
  file="${file#./}"
  from=$(layer_of "$file")
  if [ "$from" -eq 0 ]; then
    grep -qE "$widget_include" "$file" &&
      grep -nE "$widget_include" "$file" | while IFS= read -r hit; do
        echo "$file:$hit: a window-free file includes a widget header" >&2
      done && status=1
  fi
  while IFS= read -r target; do
    to=$(layer_of "$target")
    case "$target" in
      ../* | */../*) fail "$file" "$target" "a relative include" ; continue ;;
    esac
    if [ "$from" -eq 0 ] && [ "$to" -gt 0 ]; then
      fail "$file" "$target" "a window-free file includes a header of the window layer"
    elif [ "$from" -ne 5 ] && [ "$to" -eq 4 ] && [ "${file%%/*}" != app ]; then
      fail "$file" "$target" "only main.cpp includes the shell (app/)"
    elif [ "$from" -gt 0 ] && [ "$from" -lt 3 ] && [ "$to" -gt "$from" ]; then
      fail "$file" "$target" "a lower window layer includes a higher one"
    fi
    if [ "$from" -eq 0 ] && [ "$to" -eq 0 ] && [ "$(base_rank "$target")" -gt "$(base_rank "$file")" ]; then
      fail "$file" "$target" "a window-free folder includes a higher one (platform < model < core < document < data < system)"
    fi
    case "$file" in
      worksheets/* | data/ui/* | reports/*)
        case "$target" in screens/*) fail "$file" "$target" "a window below the screens includes nothing of screens/" ;; esac ;;
    esac
    case "$file" in
      reports/*)
        case "$target" in worksheets/*) fail "$file" "$target" "reports include nothing of worksheets/" ;; esac ;;
      worksheets/*)
        family="${file#worksheets/}"; family="${family%%/*}"
        case "$target" in
          worksheets/"$family"/*) ;;
          worksheets/*)
            if is_window_header "$target"; then
              fail "$file" "$target" "a worksheet family includes no other family's window header"
            fi ;;
        esac ;;
    esac
  done < <(sed -nE "s/$quoted.*/\\1/p" "$file")
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0)

# Include loops: the strongly connected parts of the graph of rooms, found
# with Tarjan's walk; an include of a file that is not in the tree is left out.
declare -A out=()
while IFS= read -r hit; do
  file="${hit%%:*}" file="${file#./}"
  target="${hit#*\"}" target="${target%%\"*}"
  [ -f "$target" ] || continue
  from="${file%.*}" to="${target%.*}"
  [ "$from" = "$to" ] || out["$from"]+=" $to"
done < <(grep -rHE "$quoted" --include='*.h' --include='*.cpp' . || true)

declare -A order=() low=() onstack=()
stack=() counter=0
strongconnect() {
  local v="$1" w
  order["$v"]=$counter low["$v"]=$counter
  counter=$((counter + 1))
  stack+=("$v")
  onstack["$v"]=1
  for w in ${out["$v"]:-}; do
    if [ -z "${order["$w"]+x}" ]; then
      strongconnect "$w"
      [ "${low["$w"]}" -lt "${low["$v"]}" ] && low["$v"]=${low["$w"]}
    elif [ -n "${onstack["$w"]:-}" ] && [ "${order["$w"]}" -lt "${low["$v"]}" ]; then
      low["$v"]=${order["$w"]}
    fi
  done
  if [ "${low["$v"]}" -eq "${order["$v"]}" ]; then
    local part=()
    while :; do
      w="${stack[-1]}"
      unset 'stack[-1]'
      unset 'onstack[$w]'
      part+=("$w")
      [ "$w" = "$v" ] && break
    done
    if [ "${#part[@]}" -gt 2 ]; then
      local rooms
      rooms="$(printf '%s\n' "${part[@]}" | sort | tr '\n' ' ')"
      if [ -z "${allowed_loops["$rooms"]+x}" ]; then
        echo "an include loop of ${#part[@]} rooms: $rooms" >&2
        status=1
      fi
    fi
  fi
}
for v in $(printf '%s\n' "${!out[@]}" | sort); do
  [ -n "${order["$v"]+x}" ] || strongconnect "$v"
done

# Reading numbers and formatting them stand on their shared ground only.
for pair in "NumberParsing:NumberFormatter" "NumberFormatter:NumberParsing" \
            "NumberText:NumberParsing" "NumberText:NumberFormatter"; do
  from="${pair%%:*}" to="${pair##*:}"
  if grep -n "#include \"platform/numbers/$to.h\"" platform/numbers/"$from".{h,cpp}; then
    echo "platform/numbers/$from: includes $to.h" >&2
    status=1
  fi
done
exit $status
