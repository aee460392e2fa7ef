#!/usr/bin/env bash
# Installs the Debian 12 packages Deepshaft builds and tests with (run as root, or with sudo available).
# Usage: scripts/install-deps.sh [--fuzz]
set -euo pipefail
packages=(
  cmake g++ make pkg-config ccache python3 clang-format
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgles2 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev glslang-tools
)
# --fuzz: also Debian's clang and its libFuzzer and sanitizer runtimes, for tools/fuzz-save.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
