#!/usr/bin/env bash
# Installs the Debian packages that building ゼンダリ for Windows and testing it
# under Wine need, on top of scripts/install-deps.sh (the Linux build's).
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh

# The posix MinGW-w64 compilers (std::thread, Qt); dpkg-dev for dpkg-source
# (the SDK is built from Debian's sources); icu-devtools, whose tools build
# ICU's data; wine runs the Windows programs and tests; nsis makes the
# installer; zip the portable archive.
packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  dpkg-dev xz-utils perl python3 icu-devtools
  wine wine64 nsis zip unzip ccache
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
