#!/bin/sh
# The disk work of one death: the headless game steps into a blade and runs 2 s of frames under strace,
# which counts the saves (renames of game.data) and the fsync calls on the game's main thread and on its
# other threads. The run up to the blade is counted alone first and taken off.
# Usage: bench/persistence/death_fsyncs.sh [BUILD_DIR]   (default build/release)
set -eu
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' 'tap PlayButton' 'stick 0 0.05' 'frames 2' 'stick 0 0' 'frames 30' > "$work/before-death.txt"
cat "$work/before-death.txt" > "$work/death.txt"
printf '%s\n' 'teleport -4 -70 3' 'frames 120' >> "$work/death.txt"

# Prints "saves main-thread-fsyncs other-fsyncs" for one run of the script.
run() {
    rm -rf "$work/data"
    strace -f -qq -e trace=execve,fsync,fdatasync,rename,renameat,renameat2 -o "$work/trace" \
        "$build/src/deepshaft-headless" --data-dir "$work/data" --script "$1" >/dev/null
    # The thread that called execve is the main thread; strace -f starts each line with the thread id.
    awk '$2 ~ /^execve\(/ && !main { main = $1 }
         $2 ~ /^rename/ && $0 ~ /game\.data"/ { saves++ }
         $2 ~ /^f(data)?sync\(/ { if ($1 == main) m++; else o++ }
         END { printf "%d %d %d\n", saves + 0, m + 0, o + 0 }' "$work/trace"
}
set -- $(run "$work/before-death.txt")
saves=$1 main=$2 other=$3
set -- $(run "$work/death.txt")
echo "one death (2 s of frames after the blade): $(( $1 - saves )) saves of game.data," \
    "fsyncs on the main thread $(( $2 - main )), on other threads $(( $3 - other ))"
