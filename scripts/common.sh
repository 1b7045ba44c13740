# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into a
# directory of its own, and makes any report end the program with its stack.
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="${BUILD_DIR:-$ROOT/build-sanitize}"
  CMAKE_OPTIONS=(-DDAIJI_SANITIZE=ON)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_init_order=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0}"
else
  BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
  CMAKE_OPTIONS=(-DDAIJI_SANITIZE=OFF)
fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-image-formats-plugins qt6-translations-l10n
  libgl-dev libjpeg62-turbo-dev libsodium-dev libsqlite3-dev sqlite3
  fonts-wqy-zenhei
  abiword chromium
  python3 python3-xlrd poppler-utils unrtf libreoffice-calc-nogui libreoffice-writer-nogui
)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# With target names, builds only those (and what they need); without, everything.
build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "${CMAKE_OPTIONS[@]}"
  cmake --build "$BUILD_DIR" -j "$(nproc)" ${1:+--target "$@"}
}
