#!/usr/bin/env bash
# Installs the packages, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKP_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
exec "$build/app/kestrava-pacevane"
