#!/usr/bin/env bash
# build.sh run [player options]   install what is missing, build, play: with no options a
#                                 fresh install from boot through the first gate, every third
#                                 frame written to build/frames with the log and the sound;
#                                 else the player with those options
#                                 (cmake/run_player.sh says how)
# build.sh test                   install what is missing, build, run every test (what CI runs)
# build.sh sanitize [thread]      every test under address, leak and undefined-behaviour
#                                 sanitizers in build-sanitize/ (or ThreadSanitizer, in build-tsan/)
# build.sh fuzz [SECONDS] [JOBS]  build the fuzz targets with clang in build-fuzz/, run
#                                 them side by side for SECONDS each (default 60), JOBS
#                                 at once (default: as many as cores and memory allow)
#                                 and print a table of their runs and results
# build.sh cost [DIR] [options]   where the last build of DIR (default build/) spent its
#                                 time: by module, slowest units, dearest headers; and
#                                 its last test run: each CTest entry's time, longest first
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev liblzma-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev
  libbox2d-dev libminizip-dev libsqlite3-dev libsparsehash-dev uuid-dev
  nettle-dev libcurl4-openssl-dev libegl-dev libgles-dev libglu1-mesa-dev
  libegl-mesa0 libgl1-mesa-dri nlohmann-json3-dev libplist-dev libbullet-dev
  libsndfile1-dev libxmp-dev libenet-dev
  python3 mold
  fonts-dejavu-core fonts-liberation2
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# build DIR [cmake options...]
build() {
  local dir="$1"; shift
  # Cache hits across checkouts in other folders (CI builds a fresh clone).
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
  cmake --build "$dir" -j "$(nproc)"
}

sanitize() {
  local sanitizers="address,undefined" dir=build-sanitize
  if [[ "${1:-}" == thread ]]; then sanitizers=thread; dir=build-tsan; fi
  # Line tables are enough for the reports' stack traces and keep the
  # sanitizer builds' size in bounds.
  build "$dir" -DRUVOV_SANITIZE="$sanitizers" -DRUVOV_BENCHMARKS=OFF -DRUVOV_DEBUG_INFO=lines
  ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
}

fuzz() {
  local seconds="${1:-60}" jobs="${2:-}"
  # libFuzzer with the engine's std::source_location needs clang 16.
  PACKAGES+=(clang-16 libclang-rt-16-dev)
  install_missing
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  # Only the fuzz programs (and the bundle their level seeds come from) are
  # built; line tables are enough for the sanitizers' stack traces.
  CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DRUVOV_FUZZ=ON -DRUVOV_SANITIZE=address,undefined -DRUVOV_BENCHMARKS=OFF -DRUVOV_DEBUG_INFO=lines
  cmake --build build-fuzz --target fuzz_programs -j "${jobs:-$(nproc)}"
  python3 cmake/run_fuzzers.py build-fuzz "$seconds" ${jobs:+--jobs "$jobs"}
}

case "${1:-}" in
  run)
    install_missing; build build
    shift
    exec cmake/run_player.sh "$@" ;;
  test)
    install_missing; build build
    ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
  sanitize)
    install_missing; sanitize "${2:-}" ;;
  fuzz)
    fuzz "${2:-}" "${3:-}" ;;
  cost)
    shift
    exec python3 cmake/build_cost.py "$@" ;;
  *)
    echo "usage: $0 run [player options] | test | sanitize [thread] | fuzz [SECONDS] [JOBS] | cost [DIR]" >&2; exit 2 ;;
esac
