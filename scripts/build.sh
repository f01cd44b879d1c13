#!/usr/bin/env bash
# Configures and builds into ./build with Ninja on all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${VELMORAN_BUILD_TYPE:-Release}"
cmake --build build --parallel "$(nproc)"
