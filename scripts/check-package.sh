#!/usr/bin/env bash
# Builds the two Debian packages from a finished build (zendaly-cli, the
# command line; zendaly, the windows), checks their contents and dependencies,
# runs lintian on each and installs each alone into a throw-away root, then
# both into one: the command line runs without the windows' package and
# without Qt GUI; with both, the programs start, the PDF is written through
# the helper, the desktop entry, metainfo and manual pages are valid, the file
# types resolve and a settings file given to zendaly opens.
# Every failure names the step it happened in.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
cd "$build"
build=$(pwd)

step="starting"
fail() { echo "package check: $step: $*" >&2; exit 1; }
trap 'echo "package check: $step: command failed at line $LINENO (exit $?)" >&2' ERR

step="building the packages (cpack)"
rm -f zendaly_*.deb zendaly-cli_*.deb
if ! cpack -G DEB > cpack.log 2>&1; then
  grep -E -A3 'CMake Error|CPack Error|error:' cpack.log >&2 || tail -n 20 cpack.log >&2
  fail "cpack failed (its whole output: $build/cpack.log)"
fi
debs=(zendaly-cli_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "not one zendaly-cli package: ${debs[*]}"
cli_deb=${debs[0]}
debs=(zendaly_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "not one zendaly package: ${debs[*]}"
gui_deb=${debs[0]}
version=$(dpkg-deb -f "$gui_deb" Version)
[ "$(dpkg-deb -f "$cli_deb" Version)" = "$version" ] || fail "the two packages' versions differ"

step="checking the packages' contents"
cli_contents=$(dpkg-deb -c "$cli_deb")
gui_contents=$(dpkg-deb -c "$gui_deb")
has() { grep -q " $2\$" <<<"$1"; }
for path in ./usr/bin/zendaly-cli ./usr/share/man/man1/zendaly-cli.1.gz ./usr/share/man/ja/man1/zendaly-cli.1.gz \
            ./usr/share/bash-completion/completions/zendaly-cli \
            ./usr/share/doc/zendaly-cli/copyright ./usr/share/doc/zendaly-cli/changelog.gz; do
  has "$cli_contents" "$path" || fail "$cli_deb lacks $path"
done
for path in ./usr/bin/zendaly ./usr/libexec/zendaly/zendaly-calendar-pdf ./usr/share/zendaly/zendaly.chm \
            ./usr/share/zendaly/help/index.html ./usr/share/applications/zendaly.desktop \
            ./usr/share/doc/zendaly/copyright ./usr/share/doc/zendaly/changelog.gz \
            ./usr/share/icons/hicolor/scalable/apps/zendaly.svg ./usr/share/icons/hicolor/48x48/apps/zendaly.png \
            ./usr/share/mime/packages/zendaly.xml ./usr/share/metainfo/io.github.zendaly.Zendaly.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/mimetypes/application-x-zendaly-khl.svg \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-zendaly-khg.png \
            ./usr/share/man/man1/zendaly.1.gz ./usr/share/man/ja/man1/zendaly.1.gz \
            ./usr/share/lintian/overrides/zendaly; do
  has "$gui_contents" "$path" || fail "$gui_deb lacks $path"
done
files_of() { grep '^-' <<<"$1" | awk '{print $6}' | sort; }
# The command line's own files, in any language's manual folder, are its
# package's alone: the windows' package has none of them and no file twice.
misplaced=$(files_of "$gui_contents" | grep -E '/zendaly-cli(\.[0-9]\.gz)?$' || true)
[ -z "$misplaced" ] || fail "the command line's files in $gui_deb: $misplaced"
twice=$(comm -12 <(files_of "$cli_contents") <(files_of "$gui_contents"))
[ -z "$twice" ] || fail "files in both packages: $twice"
for contents in "$cli_contents" "$gui_contents"; do
  grep -q ' ./usr/lib/' <<<"$contents" && fail "files under /usr/lib: $(grep ' ./usr/lib/' <<<"$contents")"
done
entry=$(dpkg-deb --fsys-tarfile "$gui_deb" | tar -xO ./usr/share/applications/zendaly.desktop)
grep -qx 'Categories=Office;Calendar;' <<<"$entry" || fail "desktop entry without its one main category"
grep -q '^Keywords\[ja\]=.*祝日' <<<"$entry" || fail "desktop entry without Japanese keywords"
grep -q '^Keywords=.*[^ -~]' <<<"$entry" && fail "untranslated keywords that are not English"

step="checking the packages' fields"
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
for needed in libqt6core6 libicu libical3; do
  grep -q "$needed" <<<"$cli_depends" || fail "zendaly-cli's Depends lacks $needed: $cli_depends"
done
for unwanted in libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-ipafont-gothic fonts-noto-cjk libgl1 libegl1 libx11-6 libxcb1; do
  grep -q -- "$unwanted" <<<"$cli_depends" && fail "zendaly-cli depends on $unwanted: $cli_depends"
done
gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
for needed in "zendaly-cli (= $version)" libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
  grep -qF "$needed" <<<"$gui_depends" || fail "zendaly's Depends lacks $needed: $gui_depends"
done
grep -q xdg-utils <<<"$(dpkg-deb -f "$gui_deb" Recommends)" || fail "zendaly's Recommends lacks xdg-utils"
# (sed and grep read their input whole: head or grep -q would leave dpkg-deb
# writing to a closed pipe now and then, which pipefail takes for a failure.)
for deb in "$cli_deb" "$gui_deb"; do
  # The description: a synopsis under 80 characters, then paragraphs, which
  # are lines of one leading space (two would show as verbatim text).
  synopsis=$(dpkg-deb -f "$deb" Description | sed -n 1p)
  [ "${#synopsis}" -lt 80 ] || fail "$deb: synopsis of ${#synopsis} characters"
  if dpkg-deb -f "$deb" Description | tail -n +2 | grep '^  ' >/dev/null; then fail "$deb: description has verbatim lines"; fi
  [[ "$(dpkg-deb -f "$deb" Maintainer)" == *@*.* ]] || fail "$deb: maintainer without an address"
done
[ "$(dpkg-deb -f "$cli_deb" Description | sed -n 1p)" != "$(dpkg-deb -f "$gui_deb" Description | sed -n 1p)" ] \
  || fail "the two packages have the same synopsis"

# Debian's own judgement: no error and no warning. lintian also checks the
# stripping, the hardening (fortify, relro, bindnow), the copyright and
# changelog, the maintainer's address and the manual pages' groff output.
# Information tags may stay only when listed here, each with its reason (the
# help pages outside /usr/share/doc are overridden in the package itself,
# packaging/zendaly.lintian-overrides, with theirs):
allowed_info=()
for deb in "$cli_deb" "$gui_deb"; do
  step="judging $deb (lintian)"
  lintian_log="$build/lintian-${deb%%_*}.log"
  lintian --fail-on none --display-info --tag-display-limit 0 "$deb" > "$lintian_log" 2>&1 \
    || { cat "$lintian_log" >&2; fail "lintian did not run"; }
  if grep -E '^[EW]: ' "$lintian_log" >&2; then fail "lintian reports errors or warnings (see $lintian_log)"; fi
  unexplained=$(grep -E '^I: ' "$lintian_log" | awk '{print $3}' | sort -u | grep -vxF -f <(printf '%s\n' "${allowed_info[@]}") || true)
  [ -z "$unexplained" ] || fail "lintian information tags not explained in this check: $unexplained"
done

roots=()
trap 'rm -rf "${roots[@]}"' EXIT
# A root of its own with an empty package database, in $root; dpkg installs
# there as on a system, checking that no file belongs to two packages. The
# libraries are the host's, so the dependencies are left unmet on purpose.
new_root() {
  root=$(mktemp -d)
  roots+=("$root")
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
  : > "$root/var/lib/dpkg/status"
}
# install_into DEB LOG: dpkg's report kept in LOG.
install_into() {
  local as_user=()
  [ "$(id -u)" = 0 ] || as_user=(--force-not-root)
  dpkg --root="$root" "${as_user[@]}" --force-depends --log=/dev/null -i "$1" > "$2" 2>&1 \
    || { cat "$2" >&2; fail "dpkg could not install $1"; }
}

step="installing zendaly-cli alone"
new_root
install_into "$cli_deb" "$build/dpkg-cli.log"
cli="$root/usr/bin/zendaly-cli"
[ "$("$cli" count 2009-02-01 2009-02-28 --weekdays sat,sun --holidays)" = 19 ] || fail "zendaly-cli does not count"
[ "$("$cli" --version)" = "zendaly-cli $version" ] || fail "zendaly-cli --version"
ldd "$cli" | grep -E 'libQt6Gui|libQt6Widgets|libGL|libEGL|libX11' && fail "zendaly-cli links a GUI library"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$cli" calendar 2027 --pdf "$root/year.pdf" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "calendar --pdf without the helper ended with status $status, not 2"
[[ "$message" == *zendaly-calendar-pdf*zendaly* ]] || fail "calendar --pdf without the helper said: $message"
[ ! -e "$root/year.pdf" ] || fail "calendar --pdf without the helper wrote a file"
# The installed completion offers the commands.
completion=$(bash -c 'source "$1"; COMP_WORDS=(zendaly-cli co); COMP_CWORD=1; _zendaly_cli; echo "${COMPREPLY[*]}"' _ \
  "$root/usr/share/bash-completion/completions/zendaly-cli")
[ "$completion" = "count convert" ] || fail "bash completion offered '$completion'"

step="installing zendaly alone"
new_root
install_into "$gui_deb" "$build/dpkg-gui.log"
grep -qF "zendaly depends on zendaly-cli (= $version)" "$build/dpkg-gui.log" \
  || fail "dpkg did not ask for zendaly-cli with zendaly (see $build/dpkg-gui.log)"
[ ! -e "$root/usr/bin/zendaly-cli" ] || fail "zendaly brought zendaly-cli's program itself"
[ "$("$root/usr/bin/zendaly" --version)" = "zendaly $version" ] || fail "zendaly --version"

step="installing zendaly-cli beside zendaly"
install_into "$cli_deb" "$build/dpkg-both.log"
# The PDF through the helper in libexec, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zendaly-cli" calendar 2027 --pdf "$root/year.pdf" && [ -s "$root/year.pdf" ] \
  || fail "zendaly-cli calendar --pdf does not write the PDF through zendaly-calendar-pdf"

step="validating the desktop files and manual pages"
desktop-file-validate "$root/usr/share/applications/zendaly.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.zendaly.Zendaly.metainfo.xml" > "$build/appstream.log" \
  || { cat "$build/appstream.log" >&2; fail "AppStream metainfo not valid"; }
pages=0
while IFS= read -r page; do
  pages=$((pages + 1))
  # Every groff warning, the line breaks too: the Japanese text carries its
  # break points (\:) after its commas and full stops. The second form is the
  # one lintian and man-db use.
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page as man shows it: $warnings"
  # A terminal of 80 columns shows every line whole (wc -L counts a wide
  # character as two).
  width=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -bx | LC_ALL=C.UTF-8 wc -L)
  [ "$width" -le 80 ] || fail "manual page $page is $width columns wide at MANWIDTH=80"
done < <(find "$root/usr/share/man" -name '*.gz')
[ "$pages" = 4 ] || fail "$pages manual pages installed, not 4 (English and Japanese of each program)"

step="resolving the file types in the root"
# Records by their bytes 4-7 whatever the name, text by the .khg name; the
# desktop entry takes both.
samples="$root/samples"
mkdir -p "$samples"
printf 'Zendaly File\r\n100\r\n2009/03/01\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n1,0,0,0,0,0,1\r\n1,0,0,0,0,0,0\r\n2009/02/12\r\n' \
  > "$samples/text.khg"
"$root/usr/bin/zendaly-cli" convert "$samples/text.khg" "$samples/records" || fail "zendaly-cli convert"
printf 'not a settings file\n' > "$samples/other"
update-mime-database "$root/usr/share/mime" 2>/dev/null
update-desktop-database "$root/usr/share/applications"
in_root() { PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$root/usr/share" XDG_DATA_HOME="$root/data-home" XDG_CONFIG_HOME="$root/config" "$@"; }
type_of() { in_root gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'; }
[ "$(type_of "$samples/records")" = application/x-zendaly-khl ] || fail "records file typed $(type_of "$samples/records")"
[ "$(type_of "$samples/text.khg")" = application/x-zendaly-khg ] || fail "text file typed $(type_of "$samples/text.khg")"
[ "$(type_of "$samples/other")" != application/x-zendaly-khl ] || fail "any file typed as records"
for type in application/x-zendaly-khl application/x-zendaly-khg; do
  opener=$(in_root gio mime "$type" 2>/dev/null | sed -n 's/^Default application .*: //p')
  [ "$opener" = zendaly.desktop ] || fail "$type opens with '$opener'"
done

step="starting zendaly"
# The menu entry's command starts the program, which keeps running until closed.
status=0
in_root env QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/zendaly" || status=$?
[ "$status" = 124 ] || fail "zendaly did not stay up (exit $status)"
# zendaly FILE opens the file as Open does: the window stays up and the file
# joins the recent files, which only a file that loaded does.
status=0
in_root env QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/zendaly" "$samples/records" || status=$?
[ "$status" = 124 ] || fail "zendaly FILE did not stay up (exit $status)"
grep -q "$samples/records" "$root/config/zendaly/zendaly.conf" 2>/dev/null || fail "zendaly FILE did not open the file"

for deb in "$cli_deb" "$gui_deb"; do
  echo "package $deb: $(stat -c %s "$deb") bytes, $(dpkg-deb -c "$deb" | grep -c '^-') files"
done
echo "each installs alone; zendaly-cli counts without Qt GUI; with both, zendaly starts, opens a file, types resolve"
