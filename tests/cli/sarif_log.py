#!/usr/bin/python3
"""Reads the checker's SARIF log with Python's own JSON parser, checks it against the SARIF 2.1.0
schema (tests/data/sarif-schema-2.1.0.json, OASIS's, with Debian's python3-jsonschema), and writes
what a viewer shows of it, one line each, every character beyond ASCII escaped:

    /usr/bin/python3 sarif_log.py SCHEMA FILE

    rule ID NAME
    result RULE LEVEL URI:LINE:COLUMN MESSAGE PROPERTIES
    invocation SUCCESSFUL NOTIFICATIONS
    counts PROPERTIES

Status 3 when jsonschema is missing, 1 when the log is no valid SARIF.
"""

import json
import sys

try:
    import jsonschema
except ImportError:
    sys.exit(3)


def shown(value):
    return json.dumps(value, ensure_ascii=True, sort_keys=True)


def main():
    with open(sys.argv[1], encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    with open(sys.argv[2], "rb") as log_file:
        log = json.loads(log_file.read().decode("utf-8"))
    jsonschema.Draft4Validator.check_schema(schema)
    errors = sorted(jsonschema.Draft4Validator(schema).iter_errors(log), key=str)
    if errors:
        sys.exit("not valid SARIF 2.1.0: " + "; ".join(e.message for e in errors))
    if log["version"] != "2.1.0" or len(log["runs"]) != 1:
        sys.exit("not one run of SARIF 2.1.0")
    run = log["runs"][0]
    rules = run["tool"]["driver"]["rules"]
    for rule in rules:
        print("rule", rule["id"], rule["name"])
    for result in run["results"]:
        if rules[result["ruleIndex"]]["id"] != result["ruleId"]:
            sys.exit("ruleIndex names another rule than ruleId")
        location = result["locations"][0]["physicalLocation"]
        region = location["region"]
        print("result", result["ruleId"], result["level"],
              f'{location["artifactLocation"]["uri"]}:{region["startLine"]}:{region["startColumn"]}',
              shown(result["message"]["text"]), shown(result["properties"]))
    for invocation in run["invocations"]:
        print("invocation", invocation["executionSuccessful"],
              shown([n["message"]["text"] for n in invocation.get("toolExecutionNotifications", [])]))
    print("counts", shown(run.get("properties")))


if __name__ == "__main__":
    main()
