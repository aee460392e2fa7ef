#!/usr/bin/env bash
# Builds Deepshaft with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --workflow --preset test
