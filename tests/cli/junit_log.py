#!/usr/bin/python3
"""Reads the checker's JUnit XML with Python's own XML parser and writes what a CI system shows
of it, one line each, every character beyond ASCII escaped:

    /usr/bin/python3 junit_log.py FILE

    testsuites ATTRIBUTES PROPERTIES
    testsuite ATTRIBUTES
    testcase ATTRIBUTES failure|error ATTRIBUTES TEXT

The counts of each suite must be those of its cases, or the status is 1.
"""

import json
import sys
import xml.etree.ElementTree as ElementTree


def shown(value):
    return json.dumps(value, ensure_ascii=True, sort_keys=True)


def main():
    root = ElementTree.parse(sys.argv[1]).getroot()
    if root.tag != "testsuites":
        sys.exit("the root is no testsuites element")
    properties = {p.get("name"): p.get("value") for p in root.iterfind("properties/property")}
    print("testsuites", shown(root.attrib), shown(properties))
    for suite in root.iterfind("testsuite"):
        print("testsuite", shown(suite.attrib))
        cases = suite.findall("testcase")
        failures = sum(1 for case in cases if case.find("failure") is not None)
        errors = sum(1 for case in cases if case.find("error") is not None)
        if (int(suite.get("tests")), int(suite.get("failures")), int(suite.get("errors"))) != \
                (len(cases), failures, errors):
            sys.exit("a suite's counts are not those of its cases")
        for case in cases:
            outcome = case.find("failure")
            if outcome is None:
                outcome = case.find("error")
            print("testcase", shown(case.attrib), outcome.tag, shown(outcome.attrib),
                  shown(outcome.text))


if __name__ == "__main__":
    main()
