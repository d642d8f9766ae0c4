#!/usr/bin/env bash
# Puts the licence texts of what the Windows build bundles into STAGE/licenses,
# with a NOTICE.txt naming each component, its version and the Debian source
# package it was built from:
#   Qt 6 (qtbase; LGPL-3.0, with the libraries it carries inside: libpng,
#   FreeType, HarfBuzz, PCRE2, zlib, md4c, double-conversion), ICU (Unicode
#   licence), libical (LGPL-2.1 or MPL-2.0), and the MinGW-w64 runtime
#   (libgcc, libstdc++, libssp: GPL-3.0 with the GCC Runtime Library
#   Exception; winpthreads: MIT/BSD).
# The texts are Debian's: the packages' copyright files and
# /usr/share/common-licenses; ICU's own licence comes from the SDK.
#
#   bash scripts/windows/gather-licenses.sh STAGE SDK
set -euo pipefail
stage="${1:?usage: gather-licenses.sh STAGE SDK}"
sdk="${2:?usage: gather-licenses.sh STAGE SDK}"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/windows/sdk-env.sh
source "$here/sdk-env.sh"
out="$stage/licenses"
rm -rf "$out"
mkdir -p "$out"/{Qt,ICU,libical,MinGW-w64-runtime}

need() { [ -s "$1" ] || { echo "missing licence text: $1" >&2; exit 1; }; echo "$1"; }
common=/usr/share/common-licenses
doc=/usr/share/doc
# Texts as Windows' Notepad shows them: CR LF line ends.
copy() { sed 's/\r*$/\r/' "$(need "$1")" >"$2"; }

copy "$common/LGPL-3" "$out/Qt/LGPL-3.0.txt"
copy "$common/GPL-3" "$out/Qt/GPL-3.0.txt"
copy "$doc/libqt6core6/copyright" "$out/Qt/copyright.txt"
copy "$(ls "$sdk"/share/icu/*/LICENSE | head -1)" "$out/ICU/LICENSE.txt"
copy "$doc/libicu72/copyright" "$out/ICU/copyright.txt"
copy "$common/LGPL-2.1" "$out/libical/LGPL-2.1.txt"
copy "$common/MPL-2.0" "$out/libical/MPL-2.0.txt"
copy "$doc/libical3/copyright" "$out/libical/copyright.txt"
copy "$common/GPL-3" "$out/MinGW-w64-runtime/GPL-3.0.txt"
# GCC's copyright file holds the GCC Runtime Library Exception in full;
# mingw-w64's holds winpthreads' licences.
copy "$doc/gcc-mingw-w64-x86-64-posix-runtime/copyright" "$out/MinGW-w64-runtime/gcc-runtime-copyright.txt"
copy "$doc/mingw-w64-common/copyright" "$out/MinGW-w64-runtime/winpthreads-copyright.txt"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$out/MinGW-w64-runtime/gcc-runtime-copyright.txt" ||
  { echo "no GCC Runtime Library Exception in GCC's copyright file" >&2; exit 1; }

source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
mingw_gcc=$(source_of gcc-mingw-w64-x86-64-posix-runtime)
mingw_w64=$(source_of mingw-w64-common)
{
  cat <<NOTICE
ゼンダリ for Windows bundles these components beside its own programs:

  Qt ${DEB_QTBASE%%+*} (qtbase: Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and
  the windows platform plugin), with the libraries it carries inside (libpng,
  FreeType, HarfBuzz, PCRE2, zlib, md4c, double-conversion)
    Licence: GNU LGPL 3.0 (Qt/LGPL-3.0.txt with Qt/GPL-3.0.txt);
    the carried libraries' licences: Qt/copyright.txt
    Source: Debian source package qt6-base $DEB_QTBASE
  ICU ${DEB_ICU%%-*} (icuuc, icuin, icudt)
    Licence: Unicode, Inc. licence (ICU/LICENSE.txt)
    Source: Debian source package icu $DEB_ICU
  libical ${DEB_LIBICAL%%-*}
    Licence: GNU LGPL 2.1 or MPL 2.0 (libical/)
    Source: Debian source package libical3 $DEB_LIBICAL
  MinGW-w64 runtime: libgcc_s_seh-1, libstdc++-6, libssp-0
    Licence: GNU GPL 3.0 with the GCC Runtime Library Exception
    (MinGW-w64-runtime/gcc-runtime-copyright.txt, MinGW-w64-runtime/GPL-3.0.txt)
    Source: Debian source package $mingw_gcc
  MinGW-w64 runtime: libwinpthread-1 (winpthreads)
    Licence: MIT and BSD-3-Clause (MinGW-w64-runtime/winpthreads-copyright.txt)
    Source: Debian source package $mingw_w64

Debian keeps the source packages of every version it published:
  https://snapshot.debian.org/package/NAME/VERSION/
  (for instance https://snapshot.debian.org/package/qt6-base/$DEB_QTBASE/)
and \`apt-get source NAME=VERSION\` fetches them. ゼンダリ itself is under the
licence in LICENSE.txt beside the programs.
NOTICE
} | sed 's/\r*$/\r/' >"$out/NOTICE.txt"
