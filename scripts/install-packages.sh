#!/usr/bin/env bash
# Installs what the program needs to build, run and be tested on Debian 12 (as root, or through sudo),
# and the further packages named as arguments. --style stands for the style check's tools: clang-tidy
# reads the test build's sources, which include the address checker's interface, and clang finds
# that interface only in its own runtime package.
set -euo pipefail
extra=()
for argument in "$@"; do
  if [ "$argument" = --style ]; then
    extra+=(clang-format clang-tidy libclang-rt-dev)
  else
    extra+=("$argument")
  fi
done
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-webengine-dev libsqlite3-dev sqlite3
          libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
          libxlsxwriter-dev libzip-dev zlib1g-dev libpugixml-dev libfreexl-dev poppler-utils
          python3 xvfb xauth xdotool imagemagick ccache lld "${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
