#!/usr/bin/env bash
# The bash completion of zendaly-cli: what it offers for a line typed so far.
set -u
source "${1:?usage: completion_test.sh COMPLETION_FILE}"
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
touch holidays.csv dates.txt mine.khl mine.khg notes.md
mkdir folder

failures=0
# offered LINE EXPECTED: the words offered for the last word of LINE (a
# trailing space starts an empty word), sorted, against EXPECTED.
offered() {
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zendaly_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ')
    if [[ $got != "$expected" ]]; then
        echo "'$line': offered '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

offered "zendaly-cli co" "convert count"
offered "zendaly-cli count 2027-04-01 2028-03-31 --holidays-file " "folder holidays.csv"
offered "zendaly-cli holidays 2027 --holidays-file h" "holidays.csv"
offered "zendaly-cli convert --" "--help"
offered "zendaly-cli convert mine.kh" "mine.khg mine.khl"
offered "zendaly-cli count a b --weekdays sat," "sat,fri sat,mon sat,sun sat,thu sat,tue sat,wed"
offered "zendaly-cli count a b --weekdays sat,sun,m" "sat,sun,mon"
offered "zendaly-cli count a b --weekdays 1,7," "1,7,2 1,7,3 1,7,4 1,7,5 1,7,6"
offered "zendaly-cli count a b --weekdays s" "sat sat,sun sun"
offered "zendaly-cli count a b --weekdays = sat," "sat,fri sat,mon sat,sun sat,thu sat,tue sat,wed"
offered "zendaly-cli show --" "--era --help"
offered "zendaly-cli holidays 2027 --encoding " "shift_jis utf-8 utf-8-bom"
offered "zendaly-cli date 2027-01-01 3 --enc" "--encoding"
offered "zendaly-cli count a b --time-zone Asia/Tok" "Asia/Tokyo"

[ "$failures" = 0 ] || { echo "$failures completion(s) wrong"; exit 1; }
