#!/usr/bin/env bash
# Sets up, builds and starts Velmoran. Arguments are passed on (an analysis file).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a build/src/velmoran "$@"
fi
exec build/src/velmoran "$@"
