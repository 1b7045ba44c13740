#!/usr/bin/env bash
# Installs what is missing, builds, makes a Data folder beside the program when
# there is none (an existing one is never touched) and starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build daiji daiji-mkdata
if [ ! -e "$BUILD_DIR/Data/lv.abc" ]; then
  "$BUILD_DIR/daiji-mkdata" "$BUILD_DIR"
fi
exec "$BUILD_DIR/daiji" "$@"
