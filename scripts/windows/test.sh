#!/usr/bin/env bash
# Tests the Windows build under Wine, in a fresh 64-bit prefix in a temporary
# folder: the calendar, settings, files and command-line test programs built
# for Windows (ctest, Wine as the emulator); zendaly-cli.exe against the
# Linux build's answers; and the installer: silent install, the files and
# registry entries in place, the installed zendaly.exe shows its main window
# ゼンダリ on Xvfb, and the silent uninstall takes it all away again.
#
#   bash scripts/windows/test.sh     (needs the SDK: scripts/windows/build-sdk.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/scripts/windows"
# shellcheck source=scripts/windows/sdk-env.sh
source "$here/sdk-env.sh"
sdk="$ZENDALY_WINDOWS_SDK"
build="${ZENDALY_WINDOWS_BUILD:-$root/build-windows}"

ZENDALY_WINDOWS_TESTS=1 ZENDALY_WINDOWS_BUILD="$build" bash "$here/build.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d /tmp/zendaly-windows-test.XXXXXX)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true  # this prefix's own processes only
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${sdk//\//\\}\\bin"
wineboot -i >/dev/null 2>&1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# --- the test programs ------------------------------------------------------
# The tests that need a Linux tool or display (the help check, the package,
# the second iCalendar reader, the desktop, the due-date and period-end
# references and the recurrence-rule comparison in Python, which start the
# programs themselves, the replays of the fuzz corpora) are the Linux suite's.
# Left out as well: the few in posix-only-tests.txt, which need FIFOs,
# /dev/full and the like.
echo "== test programs under Wine"
posix_only=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' -e 's/\./\\./g' "$here/posix-only-tests.txt" | paste -sd'|')
if QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "${JOBS:-2}" \
  -E "_NOT_BUILT\$|^help\\.|^package\\.|^ics_second_reader\$|^e2e_|^due_date_reference\$|^period_end_reference|^ics_rule_differential\$|\\.corpus\$|^($posix_only)\$"; then
  pass "Windows test programs"
else
  fail "Windows test programs (ctest above)"
fi

# --- the command line against the Linux build --------------------------------
echo "== zendaly-cli.exe"
cli="$build/stage/zendaly-$version/zendaly-cli.exe"
run_cli() { wine "$cli" "$@" 2>&1; }
count=$(run_cli count 2009-02-01 2009-02-28 --weekdays sat,sun --holidays | tr -d '\r')
[ "$count" = 19 ] && pass "count of February 2009 without weekends and holidays: 19" || fail "count printed '$count', not 19"
linux_cli="$root/build/bin/zendaly-cli"
if [ -x "$linux_cli" ]; then
  for args in "holidays 2027 --names" "holidays 2019" "count 2024-01-01 2024-12-31 --weekdays sun --holidays"; do
    # shellcheck disable=SC2086
    if diff <(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$linux_cli" $args 2>&1) <(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_cli $args); then
      pass "zendaly-cli $args: the same bytes as the Linux build"
    else
      fail "zendaly-cli $args differs from the Linux build (diff above)"
    fi
  done
else
  echo "skipped the comparison with the Linux build: no $linux_cli (scripts/test.sh builds it)"
fi
# calendar --pdf is handed to zendaly-calendar-pdf.exe beside the program.
run_cli calendar 2027 --pdf 'Z:'"${work//\//\\}"'\暦 2027.pdf' >"$work/pdf.log" || true
if [ "$(head -c 5 "$work/暦 2027.pdf" 2>/dev/null)" = "%PDF-" ] && pdftotext "$work/暦 2027.pdf" - | grep -q 2027; then
  pass "calendar --pdf writes its PDF through zendaly-calendar-pdf.exe"
else
  fail "calendar --pdf: $(cat "$work/pdf.log")"
fi

# The language where no locale variable is set, as in cmd.exe on Windows:
# the user's display language. Wine takes its display language from
# LC_MESSAGES; a batch file clears the variables before zendaly-cli.exe
# starts, or sets LANG=C, which still wins over the display language.
cli_windows=$(winepath -w "$cli" 2>/dev/null)
printf '@set LANG=\r\n@set LC_ALL=\r\n@set LC_MESSAGES=\r\n@set LANGUAGE=\r\n@"%s" %%*\r\n' "$cli_windows" >"$work/no-locale.bat"
printf '@set LANG=C\r\n@set LC_ALL=\r\n@set LC_MESSAGES=\r\n@set LANGUAGE=\r\n@"%s" %%*\r\n' "$cli_windows" >"$work/lang-c.bat"
under_display_language() {
  local language=$1 batch=$2
  shift 2
  env -u LANG -u LC_ALL -u LANGUAGE LC_MESSAGES="$language" wine cmd /c "$(winepath -w "$work/$batch")" "$@" 2>&1 | tr -d '\r'
}
if [ -x "$linux_cli" ]; then
  for args in "--help" "count 2027-01-01" "count --help"; do
    # shellcheck disable=SC2086
    for row in "ja_JP.UTF-8 no-locale.bat ja_JP.UTF-8" "en_US.UTF-8 no-locale.bat C" "ja_JP.UTF-8 lang-c.bat C"; do
      read -r display batch expected <<<"$row"
      if diff <(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$expected" "$linux_cli" $args 2>&1) \
        <(under_display_language "$display" "$batch" $args) >"$work/language.diff"; then
        pass "zendaly-cli $args under display language $display ($batch): as LANG=$expected on Linux"
      else
        fail "zendaly-cli $args under display language $display ($batch) is not as LANG=$expected on Linux"
        head -20 "$work/language.diff" >&2
      fi
    done
  done
fi

# zendaly.exe answers a bad command line in UTF-8, as the command line does.
linux_zendaly="$root/build/bin/zendaly"
if [ -x "$linux_zendaly" ]; then
  for args in "--bogus" "--version"; do
    # shellcheck disable=SC2086
    if diff <(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$linux_zendaly" $args 2>&1) \
      <(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$build/stage/zendaly-$version/zendaly.exe" $args 2>&1); then
      pass "zendaly.exe $args: the same bytes as the Linux build"
    else
      fail "zendaly.exe $args differs from the Linux build (diff above)"
    fi
  done
fi

# --- the licences, in the zip and (below) in the install folder ----------------
licences=(licenses/NOTICE.txt licenses/Qt/LGPL-3.0.txt licenses/Qt/GPL-3.0.txt licenses/ICU/LICENSE.txt
  licenses/libical/LGPL-2.1.txt licenses/libical/MPL-2.0.txt licenses/MinGW-w64-runtime/GPL-3.0.txt
  licenses/MinGW-w64-runtime/gcc-runtime-copyright.txt licenses/MinGW-w64-runtime/winpthreads-copyright.txt)
# licence_texts FOLDER: each bundled component's licence, by its own words.
licence_texts() {
  local folder=$1 missing=0
  for file in "${licences[@]}"; do [ -s "$folder/$file" ] || { echo "no $file" >&2; missing=1; }; done
  [ "$missing" = 0 ] || return 1
  grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$folder/licenses/Qt/LGPL-3.0.txt" &&
    grep -q "Version 3" "$folder/licenses/Qt/LGPL-3.0.txt" &&
    grep -q "UNICODE, INC. LICENSE AGREEMENT" "$folder/licenses/ICU/LICENSE.txt" &&
    grep -q "Version 2.1" "$folder/licenses/libical/LGPL-2.1.txt" &&
    grep -q "Mozilla Public License Version 2.0" "$folder/licenses/libical/MPL-2.0.txt" &&
    grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$folder/licenses/MinGW-w64-runtime/gcc-runtime-copyright.txt" &&
    grep -q "winpthreads" "$folder/licenses/MinGW-w64-runtime/winpthreads-copyright.txt" &&
    for source in "qt6-base $DEB_QTBASE" "icu $DEB_ICU" "libical3 $DEB_LIBICAL" gcc-mingw-w64 mingw-w64; do
      grep -q "source package $source" "$folder/licenses/NOTICE.txt" || { echo "NOTICE names no $source" >&2; return 1; }
    done
}
mkdir -p "$work/zip"
unzip -q "$root/dist/windows/zendaly-$version-win64.zip" -d "$work/zip"
if licence_texts "$work/zip/zendaly-$version"; then
  pass "the zip holds the licences of Qt, ICU, libical and the MinGW runtime, and their notice"
else
  fail "the zip lacks a bundled component's licence"
fi

# The programs' resources: ゼンダリ and the copyright in the version (UTF-16
# there), and a manifest with the common controls v6 and long paths.
for program in zendaly zendaly-cli zendaly-calendar-pdf; do
  if /usr/bin/python3 - "$work/zip/zendaly-$version/$program.exe" <<'PY'; then
import sys
data = open(sys.argv[1], "rb").read()
wanted = ["ゼンダリ".encode("utf-16-le"), "Copyright (c) 2026 The Zendaly developers".encode("utf-16-le"),
          b"Microsoft.Windows.Common-Controls", b"<longPathAware", b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]
sys.exit(0 if all(w in data for w in wanted) else 1)
PY
    pass "$program.exe: version resource names ゼンダリ, manifest in place"
  else
    fail "$program.exe lacks ゼンダリ, the copyright or the manifest in its resources"
  fi
done

# --- the installer ----------------------------------------------------------
echo "== installer"
setup="$root/dist/windows/zendaly-$version-setup.exe"
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData"
installed="$appdata/Local/Programs/Zendaly"
wine "$setup" /S
wineserver -w
for file in zendaly.exe zendaly-cli.exe zendaly-calendar-pdf.exe zendaly.chm uninstall.exe Qt6Core.dll plugins/platforms/qwindows.dll \
  translations/qtbase_ja.qm help/index.html; do
  [ -f "$installed/$file" ] || fail "the installer did not put $file in place"
done
[ -f "$installed/zendaly.exe" ] && pass "silent install: the files are in $installed"
licence_texts "$installed" && pass "the install folder holds every bundled component's licence" ||
  fail "the install folder lacks a bundled component's licence"
shortcut=$(find "$appdata/Roaming/Microsoft/Windows/Start Menu/Programs" -name 'ゼンダリ.lnk' 2>/dev/null | head -1)
[ -n "$shortcut" ] && pass "Start menu entry" || fail "no Start menu entry"
for key in 'HKCU\Software\Classes\.khl' 'HKCU\Software\Classes\.khg' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendaly'; do
  wine reg query "$key" >/dev/null 2>&1 && pass "registry: $key" || fail "registry: no $key"
done
command=$(wine reg query 'HKCU\Software\Classes\Zendaly.khl\shell\open\command' /ve 2>/dev/null | tr -d '\r')
grep -q 'zendaly.exe" "%1"' <<<"$command" && pass ".khl opens with zendaly.exe" || fail ".khl open command: $command"

# The installed program on a display of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# The prefix's desktop was made without a display (wineboot, the tests, the
# installer): this prefix's server goes, so that the next one draws on Xvfb.
wineserver -k 2>/dev/null || true
wine "$installed/zendaly.exe" >"$work/zendaly.log" 2>&1 &
program_pid=$!
window=""
for _ in $(seq 90); do
  window=$(xdotool search --name '^ゼンダリ$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 1
done
if [ -n "$window" ]; then
  pass "the installed zendaly.exe shows its main window ゼンダリ"
else
  fail "no window ゼンダリ within 90 s"
  cat "$work/zendaly.log" >&2
fi

# Uninstalling while it runs: the uninstaller asks to close it first, and
# cancelled (or silent) it leaves everything as it was, its entry too. Run
# in place (_?=) so that its status is the uninstaller's own.
in_place="_?=$(winepath -w "$installed")"
wine "$installed/uninstall.exe" "$in_place" >/dev/null 2>&1 &
uninstaller_pid=$!
question=""
for _ in $(seq 60); do
  question=$(xdotool search --name 'アンインストール' 2>/dev/null | head -1 || true)
  [ -n "$question" ] && break
  sleep 1
done
if [ -n "$question" ]; then
  pass "uninstalling while ゼンダリ runs asks to close it: '$(xdotool getwindowname "$question")'"
  xdotool windowactivate --sync "$question" key Escape >/dev/null 2>&1 || xdotool key --window "$question" Escape 2>/dev/null
else
  fail "uninstalling while ゼンダリ runs asked nothing"
fi
status=0
wait "$uninstaller_pid" || status=$?
wine "$installed/uninstall.exe" /S "$in_place" >/dev/null 2>&1 && silent=0 || silent=$?
if [ "$status" != 0 ] && [ "$silent" != 0 ] && [ -f "$installed/zendaly.exe" ] && [ -f "$installed/Qt6Core.dll" ] &&
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendaly' >/dev/null 2>&1; then
  pass "cancelled and silent uninstalls while it runs stop (status $status, $silent) and leave it whole"
else
  fail "uninstall while running: status $status and $silent (not failures), or files or the entry went"
fi
kill "$program_pid" 2>/dev/null || true
program_pid=""
wineserver -k 2>/dev/null || true

wine "$installed/uninstall.exe" /S
wineserver -w
if [ -e "$installed/zendaly.exe" ] || [ -e "$installed" ]; then
  fail "the uninstaller left $(find "$installed" 2>/dev/null | head -5 | tr '\n' ' ')"
else
  pass "silent uninstall removed the program folder"
fi
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendaly' >/dev/null 2>&1 &&
  fail "the uninstall entry is still there" || pass "uninstall entry removed"
wine reg query 'HKCU\Software\Classes\.khl' >/dev/null 2>&1 && fail ".khl still registered" || pass ".khl unregistered"

if [ "$failures" -gt 0 ]; then
  echo "Windows tests: $failures failed" >&2
  exit 1
fi
echo "Windows tests: all passed"
