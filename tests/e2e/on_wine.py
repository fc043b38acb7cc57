#!/usr/bin/python3
"""Runs an end-to-end test of the launcher on Windows, under Wine and openbox:

    on_wine.py SCRIPT.py --bin-dir build-windows/bin --wine-prefix PREFIX

SCRIPT's test(session) runs unchanged: session.start() then starts pomeral.exe through wine.
"""
import importlib
import os
import sys

from harness import run

if __name__ == "__main__":
    script = sys.argv.pop(1)
    sys.path.insert(0, os.path.dirname(os.path.abspath(script)))
    module = importlib.import_module(os.path.splitext(os.path.basename(script))[0])
    run(module.test, window_manager=True, wine=True)
