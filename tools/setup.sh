#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; does
# nothing when they are all there. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev
          libgmock-dev xvfb xauth fonts-noto-cjk libc-bin findutils desktop-file-utils appstream
          python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon dbus-x11 "$@")

"$(dirname "$0")/install_packages.sh" "${packages[@]}"
