#!/usr/bin/python3
"""Reads the checker's JSON Lines output with Python's own JSON parser and writes each object
back, as Python sees it, with every character beyond ASCII escaped:

    /usr/bin/python3 json_lines.py FILE

Each line of FILE must be one JSON object. Every field NAME_hex must hold, in hexadecimal, the bytes
that NAME shows with U+FFFD for each byte that is no part of a well-formed UTF-8 sequence. A line
that breaks either rule ends the script with status 1.
"""

import json
import sys


def with_replacements(data):
    """The text of data, each byte that is no part of a well-formed UTF-8 sequence as U+FFFD."""
    text = []
    at = 0
    while at < len(data):
        for length in (4, 3, 2, 1):
            try:
                text.append(data[at:at + length].decode("utf-8"))
                at += length
                break
            except UnicodeDecodeError:
                continue
        else:
            text.append("\ufffd")
            at += 1
    return "".join(text)


def main():
    with open(sys.argv[1], "rb") as lines:
        for number, line in enumerate(lines, 1):
            record = json.loads(line)
            if not isinstance(record, dict):
                sys.exit(f"line {number}: not an object")
            for name, value in record.items():
                if name.endswith("_hex"):
                    shown = record.get(name[:-4])
                    if shown != with_replacements(bytes.fromhex(value)):
                        sys.exit(f"line {number}: {name} does not give {name[:-4]}")
            print(json.dumps(record, ensure_ascii=True))


if __name__ == "__main__":
    main()
