#!/usr/bin/env bash
# Builds the Windows SDK that scripts/windows/build.sh compiles against: ICU,
# libical, GoogleTest and Qt's qtbase (Core, Gui, Widgets, PrintSupport, Test
# and the windows platform plugin), cross-built from Debian's own sources with
# the posix MinGW-w64 compilers. The result lands in a cache folder keyed by
# the versions and is reused when it is complete; an interrupted build picks up
# after the last finished part. (qtsvg is not among them: the mirror has no
# source of it, so scripts/windows/build.sh draws the SVG icons into PNGs.)
#
#   bash scripts/windows/build-sdk.sh            # build, or say where it is
#   bash scripts/windows/build-sdk.sh --print    # only print the SDK folder
#   bash scripts/windows/build-sdk.sh --prebuilt ARCHIVE-OR-FOLDER [--prebuilt-only]
#
# --prebuilt (or ZENDALY_WINDOWS_SDK_PREBUILT) names a packed SDK, or a folder
# of them, with a SHA256SUMS beside it. An archive named after this recipe's
# key (<key>.tar.xz) whose checksum matches is unpacked into the cache in
# seconds; without one the SDK is built as usual, or, with --prebuilt-only,
# the script stops with status 3 (a checksum that does not match is an error).
#
# Environment: ZENDALY_WINDOWS_SDK_ROOT (default ~/.cache/zendaly-windows-sdk),
# JOBS (default 2). Run it under `nice` on a shared machine: qtbase alone costs
# about 70 CPU-minutes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/windows/sdk-env.sh
source "$here/sdk-env.sh"

prebuilt="${ZENDALY_WINDOWS_SDK_PREBUILT:-}"
prebuilt_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --print) echo "$ZENDALY_WINDOWS_SDK"; exit 0 ;;
    --prebuilt) [ $# -ge 2 ] || { echo "--prebuilt needs an archive or a folder" >&2; exit 2; }
      prebuilt="$2"; shift ;;
    --prebuilt=*) prebuilt="${1#--prebuilt=}" ;;
    --prebuilt-only) prebuilt_only=1 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -f "$ZENDALY_WINDOWS_SDK/.complete" ]; then
  echo "Windows SDK present: $ZENDALY_WINDOWS_SDK"
  exit 0
fi

# --- a prebuilt SDK ------------------------------------------------------------
# Prints the archive of this recipe found at $1 (the archive itself or a
# folder holding it), or nothing.
matching_archive() {
  local wanted="$ZENDALY_WINDOWS_SDK_KEY.tar.xz"
  if [ -d "$1" ]; then
    [ -f "$1/$wanted" ] && echo "$1/$wanted"
  elif [ -f "$1" ] && [ "$(basename "$1")" = "$wanted" ]; then
    echo "$1"
  fi
  return 0
}
# Unpacks a checked archive beside the SDK folder and moves it into place only
# when whole, so that an interrupted unpack never looks like an SDK.
unpack_prebuilt() {
  local archive="$1" folder name sums tmp old
  folder=$(cd "$(dirname "$archive")" && pwd) name=$(basename "$archive")
  sums="$folder/SHA256SUMS"
  [ -f "$sums" ] || { echo "no SHA256SUMS beside $archive" >&2; return 1; }
  grep -E "^[0-9a-f]{64}  \*?$name\$" "$sums" >"$ZENDALY_WINDOWS_SDK_ROOT/.sum.$$" ||
    { rm -f "$ZENDALY_WINDOWS_SDK_ROOT/.sum.$$"; echo "$sums has no checksum of $name" >&2; return 1; }
  if ! (cd "$folder" && sha256sum --quiet -c "$ZENDALY_WINDOWS_SDK_ROOT/.sum.$$" >&2); then
    rm -f "$ZENDALY_WINDOWS_SDK_ROOT/.sum.$$"
    echo "checksum of $archive does not match $sums" >&2
    return 1
  fi
  rm -f "$ZENDALY_WINDOWS_SDK_ROOT/.sum.$$"
  # Every entry lies inside the key's folder: nothing lands elsewhere. (Each
  # step checks its own status: set -e does not hold in a function called
  # with ||.)
  local listing
  listing=$(tar -tJf "$archive") || { echo "cannot read $archive" >&2; return 1; }
  if grep -qvE "^$ZENDALY_WINDOWS_SDK_KEY(/|\$)" <<<"$listing" || grep -qE '(^|/)\.\.(/|$)' <<<"$listing"; then
    echo "$archive holds files outside $ZENDALY_WINDOWS_SDK_KEY/" >&2
    return 1
  fi
  tmp=$(mktemp -d "$ZENDALY_WINDOWS_SDK_ROOT/.unpack.XXXXXX") || return 1
  tar -C "$tmp" --no-same-owner -xJf "$archive" || { rm -rf "$tmp"; echo "cannot unpack $archive" >&2; return 1; }
  [ -f "$tmp/$ZENDALY_WINDOWS_SDK_KEY/.complete" ] ||
    { rm -rf "$tmp"; echo "$archive holds no complete SDK" >&2; return 1; }
  # The SDK's CMake, pkg-config and qmake files name the folder it was built
  # in; an SDK built elsewhere is pointed at its new place.
  old=$(sed -n 's/^prefix=//p' "$tmp/$ZENDALY_WINDOWS_SDK_KEY/lib/pkgconfig/libical.pc" 2>/dev/null || true)
  if [ -n "$old" ] && [ "$old" != "$ZENDALY_WINDOWS_SDK" ]; then
    grep -rlIZF -- "$old" "$tmp/$ZENDALY_WINDOWS_SDK_KEY" | xargs -0 -r sed -i "s|$old|$ZENDALY_WINDOWS_SDK|g" ||
      { rm -rf "$tmp"; echo "cannot move the SDK's files to $ZENDALY_WINDOWS_SDK" >&2; return 1; }
  fi
  rm -rf "$ZENDALY_WINDOWS_SDK" && mv "$tmp/$ZENDALY_WINDOWS_SDK_KEY" "$ZENDALY_WINDOWS_SDK" && rmdir "$tmp"
}
if [ -n "$prebuilt" ]; then
  mkdir -p "$ZENDALY_WINDOWS_SDK_ROOT"
  archive=$(matching_archive "$prebuilt")
  if [ -n "$archive" ]; then
    started=$(date +%s)
    unpack_prebuilt "$archive" || exit 1
    echo "Windows SDK unpacked from $archive in $(( $(date +%s) - started )) s: $ZENDALY_WINDOWS_SDK"
    exit 0
  fi
  echo "no prebuilt Windows SDK $ZENDALY_WINDOWS_SDK_KEY.tar.xz in $prebuilt" >&2
  [ "$prebuilt_only" = 0 ] || exit 3
elif [ "$prebuilt_only" = 1 ]; then
  echo "--prebuilt-only needs --prebuilt" >&2
  exit 2
fi

jobs="${JOBS:-2}"
triple=x86_64-w64-mingw32
prefix="$ZENDALY_WINDOWS_SDK"
work="$ZENDALY_WINDOWS_SDK_ROOT/work-$ZENDALY_WINDOWS_SDK_KEY"
mkdir -p "$prefix/share/zendaly-sdk" "$work"
# Qt keeps the path of the toolchain file it was built with, so the SDK
# carries its own copy.
toolchain="$prefix/share/zendaly-sdk/mingw-w64.cmake"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cp -f "$here/mingw-w64.cmake" "$toolchain"
started=$(date +%s)
log() { echo "[$(date -u +%H:%M:%S)] $*"; }
done_stamp() { touch "$work/$1.done"; log "$1 done ($(( ($(date +%s) - started) / 60 )) min so far)"; }
is_done() { [ -f "$work/$1.done" ]; }

for tool in $triple-gcc-posix $triple-g++-posix cmake ninja pkg-config perl python3 dpkg-source; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/windows/install-deps.sh" >&2; exit 1; }
done
[ -x /usr/lib/qt6/libexec/moc ] || { echo "missing the host Qt tools (qt6-base-dev-tools)" >&2; exit 1; }

# --- Debian's sources, through a private apt folder with a deb-src list ------
fetch_sources() {
  local apt="$work/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$work/src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${opts[@]}" update
  local pkg version
  for wanted in "$@"; do
    pkg=${wanted%%=*} version=${wanted#*=}
    (cd "$work/src" && apt-get "${opts[@]}" source --download-only "$wanted") || true
    rm -rf "$work/src/$pkg-${version%%-*}"
    if (cd "$work/src" && dpkg-source --no-check -x "${pkg}_${version#*:}.dsc" "$pkg-${version%%-*}"); then
      continue
    fi
    # A mirror without the Debian part still gives the upstream tarball; its
    # Debian patches concern Debian's packaging, not this build.
    local orig
    orig=$(ls "$work/src/${pkg}_${version%%-*}".orig.tar.* | grep -v '\.asc$' | head -1)
    [ -n "$orig" ] || { echo "no source for $pkg" >&2; exit 1; }
    log "only the upstream source of $pkg: $orig"
    mkdir -p "$work/src/$pkg-${version%%-*}"
    tar -xf "$orig" -C "$work/src/$pkg-${version%%-*}" --strip-components=1
  done
}
is_done sources || {
  log "fetching sources"
  fetch_sources "qt6-base=$DEB_QTBASE" "icu=$DEB_ICU" "libical3=$DEB_LIBICAL"
  done_stamp sources
}
qt_src="$work/src/qt6-base-${DEB_QTBASE%%-*}"
icu_src="$work/src/icu-${DEB_ICU%%-*}"
ical_src="$work/src/libical3-${DEB_LIBICAL%%-*}"

# --- ICU: Debian's own ICU tools of the same version build the data -------
# ICU cross-builds against a host build folder; configuring one is enough
# when its bin/ holds Debian's tools (icu-devtools), which saves building ICU
# for the host as well.
if ! is_done icu-host; then
  log "ICU host tools (Debian's icu-devtools)"
  have=$(dpkg-query -W -f='${Version}' icu-devtools 2>/dev/null || true)
  [ "${have%%-*}" = "${DEB_ICU%%-*}" ] || { echo "icu-devtools ${DEB_ICU%%-*} needed, found '$have'" >&2; exit 1; }
  rm -rf "$work/icu-host" && mkdir -p "$work/icu-host/bin" "$work/icu-host/lib"
  (cd "$work/icu-host" && "$icu_src/source/configure" --disable-tests --disable-samples --disable-extras \
    --disable-static >/dev/null)
  make -C "$work/icu-host" config/icucross.mk config/icucross.inc >/dev/null
  for tool in icupkg pkgdata genrb gencnval gencfu genbrk gendict makeconv gennorm2 gensprep genccode gencmn escapesrc; do
    ln -sf "$(command -v $tool || echo /usr/sbin/$tool)" "$work/icu-host/bin/$tool"
  done
  done_stamp icu-host
fi
if ! is_done icu; then
  log "ICU for Windows"
  # Debian's ICU source carries its data prebuilt: trimmed to what the
  # program uses, 31 MB become 7.
  bash "$here/trim-icu-data.sh" "$(ls "$icu_src"/source/data/in/icudt*l.dat)"
  mkdir -p "$work/icu-win"
  cc=$triple-gcc-posix cxx=$triple-g++-posix
  command -v ccache >/dev/null && cc="ccache $cc" cxx="ccache $cxx"
  if [ ! -f "$work/icu-win/Makefile" ]; then
    (cd "$work/icu-win" && "$icu_src/source/configure" --host=$triple \
      --with-cross-build="$work/icu-host" --prefix="$prefix" \
      --disable-tests --disable-samples --disable-extras --disable-tools --disable-icuio --disable-layoutex \
      --disable-static --enable-shared \
      CC="$cc" CXX="$cxx" CFLAGS=-O2 CXXFLAGS="-O2 -std=c++17" >/dev/null)
  fi
  make -C "$work/icu-win" -j"$jobs" >/dev/null
  make -C "$work/icu-win" install >/dev/null
  # The DLLs go beside the programs; ICU installs some of them under lib.
  mkdir -p "$prefix/bin"
  find "$prefix/lib" -maxdepth 1 -name 'icu*.dll' -exec mv -f {} "$prefix/bin/" \;
  done_stamp icu
fi

# --- libical (the C library only, with its own time zone data) ---------------
if ! is_done libical; then
  log "libical for Windows"
  rm -rf "$work/libical-build"
  cmake -S "$ical_src" -B "$work/libical-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZENDALY_WINDOWS_SDK="$prefix" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSHARED_ONLY=ON -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DENABLE_GTK_DOC=OFF \
    -DGOBJECT_INTROSPECTION=OFF -DLIBICAL_BUILD_TESTING=OFF -DWITH_CXX_BINDINGS=OFF \
    -DUSE_BUILTIN_TZDATA=ON -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON -DICU_ROOT="$prefix" >/dev/null
  cmake --build "$work/libical-build" -j"$jobs" >/dev/null
  cmake --install "$work/libical-build" >/dev/null
  done_stamp libical
fi

# --- GoogleTest, from Debian's libgtest-dev sources -------------------------
if ! is_done gtest; then
  log "GoogleTest for Windows"
  [ -d /usr/src/googletest ] || { echo "missing /usr/src/googletest (libgtest-dev)" >&2; exit 1; }
  rm -rf "$work/gtest-build"
  cmake -S /usr/src/googletest -B "$work/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZENDALY_WINDOWS_SDK="$prefix" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$work/gtest-build" -j"$jobs" >/dev/null
  cmake --install "$work/gtest-build" >/dev/null
  done_stamp gtest
fi

# --- qtbase -----------------------------------------------------------------
# Debian's moc, rcc and uic (the same 6.4.2) serve as the host tools. The
# tarball lacks the wintab headers, hence no tablet events; -DINPUT_opengl=no
# is what turns dynamic OpenGL off; direct2d stays at its default because
# PrintSupport and the windows plugin need it, but its own platform plugin
# (direct2d1_1), a second build of the windows one, is left out.
if ! is_done qtbase; then
  log "qtbase for Windows"
  if [ ! -f "$work/qtbase-build/build.ninja" ]; then
    rm -rf "$work/qtbase-build"
    cmake -S "$qt_src" -B "$work/qtbase-build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZENDALY_WINDOWS_SDK="$prefix" "${launcher[@]}" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
      -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
      -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
      -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF \
      -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
      -DFEATURE_xml=OFF -DFEATURE_printsupport=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON \
      -DFEATURE_icu=ON -DICU_ROOT="$prefix" \
      -DFEATURE_jpeg=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
      -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
      -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
  fi
  cmake --build "$work/qtbase-build" -j"$jobs"
  cmake --install "$work/qtbase-build" >/dev/null
  done_stamp qtbase
fi

# The MinGW runtime DLLs every program needs (libssp: the stack protector of
# the hardened build), copied in once.
for dll in libwinpthread-1.dll libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll; do
  found=$($triple-g++-posix -print-file-name="$dll")
  [ -f "$found" ] || found=$(find /usr/lib/gcc/$triple /usr/$triple -name "$dll" -path '*posix*' 2>/dev/null | head -1)
  [ -f "$found" ] || found=$(find /usr/lib/gcc/$triple /usr/$triple -name "$dll" 2>/dev/null | head -1)
  [ -f "$found" ] || { echo "missing $dll" >&2; exit 1; }
  cp -f "$found" "$prefix/bin/"
done

printf 'qtbase %s\nicu %s\nlibical %s\nmingw %s\nbuilt %s in %d min\n' "$DEB_QTBASE" "$DEB_ICU" "$DEB_LIBICAL" \
  "$($triple-g++-posix -dumpversion)" "$(date -u +%FT%TZ)" $(( ($(date +%s) - started) / 60 )) >"$prefix/.complete"
log "Windows SDK ready: $prefix"
du -sh "$prefix"
