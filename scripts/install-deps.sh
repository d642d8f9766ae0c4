#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zendaly needs.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

# qt6-tools-dev and qt6-l10n-tools: lrelease builds the command line's
# translations (CMake's Qt6::LinguistTools).
# libical-dev: iCalendar files (found through pkg-config); python3-icalendar
# reads the exported calendars in a test as a second, independent reader;
# python3-dateutil walks recurrence rules as a second opinion on the reader.
# poppler-utils: the tests read the year calendar's PDF back with pdftotext.
# libxcb-damage0-dev: the first window's benchmark sees the window painted.
# dpkg-dev and file: CPack's Debian generator works out the package's
# dependencies with dpkg-shlibdeps and recognises binaries with file; dpkg-dev
# also gives the build its hardening flags (dpkg-buildflags). lintian and
# man-db: the package check judges the package and its manual pages.
packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6 libgl-dev
  qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev pkg-config
  libical-dev python3-icalendar python3-dateutil
  fonts-ipafont-gothic fontconfig qt6-translations-l10n
  fp-utils libchm-bin python3 librsvg2-bin dpkg-dev file
  xvfb xauth x11-utils openbox xdotool locales
  desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base
  lintian man-db
  poppler-utils libxcb-damage0-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The end-to-end tests run the program in Japanese and in English.
wanted_locales=(ja_JP.UTF-8 en_US.UTF-8)
have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
generate=()
for l in "${wanted_locales[@]}"; do
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$l" | sed 's/utf-8/utf8/')
  grep -qx "$lower" <<<"$have" || generate+=("$l")
done
if [ ${#generate[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  for l in "${generate[@]}"; do
    $SUDO sed -i "s/^# *\(${l//./\\.} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l//./\\.} UTF-8" /etc/locale.gen || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen
fi
