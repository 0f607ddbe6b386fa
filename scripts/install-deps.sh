#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are left alone. With --packaging it also installs the
# tools that build and check the Debian package (scripts/check-package.sh).
set -euo pipefail

packages=(
  cmake g++ clang libclang-rt-14-dev pkg-config clang-format python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont librtmidi-dev libasound2-dev
  # The JACK output's library and, for its test, a server: JACK 1's, which librtmidi-dev
  # pulls in too (jackd2 with libjack-jackd2-dev would replace both and serves as well).
  libjack-dev jackd1
  fonts-ipafont-gothic fp-utils libchm-dev librsvg2-bin midicsv
  lilypond
  # The accessibility test: an X server, a D-Bus session with the AT-SPI bus, and pyatspi to
  # read the game's tree as a screen reader does.
  xvfb dbus at-spi2-core python3-pyatspi
)
if [ "${1:-}" = "--packaging" ]; then
  packages+=(dpkg-dev file lintian appstream desktop-file-utils man-db)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
