#!/usr/bin/env bash
# Installs what the web build needs, from Debian 12 only, and fetches Bullet's Debian source package
# into the build folder (build/web-deps/bullet), where the web preset compiles it with em++.
#   scripts/install-web-deps.sh            emscripten, the headers and Bullet's source
#   scripts/install-web-deps.sh --browser  also Debian's chromium and playwright-core (for scripts/test-web.sh)
# Rerunnable: nothing is installed or fetched twice.
set -euo pipefail
cd "$(dirname "$0")/.."
browser=0
for arg in "$@"; do
  case "$arg" in
    --browser) browser=1 ;;
    *) echo "install-web-deps.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# 1. Debian packages: the compiler, the header-only libraries the game uses, the font it embeds.
packages=(cmake make dpkg-dev emscripten libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core python3)
if [ "$browser" = 1 ]; then packages+=(chromium nodejs); fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# A machine may carry another build of node that brings its own npm; Debian's npm is only needed without one.
if [ "$browser" = 1 ] && ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
updated=0
apt_update() {
  if [ "$updated" = 0 ]; then $SUDO apt-get update -qq; updated=1; fi
}
if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# 2. Bullet's source, once. apt-get source needs source lines: add them beside the binary ones when missing.
bullet_dir=build/web-deps/bullet
if [ ! -f "$bullet_dir/src/btBulletDynamicsAll.cpp" ]; then
  if ! grep -rqs '^\s*\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    list=/etc/apt/sources.list.d/deepshaft-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
    else
      grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $SUDO tee /etc/apt/sources.list.d/deepshaft-deb-src.list >/dev/null
    fi
    updated=0
  fi
  apt_update
  fetch=$(mktemp -d)
  (cd "$fetch" && apt-get source -qq bullet >/dev/null 2>&1) || (cd "$fetch" && apt-get source bullet)
  unpacked=$(find "$fetch" -maxdepth 1 -mindepth 1 -type d -name 'bullet-*' | head -n1)
  if [ -z "$unpacked" ] || [ ! -f "$unpacked/src/btBulletDynamicsAll.cpp" ]; then
    echo "install-web-deps.sh: Bullet's source package did not unpack as expected" >&2
    exit 1
  fi
  mkdir -p build/web-deps
  rm -rf "$bullet_dir"
  mv "$unpacked" "$bullet_dir"
  rm -rf "$fetch"
fi

# 3. The browser driver, from the npm registry, into the build folder.
if [ "$browser" = 1 ] && [ ! -f build/web-deps/node_modules/playwright-core/package.json ]; then
  mkdir -p build/web-deps
  (cd build/web-deps && [ -f package.json ] || echo '{"name":"deepshaft-web-test","private":true}' > package.json)
  npm install --prefix build/web-deps --no-audit --no-fund --silent playwright-core@1
fi
