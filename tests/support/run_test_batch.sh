#!/usr/bin/env bash
# Runs one batch of a test program (the shard GTEST_SHARD_INDEX of
# GTEST_TOTAL_SHARDS) and ends with its exit code, or with 77 when every
# test of it passed but one skipped: ctest then shows the batch as skipped.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [[ $rc -eq 0 ]] && grep -q '^\[  SKIPPED \]' "$log"; then exit 77; fi
exit "$rc"
