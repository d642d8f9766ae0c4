#!/usr/bin/env bash
# Builds ゼンダリ for 64-bit Windows against the SDK of build-sdk.sh:
# zendaly.exe, zendaly-cli.exe and its PDF helper zendaly-calendar-pdf.exe,
# with every DLL they need beside them, as
#   dist/windows/zendaly-VERSION-win64.zip   (portable: unpack and run)
#   dist/windows/zendaly-VERSION-setup.exe   (NSIS installer, per user)
#
#   bash scripts/windows/build.sh
#
# Environment: ZENDALY_WINDOWS_BUILD (build folder, default build-windows),
# ZENDALY_WINDOWS_TESTS=1 (also build the test programs, for test.sh), JOBS.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/scripts/windows"
# shellcheck source=scripts/windows/sdk-env.sh
source "$here/sdk-env.sh"
sdk="$ZENDALY_WINDOWS_SDK"
if [ ! -f "$sdk/.complete" ]; then
  echo "No Windows SDK in $sdk: build it first with bash scripts/windows/build-sdk.sh" >&2
  exit 1
fi
bash "$here/install-deps.sh" >/dev/null

started=$(date +%s)
triple=x86_64-w64-mingw32
# The stack protector's runtime, which SDKs built before the hardened build
# lack beside the other MinGW DLLs.
for dll in libssp-0.dll; do
  [ -f "$sdk/bin/$dll" ] || cp "$($triple-g++-posix -print-file-name="$dll")" "$sdk/bin/"
done
build="${ZENDALY_WINDOWS_BUILD:-$root/build-windows}"
tests="${ZENDALY_WINDOWS_TESTS:-0}"
dist="$root/dist/windows"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

# The holiday tables are written during the build by a program built for
# Windows, so Wine runs it, in a prefix of the build's own.
export WINEPREFIX="${WINEPREFIX:-$build/wine}" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${sdk//\//\\}\\bin"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
tests_flag=OFF
[ "$tests" = 1 ] && tests_flag=ON
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/lib/cmake/Qt6/qt.toolchain.cmake" -DZENDALY_WINDOWS_SDK="$sdk" \
  -DCMAKE_BUILD_TYPE=Release -DZENDALY_BUILD_TESTS="$tests_flag" -DZENDALY_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  "${launcher[@]}" >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; exit 1; }
mv -f "$build.configure.log" "$build/configure.log"
targets=(zendaly zendaly-cli zendaly-calendar-pdf zendaly_help)
[ "$tests" = 1 ] && targets+=(calendar_tests settings_tests excluded_list_tests files_tests cli_tests placement_tests)
cmake --build "$build" -j"${JOBS:-2}" --target "${targets[@]}"
built=$(date +%s)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="zendaly-$version"
stage="$build/stage/$name"
rm -rf "$build/stage" && mkdir -p "$stage"

# The programs, the help, Qt's own texts in Japanese, the licence.
# zendaly-cli.exe finds the PDF helper beside itself.
cp "$build/bin/zendaly.exe" "$build/bin/zendaly-cli.exe" "$build/bin/zendaly-calendar-pdf.exe" "$build/bin/zendaly.chm" \
  "$stage/"
cp -r "$build/bin/help" "$stage/help"
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp "$root/LICENSE" "$stage/LICENSE.txt"
# The licences of Qt, ICU, libical and the MinGW runtime, and a notice of them.
bash "$here/gather-licenses.sh" "$stage" "$sdk"
# Qt finds its plugins and translations beside the program, wherever it lies.
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$stage/qt.conf"

# Plugins: the Windows window system (the PDF helper draws on it too)
# and style.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
  mkdir -p "$stage/plugins/$(dirname "$plugin")"
  cp "$sdk/plugins/$plugin" "$stage/plugins/$plugin"
done

# Every DLL the programs and plugins import that the SDK has (the rest are
# Windows' own), and the DLLs those import in turn.
imports() { $triple-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
declare -A copied=()
queue=()
while IFS= read -r -d '' binary; do queue+=("$binary"); done < <(find "$stage" -name '*.exe' -print0 -o -name '*.dll' -print0)
while [ ${#queue[@]} -gt 0 ]; do
  binary="${queue[0]}"
  queue=("${queue[@]:1}")
  while IFS= read -r dll; do
    key="${dll,,}"
    [ -n "${copied[$key]:-}" ] && continue
    copied[$key]=1
    found=$(find "$sdk/bin" -maxdepth 1 -iname "$dll" | head -1)
    [ -n "$found" ] || continue
    cp "$found" "$stage/"
    queue+=("$stage/$(basename "$found")")
  done < <(imports "$binary")
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec $triple-strip --strip-unneeded {} +

mkdir -p "$dist"
rm -f "$dist/$name-win64.zip"
(cd "$build/stage" && zip -qr9 "$dist/$name-win64.zip" "$name")

# The uninstaller removes exactly the files the installer put there.
uninstall_list="$build/uninstall-files.nsh"
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r file; do
    printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
  done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while IFS= read -r folder; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
  done
} >"$uninstall_list"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$dist/$name-setup.exe" \
  -DUNINSTALL_LIST="$uninstall_list" -DICON="$build/src/platform/icons/zendaly.ico" \
  "$root/packaging/windows/zendaly.nsi"

finished=$(date +%s)
echo "Built in $((built - started)) s, packed in $((finished - built)) s:"
ls -l "$dist/$name-win64.zip" "$dist/$name-setup.exe" | awk '{print "  " $5 " bytes  " $9}'
