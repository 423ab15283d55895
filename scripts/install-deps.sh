#!/usr/bin/env bash
# Installs every Debian package the build, tests and window front end need; with the argument
# `web`, also what the browser build and its test need (emscripten, chromium, and Node.js with npm
# where the machine has none).
# Idempotent: packages already present are skipped without touching apt.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  nlohmann-json3-dev libglm-dev libcli11-dev librecast-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libsigc++-3.0-dev
  libsdl2-dev libepoxy-dev libgl-dev libstb-dev fonts-dejavu-core
  xvfb xauth
  # make fuzz: clang and libFuzzer's runtime (which clang only recommends)
  clang libclang-rt-14-dev
)

if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium)
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
