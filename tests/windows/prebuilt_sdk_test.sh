#!/usr/bin/env bash
# scripts/windows/build-sdk.sh with a prebuilt SDK: small stand-in archives,
# each in a folder of its own with its SHA256SUMS, unpacked into a
# temporary cache.
set -u
scripts="${1:?usage: prebuilt_sdk_test.sh SCRIPTS_WINDOWS_FOLDER}"
unset ZENDALY_WINDOWS_SDK ZENDALY_WINDOWS_SDK_PREBUILT
source "$scripts/sdk-env.sh"
key=$ZENDALY_WINDOWS_SDK_KEY
unset ZENDALY_WINDOWS_SDK  # set by sdk-env.sh from the default cache
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# pack FOLDER NAME [TOP]: an SDK built in /elsewhere, packed as FOLDER/NAME
# under the top folder TOP (the key by default), with its checksum.
pack() {
  local folder=$1 name=$2 top=${3:-$key} src="$work/src-$RANDOM"
  mkdir -p "$src/$top/lib/pkgconfig" "$src/$top/lib/cmake" "$folder"
  printf 'prefix=/elsewhere/%s\nlibdir=${prefix}/lib\n' "$key" >"$src/$top/lib/pkgconfig/libical.pc"
  printf 'set(_IMPORT_PREFIX "/elsewhere/%s")\n' "$key" >"$src/$top/lib/cmake/Targets.cmake"
  echo "qtbase test" >"$src/$top/.complete"
  tar -C "$src" -cJf "$folder/$name" "$top"
  (cd "$folder" && sha256sum "$name" >>SHA256SUMS)
}
# run CASE EXPECTED-STATUS ARGS...: the script into a fresh cache.
run() {
  local case=$1 expected=$2
  shift 2
  cache="$work/cache-$case"
  ZENDALY_WINDOWS_SDK_ROOT="$cache" bash "$scripts/build-sdk.sh" "$@" >"$work/$case.out" 2>&1
  local status=$?
  [ "$status" = "$expected" ] || { fail "$case: status $status, expected $expected"; cat "$work/$case.out"; }
  sdk="$cache/$key"
}
no_sdk() {
  [ ! -e "$sdk" ] || fail "$1: an SDK folder was left in the cache"
  ! ls -d "$cache"/.unpack.* >/dev/null 2>&1 || fail "$1: a half-unpacked folder was left in the cache"
}

pack "$work/good" "$key.tar.xz"
pack "$work/good" "other-r0.tar.xz" other-r0
run folder 0 --prebuilt "$work/good" --prebuilt-only
[ -f "$sdk/.complete" ] || fail "folder: no complete SDK unpacked"
grep -qx "prefix=$sdk" "$sdk/lib/pkgconfig/libical.pc" || fail "folder: pkg-config file not moved to $sdk"
grep -qF "\"$sdk\"" "$sdk/lib/cmake/Targets.cmake" || fail "folder: CMake file not moved to $sdk"
ZENDALY_WINDOWS_SDK_ROOT="$cache" bash "$scripts/build-sdk.sh" --prebuilt "$work/nowhere" --prebuilt-only |
  grep -q "Windows SDK present" || fail "an SDK in the cache is not taken as it is"

ZENDALY_WINDOWS_SDK_PREBUILT="$work/good/$key.tar.xz" run variable 0 --prebuilt-only
[ -f "$sdk/.complete" ] || fail "variable naming the archive: no SDK unpacked"

# Another recipe's archive is never taken for this one.
mkdir -p "$work/other" && mv "$work/good/other-r0.tar.xz" "$work/other/" && grep other "$work/good/SHA256SUMS" >"$work/other/SHA256SUMS"
run other-folder 3 --prebuilt "$work/other" --prebuilt-only
no_sdk other-folder
grep -q "no prebuilt Windows SDK $key.tar.xz" "$work/other-folder.out" || fail "other recipe: not said"
run other-file 3 --prebuilt "$work/other/other-r0.tar.xz" --prebuilt-only
no_sdk other-file

# A damaged archive, a missing checksum, an entry outside the key's folder,
# an unfinished SDK: refused, nothing left.
pack "$work/damaged" "$key.tar.xz"
printf 'x' >>"$work/damaged/$key.tar.xz"
run damaged 1 --prebuilt "$work/damaged"
no_sdk damaged
grep -q "does not match" "$work/damaged.out" || fail "damaged: not said"

pack "$work/unlisted" "$key.tar.xz"
: >"$work/unlisted/SHA256SUMS"
run unlisted 1 --prebuilt "$work/unlisted"
no_sdk unlisted

mkdir -p "$work/outside/src/$key" "$work/outside/src/evil" && echo x >"$work/outside/src/evil/f" && touch "$work/outside/src/$key/.complete"
tar -C "$work/outside/src" -cJf "$work/outside/$key.tar.xz" "$key" evil
(cd "$work/outside" && sha256sum "$key.tar.xz" >SHA256SUMS)
run outside 1 --prebuilt "$work/outside"
no_sdk outside
[ ! -e "$cache/evil" ] || fail "outside: a file was unpacked outside the SDK folder"

mkdir -p "$work/unfinished/src/$key/lib"
tar -C "$work/unfinished/src" -cJf "$work/unfinished/$key.tar.xz" "$key"
(cd "$work/unfinished" && sha256sum "$key.tar.xz" >SHA256SUMS)
run unfinished 1 --prebuilt "$work/unfinished"
no_sdk unfinished

exit $((failures > 0))
