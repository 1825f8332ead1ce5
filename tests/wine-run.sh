#!/bin/sh
# Runs a Windows program under Wine in the tests' own prefix:
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
prefix=$1 program=$2
shift 2
WINEPREFIX="$prefix" WINEDEBUG=-all exec wine "$program" "$@"
