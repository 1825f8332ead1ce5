#!/bin/sh
# Runs a Windows program under Wine in the tests' own prefix: wine-run.sh PREFIX PROGRAM.
WINEPREFIX="$1" WINEDEBUG=-all exec wine "$2"
