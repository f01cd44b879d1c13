#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  libqt6sql6-sqlite libsqlite3-dev libqt6sql6-odbc libsqliteodbc libboost-dev libzip-dev unixodbc-dev
  # the import's Excel reader, the Access reader of the original engine's files,
  # and the dBASE writer the import tests make their tables with
  libfreexl-dev odbc-mdbtools libshp-dev
  # the Lotus 1-2-3 reader (libwps on librevenge)
  libwps-dev librevenge-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache xvfb xauth
  # report tests read rendered PDFs back (pdftotext, pdfinfo, pdftoppm); reports name
  # "Arial", which fontconfig maps to the metric-compatible Liberation Sans
  poppler-utils fonts-liberation2
  # the window tests lay out with DejaVu Sans (tests/support/TestFont.h)
  fonts-dejavu-core)
# The tests run once more in a German locale.
packages+=(locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
fi
