#!/usr/bin/env bash
# Trims ICU's data file (icudtNNl.dat, 31 MB) to what the program uses: the
# Japanese and English locales (the Japanese calendar's eras, dates), the
# normalisation tables (NFKC), the Shift_JIS converter (windows-31j, for the
# official holiday list) and the data every locale needs (root, supplemental
# data, time zones, break rules). Dropped: the other locales,
# transliteration, character names, confusables and the other converters.
#   trim-icu-data.sh DATA.dat      (in place, once: the original is kept as DATA.dat.orig)
set -euo pipefail
data="$1"
[ -f "$data.orig" ] || cp "$data" "$data.orig"
# icupkg wants the package's own file name, and a list file ending in .txt.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$data")
mkdir -p "$work/in" "$work/out"
cp "$data.orig" "$work/in/$name"
list="$work/drop.txt"
icupkg -l "$work/in/$name" | awk '
  { item = $0; base = item; sub(/^.*\//, "", base) }
  item ~ /^translit\// { print item; next }
  base ~ /^(unames\.icu|confusables\.cfu)$/ { print item; next }
  base ~ /\.cnv$/ && base != "ibm-943_P15A-2003.cnv" { print item; next }
  base ~ /^[a-z][a-z][a-z]?(_[A-Za-z0-9]*)*\.res$/ && base !~ /^(root|ja|en)(_[A-Za-z0-9]*)*\.res$/ { print item; next }
' >"$list"
icupkg -r "$list" "$work/in/$name" "$work/out/$name"
mv -f "$work/out/$name" "$data"
echo "ICU data: $(stat -c %s "$data.orig") -> $(stat -c %s "$data") bytes ($(wc -l <"$list") items dropped)"
