#!/usr/bin/python3
"""scripts/ctest-once-more on a project of stand-in tests, each of which passes when it runs a second time: only
the failures without a verdict of their own may get that second run."""

import os
import re
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "ctest-once-more")
REPORT = "echo '[ RUN      ] {0}'; echo '[       OK ] {0} (1 ms)'; echo '[  PASSED  ] 1 test.'"
# How each stand-in behaves on its first run.
FIRST_RUNS = {
    "Wine.Code53": "exit 53",
    "Wine.LoaderOnly": "echo 'wine: could not load kernel32.dll, status c0000135'; exit 1",
    "Wine.ReportedThenHeld": REPORT + "; sleep 20",
    "Wine.TypedReportedThenHeld<Int>": "echo 'Note: Google Test filter = Typed/0.Held'; " + REPORT.format("Typed/0.Held")
                                       + "; sleep 20",
    "Own.AssertionFailed": "echo '[ RUN      ] {0}'; echo 'x_test.cpp:3: Failure'; echo '[  FAILED  ] {0} (1 ms)'; exit 1",
    "Own.HungBeforeReport": "echo '[ RUN      ] {0}'; sleep 20",
    "Own.SilentHang": "sleep 20",
    "Own.CrashReportedByWine": "echo 'wine: Unhandled page fault on read access to 0000000000000000'; exit 1",
    "Own.ReportedThenCrashed": REPORT + "; exit 3",
    "Own.OtherTestReported": REPORT.format("Wine.Code53") + "; sleep 20",
    "Fine.Passes": REPORT,
    "Off.Disabled": "exit 1",
    "Off.Skipped": "exit 77",
}
# Neither counts as failed, though ctest lists both among the tests that did not run.
PROPERTIES = {"Off.Disabled": "DISABLED ON", "Off.Skipped": "SKIP_RETURN_CODE 77"}


def project(folder, names):
    with open(os.path.join(folder, "CMakeLists.txt"), "w") as lists:
        lists.write("cmake_minimum_required(VERSION 3.25)\nproject(stand_ins NONE)\nenable_testing()\n")
        for name in names:
            first = FIRST_RUNS[name].format(name).replace('"', '\\"')
            again = REPORT.format(name)
            command = f"if [ -e '{name}.ran' ]; then {again}; exit 0; fi; touch '{name}.ran'; {first}"
            lists.write(f'add_test(NAME {name} COMMAND sh -c "{command}")\n')
            lists.write(f"set_tests_properties({name} PROPERTIES TIMEOUT 2 {PROPERTIES.get(name, '')})\n")
    build = os.path.join(folder, "build")
    subprocess.run(["cmake", "-S", folder, "-B", build], check=True, capture_output=True)
    return build


class CtestOnceMoreTest(unittest.TestCase):
    def run_script(self, names):
        with tempfile.TemporaryDirectory() as folder:
            build = project(folder, names)
            run = subprocess.run([SCRIPT, build, "--parallel", "8", "--output-on-failure"], capture_output=True,
                                 text=True)
        lines = run.stdout.splitlines()
        reruns = sorted(re.match(r"Run again: (\S+), since", line)[1] for line in lines if line.startswith("Run again"))
        closing = [line for line in lines if re.match(r"\d+% tests passed", line)]
        listed = lines[lines.index("The following tests FAILED:"):] if "The following tests FAILED:" in lines else []
        failed = sorted(re.match(r"\t *\d+ - (\S+) ", line)[1] for line in listed if re.match(r"\t *\d+ - ", line))
        return run, lines, reruns, closing, failed

    def test_only_the_failures_without_a_verdict_run_again(self):
        run, lines, reruns, closing, failed = self.run_script(list(FIRST_RUNS))
        wine = sorted(name for name in FIRST_RUNS if name.startswith("Wine."))
        own = sorted(name for name in FIRST_RUNS if name.startswith("Own."))
        self.assertEqual(reruns, wine)
        self.assertEqual(failed, own)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("4 Windows tests were run again: 2 since the program did not start: it wrote nothing of its "
                      "own; 2 since it reported its result, then was not seen to end.", lines)
        self.assertEqual(closing, [f"50% tests passed, {len(own)} tests failed out of {len(FIRST_RUNS) - 1}"])
        self.assertEqual(lines[lines.index("The following tests did not run:") + 1:][:2],
                         ["\t 12 - Off.Disabled (Disabled)", "\t 13 - Off.Skipped (Skipped)"])
        self.assertIn("Errors while running CTest", run.stderr)

    def test_a_run_whose_reruns_pass_passes(self):
        run, lines, reruns, closing, failed = self.run_script(
            ["Wine.Code53", "Wine.ReportedThenHeld", "Fine.Passes", "Off.Disabled", "Off.Skipped"])
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertEqual(reruns, ["Wine.Code53", "Wine.ReportedThenHeld"])
        self.assertEqual((closing, failed), (["100% tests passed, 0 tests failed out of 4"], []))
        self.assertNotIn("FAILED", run.stdout[run.stdout.index(closing[0]):])
        self.assertNotIn("Errors while running CTest", run.stderr)

    def test_a_clean_run_says_none_ran_again_and_ends_with_ctest_own_lines(self):
        run, lines, reruns, closing, failed = self.run_script(["Fine.Passes"])
        self.assertEqual(run.returncode, 0)
        self.assertEqual(reruns, [])
        self.assertLess(lines.index("0 Windows tests were run again."), lines.index(closing[0]))
        self.assertEqual(closing, ["100% tests passed, 0 tests failed out of 1"])
        self.assertTrue(lines[-1].startswith("Total Test time (real) ="))


if __name__ == "__main__":
    unittest.main()
