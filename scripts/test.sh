#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (offscreen, no display needed).
# SANITIZE=1 does it with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
