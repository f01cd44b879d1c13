#!/usr/bin/env bash
# Fails when a file of the window-free layer includes a widget header or a
# header of a ui folder. Usage: check-layers.sh <src folder>
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"
base=(platform model core document data system)
# Qt modules whose headers need a window system.
widget='<(QtWidgets/|QtGui/|QtCharts/|QtPrintSupport/)?Q(Widget|Application|Abstract(Button|ItemView|ScrollArea|Slider|SpinBox)|Action|Dialog|MainWindow|MessageBox|Label|LineEdit|ComboBox|PushButton|TableWidget|TableView|TreeWidget|ListWidget|Menu|MenuBar|ToolBar|Layout|[HVBG]?BoxLayout|GridLayout|FormLayout|Painter|Pixmap|Image|Icon|Font|FontMetrics|Color|Palette|Printer|TextEdit|TextDocument|TextCursor|Clipboard|GuiApplication|Window|Screen|Chart|ChartView|Style|Frame|GroupBox|CheckBox|RadioButton|TabWidget|TabBar|ScrollBar|Splitter|StatusBar|FileDialog|InputDialog|ProgressDialog|Cursor|KeyEvent|MouseEvent|PaintEvent)>'
status=0
for folder in "${base[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    case "$file" in */ui/*) continue ;; esac
    if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$widget" "$file"; then
      echo "$file: a window-free file includes a widget header" >&2
      status=1
    fi
    if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?ui/|^[[:space:]]*#[[:space:]]*include[[:space:]]*"(app|screens|worksheets|reports|tools)/' "$file"; then
      echo "$file: a window-free file includes a header of the window layer" >&2
      status=1
    fi
  done < <(find "$folder" \( -name '*.h' -o -name '*.cpp' \) -print0)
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
