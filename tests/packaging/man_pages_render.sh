#!/bin/sh
# Every manual page, English and Japanese, as man shows it under a plain C
# locale (an ASCII terminal) and under C.UTF-8: troff must not warn, the
# English pages must read in plain ASCII under C and keep their Japanese
# words under UTF-8.
# Usage: man_pages_render.sh MAN_SOURCE_FOLDER
set -u
folder=$1
command -v man >/dev/null || { echo "man (man-db) is needed" >&2; exit 1; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for page in "$folder"/*.1 "$folder"/ja/*.1; do
    for locale in C C.UTF-8; do
        out=$(mktemp) err=$(mktemp)
        LANG=$locale LC_ALL=$locale MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$page" >"$out" 2>"$err"
        status=$?
        [ $status -eq 0 ] || fail "$page under $locale: man ended with $status"
        [ -s "$err" ] && fail "$page under $locale: $(head -3 "$err")"
        [ -s "$out" ] || fail "$page under $locale: nothing shown"
        case "$page" in
        */ja/*) ;;
        *)
            if [ "$locale" = C ]; then
                LC_ALL=C grep -q '[^[:print:][:space:]]' "$out" && fail "$page under C: bytes outside ASCII"
            else
                grep -q 'ゼンダリ' "$out" || fail "$page under C.UTF-8: the Japanese words are gone"
            fi
            ;;
        esac
        rm -f "$out" "$err"
    done
done
[ $failures -eq 0 ] && echo "every manual page renders cleanly"
[ $failures -eq 0 ]
