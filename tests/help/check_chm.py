#!/usr/bin/python3
"""Decodes a built zendaly.chm as a CHM viewer does and checks that it reads
in Japanese: the language the file declares, its title, the contents and
every page, in the code page of that language, against the help sources."""
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

CODE_PAGES = {0x0411: "cp932"}


def system_entries(data):
    """The #SYSTEM file: a version, then entries of code, length, bytes."""
    entries, at = {}, 4
    while at + 4 <= len(data):
        code, length = struct.unpack_from("<HH", data, at)
        entries[code] = data[at + 4:at + 4 + length]
        at += 4 + length
    return entries


def topics(hhc_text):
    return re.findall(r'<param name="Name" value="([^"]*)"><param name="Local" value="([^"]*)"', hhc_text)


def heading(html_text):
    return re.search(r"<h1>([^<]*)</h1>", html_text).group(1)


def decode(data, code_page, what, failures):
    try:
        return data.decode(code_page)
    except UnicodeDecodeError as error:
        failures.append(f"{what} is not in {code_page}: {error}")
        return data.decode(code_page, errors="replace")


def main(chm, sources):
    sources = pathlib.Path(sources)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / "out"
        subprocess.run(["extract_chmLib", chm, str(out)], check=True, stdout=subprocess.DEVNULL)
        system = system_entries((out / "#SYSTEM").read_bytes())
        lcid = struct.unpack_from("<I", system[4])[0]
        if lcid not in CODE_PAGES:
            sys.exit(f"the file declares language {lcid:#x}, not Japanese")
        code_page = CODE_PAGES[lcid]
        title = decode(system[3].rstrip(b"\0"), code_page, "the title", failures)
        if title != "ゼンダリ ヘルプ":
            failures.append(f"title reads {title!r}")

        expected = topics((sources / "zendaly.hhc").read_text("utf-8"))
        found = topics(decode((out / "zendaly.hhc").read_bytes(), code_page, "the contents", failures))
        if found != expected or len(found) != 11:
            failures.append(f"contents read {found}, not {expected}")
        for name, page in expected:
            text = decode((out / page).read_bytes(), code_page, page, failures)
            want = heading((sources / page).read_text("utf-8"))
            if heading(text) != want:
                failures.append(f"{page} is headed {heading(text)!r}, not {want!r}")
            if 'charset="shift_jis"' not in text:
                failures.append(f"{page} does not say it is in Shift_JIS")
            if name not in text and page != "index.html":
                failures.append(f"{page} does not hold its title {name!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{len(expected)} pages in code page {code_page}, contents and headings in Japanese")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
