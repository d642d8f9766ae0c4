#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its contents and
# dependencies, runs lintian on it, unpacks it into a throw-away root and
# checks it there: the programs start, the desktop entry, metainfo and manual
# pages are valid, the file types resolve and a settings file given to zendaly
# opens.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
cd "$build"
build=$(pwd)
rm -f zendaly_*.deb
cpack -G DEB > cpack.log
deb=$(ls zendaly_*.deb)

fail() { echo "package check: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zendaly ./usr/bin/zendaly-cli ./usr/libexec/zendaly/zendaly-calendar-pdf ./usr/share/zendaly/zendaly.chm \
            ./usr/share/zendaly/help/index.html ./usr/share/applications/zendaly.desktop \
            ./usr/share/doc/zendaly/copyright ./usr/share/doc/zendaly/changelog.gz \
            ./usr/share/icons/hicolor/scalable/apps/zendaly.svg ./usr/share/icons/hicolor/48x48/apps/zendaly.png \
            ./usr/share/mime/packages/zendaly.xml ./usr/share/metainfo/io.github.zendaly.Zendaly.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/mimetypes/application-x-zendaly-khl.svg \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-zendaly-khg.png \
            ./usr/share/man/man1/zendaly.1.gz ./usr/share/man/man1/zendaly-cli.1.gz \
            ./usr/share/bash-completion/completions/zendaly-cli; do
  grep -q " $path" <<<"$contents" || fail "missing $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q xdg-utils <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks xdg-utils"
grep -q ' ./usr/lib/' <<<"$contents" && fail "files under /usr/lib: $(grep ' ./usr/lib/' <<<"$contents")"
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zendaly.desktop)
grep -qx 'Categories=Office;Calendar;' <<<"$entry" || fail "desktop entry without its one main category"
grep -q '^Keywords\[ja\]=.*祝日' <<<"$entry" || fail "desktop entry without Japanese keywords"
grep -q '^Keywords=.*[^ -~]' <<<"$entry" && fail "untranslated keywords that are not English"

# The description: a synopsis under 80 characters, then paragraphs, which
# are lines of one leading space (two would show as verbatim text).
synopsis=$(dpkg-deb -f "$deb" Description | head -1)
[ "${#synopsis}" -lt 80 ] || fail "synopsis of ${#synopsis} characters"
if dpkg-deb -f "$deb" Description | tail -n +2 | grep -q '^  '; then fail "description has verbatim lines"; fi
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *@*.* ]] || fail "maintainer without an address"

# Debian's own judgement: no error and no warning. lintian also checks the
# stripping, the hardening (fortify, relro, bindnow), the copyright and
# changelog, the maintainer's address and the manual pages' groff output.
# Information tags may stay only when listed here, each with its reason:
allowed_info=(
  # The help pages under /usr/share/zendaly/help: the program's help command
  # opens them (in the browser when no CHM viewer is there), so they are data
  # it needs, not documentation that a system trimmed of /usr/share/doc may
  # go without.
  package-contains-documentation-outside-usr-share-doc
)
lintian_log="$build/lintian.log"
lintian --fail-on none --display-info --tag-display-limit 0 "$deb" > "$lintian_log" 2>&1 \
  || { cat "$lintian_log" >&2; fail "lintian did not run"; }
if grep -E '^[EW]: ' "$lintian_log" >&2; then fail "lintian reports errors or warnings (see $lintian_log)"; fi
unexplained=$(grep -E '^I: ' "$lintian_log" | awk '{print $3}' | sort -u | grep -vxF -f <(printf '%s\n' "${allowed_info[@]}") || true)
[ -z "$unexplained" ] || fail "lintian information tags not explained in this check: $unexplained"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
build=$(pwd)
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/zendaly-cli" count 2009-02-01 2009-02-28 --weekdays sat,sun --holidays)" = 19 ] || fail "zendaly-cli does not count"
# The PDF through the helper in libexec, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zendaly-cli" calendar 2027 --pdf "$root/year.pdf" && [ -s "$root/year.pdf" ] \
  || fail "zendaly-cli calendar --pdf does not write the PDF through zendaly-calendar-pdf"

# The desktop's own validators.
desktop-file-validate "$root/usr/share/applications/zendaly.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.zendaly.Zendaly.metainfo.xml" > "$build/appstream.log" \
  || { cat "$build/appstream.log" >&2; fail "AppStream metainfo not valid"; }
for page in zendaly zendaly-cli; do
  # Every groff warning, the line breaks too: the Japanese text carries its
  # break points (\:) after its commas and full stops. The second form is the
  # one lintian and man-db use.
  warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page $page(1): $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
               "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page(1) as man shows it: $warnings"
done
for program in zendaly zendaly-cli; do
  [ "$("$root/usr/bin/$program" --version)" = "$program $(dpkg-deb -f "$deb" Version)" ] || fail "$program --version"
done

# The file types resolve inside the root: records by their bytes 4-7 whatever
# the name, text by the .khg name; the desktop entry takes both.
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

# The installed completion offers the commands.
completion=$(bash -c 'source "$1"; COMP_WORDS=(zendaly-cli co); COMP_CWORD=1; _zendaly_cli; echo "${COMPREPLY[*]}"' _ \
  "$root/usr/share/bash-completion/completions/zendaly-cli")
[ "$completion" = "count convert" ] || fail "bash completion offered '$completion'"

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

echo "package $deb: $(stat -c %s "$deb") bytes, $(grep -c '^-' <<<"$contents") files; starts, opens a file, types resolve"
