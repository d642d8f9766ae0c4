#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its contents and
# dependencies, unpacks it into a throw-away root and starts its programs there.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
cd "$build"
rm -f zendaly_*.deb
cpack -G DEB > cpack.log
deb=$(ls zendaly_*.deb)

fail() { echo "package check: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zendaly ./usr/bin/zendaly-cli ./usr/lib/zendaly/zendaly ./usr/lib/zendaly/zendaly.chm \
            ./usr/lib/zendaly/help/index.html ./usr/share/applications/zendaly.desktop \
            ./usr/share/icons/hicolor/scalable/apps/zendaly.svg ./usr/share/icons/hicolor/48x48/apps/zendaly.png; do
  grep -q " $path" <<<"$contents" || fail "missing $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q xdg-utils <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks xdg-utils"
grep -q '^Categories=Office;Utility;' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zendaly.desktop) \
  || fail "desktop entry without its categories"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/zendaly-cli" count 2009-02-01 2009-02-28 --weekdays sat,sun --holidays)" = 19 ] || fail "zendaly-cli does not count"
# The menu entry's command starts the program, which keeps running until closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/zendaly" || status=$?
[ "$status" = 124 ] || fail "zendaly did not stay up (exit $status)"
echo "package $deb: $(stat -c %s "$deb") bytes, $(grep -c '^-' <<<"$contents") files; starts"
