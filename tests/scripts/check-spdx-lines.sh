#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every source file of this repository carries its licence line. The files
# are those git tracks, so the check needs the checkout's git; where git will
# not read it (an export without .git, a checkout of another account that git
# does not trust) the test is skipped and says why.
set -euo pipefail
source_dir=$1
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: git does not read $source_dir as a checkout, so its tracked files are unknown" >&2
  exit 77
fi
exec bash "$source_dir/scripts/spdx.sh" check "$source_dir"
