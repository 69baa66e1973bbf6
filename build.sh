#!/usr/bin/env bash
# build.sh run   install what is missing, build, run the player
# build.sh test  install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev liblzma-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev
  libbox2d-dev libminizip-dev libsqlite3-dev libsparsehash-dev uuid-dev
  nettle-dev libcurl4-openssl-dev libegl-dev libgles-dev libglu1-mesa-dev
  libegl-mesa0 libgl1-mesa-dri nlohmann-json3-dev libplist-dev libbullet-dev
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

build() {
  # Cache hits across checkouts in other folders (CI builds a fresh clone).
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing; build
    shift; exec ./build/Classes/player "$@" ;;
  test)
    install_missing; build
    ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
  *)
    echo "usage: $0 run [player options] | test" >&2; exit 2 ;;
esac
