# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that build or run tests side by side: the number of
# jobs is NIVLO_JOBS when it is set, else one a core.
if [ -z "${NIVLO_JOBS:-}" ]; then
  nivlo_jobs=$(nproc)
elif [[ "$NIVLO_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  nivlo_jobs=$NIVLO_JOBS
else
  echo "NIVLO_JOBS must be a whole number of jobs above 0, not '$NIVLO_JOBS'" >&2
  exit 2
fi
