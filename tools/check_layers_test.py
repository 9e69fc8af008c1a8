#!/usr/bin/env python3
"""The header check of tools/check_layers.py still catches a header that
misses an include, in a build whose sources get a precompiled header set and
compile in unity batches; the include check keeps the commands on top.

Usage: tools/check_layers_test.py BUILD_DIR
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

BUILD_DIR = None


class HeaderCheck(unittest.TestCase):
    def setUp(self):
        self.flags = check_layers.library_flags(BUILD_DIR)
        self.assertIn(("platform", False), self.flags)
        self.assertIn(("foundation", True), self.flags)

    def test_every_library_has_flags_from_its_sources_or_batches(self):
        for owner in [("commands", True), ("models/neural", False), ("models/neural", True), ("shell", True)]:
            with self.subTest(owner=owner):
                self.assertIn(owner, self.flags)

    def test_no_library_flags_keep_the_precompiled_set(self):
        for owner, (_, args) in self.flags.items():
            with self.subTest(owner=owner):
                self.assertNotIn("-include", args)
                self.assertFalse(any("cmake_pch" in a for a in args), args)

    def test_a_header_missing_an_include_fails_and_a_whole_one_passes(self):
        cases = [
            # (library, header text, compiles alone)
            (("platform", False), "#pragma once\ninline std::string Probe() { return {}; }\n", False),
            (("platform", False), "#pragma once\n#include <string>\ninline std::string Probe() { return {}; }\n",
             True),
            (("foundation", True), "#pragma once\ninline QWidget* Probe() { return nullptr; }\n", False),
            (("foundation", True), "#pragma once\n#include <QWidget>\ninline QWidget* Probe() { return nullptr; }\n",
             True),
        ]
        for owner, text, whole in cases:
            with self.subTest(owner=owner, text=text), tempfile.TemporaryDirectory() as tmp:
                header = os.path.join(tmp, "probe.h")
                with open(header, "w") as f:
                    f.write(text)
                directory, args = self.flags[owner]
                message = check_layers.header_compile_message(header, tmp, directory, args)
                if whole:
                    self.assertIsNone(message)
                else:
                    self.assertIsNotNone(message)


class IncludeCheck(unittest.TestCase):
    def test_only_the_commands_layer_includes_the_commands(self):
        text = '#include "commands/main_window_commands.h"\n'
        cases = [
            # (top, file, may include the commands)
            ("src", "shell/ui/main_window.cpp", False),
            ("src", "analysis/ui/upcoming/upcoming_window.cpp", False),
            ("src", "astrology/ui/natal_window.cpp", False),
            ("tests", "shell/ui/main_window_test.cpp", False),
            ("src", "commands/tool_window_commands.cpp", True),
            ("tests", "commands/astrology_windows_test.cpp", True),
        ]
        for top, rel, allowed in cases:
            with self.subTest(file=rel):
                findings = check_layers.file_include_findings(top, rel, text)
                self.assertEqual(findings == [], allowed, findings)

    def test_the_commands_include_every_subsystem_window(self):
        text = '#include "astrology/ui/natal_window.h"\n#include "shell/ui/main_window.h"\n'
        self.assertEqual(check_layers.file_include_findings("src", "commands/x.cpp", text), [])


if __name__ == "__main__":
    BUILD_DIR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
