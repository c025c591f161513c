#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# scripts/spdx.sh on a small repository of its own: check names exactly the
# source files without the licence line; add gives each one the line once,
# after a script's "#!" line, which stays first, so the script still runs;
# then check passes, and a second add changes nothing.
set -euo pipefail
spdx="$(cd "$(dirname "$0")/../.." && pwd)/scripts/spdx.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q .
mkdir -p src tools .ci
printf '#pragma once\n' >src/A.h
printf '// SPDX-License-Identifier: Apache-2.0\nint b;\n' >src/B.cpp
printf 'CREATE TABLE t (x INTEGER);\n' >src/001_t.sql
printf 'project(x)\n' >CMakeLists.txt
printf '#!/usr/bin/env bash\necho ran\n' >tools/run.sh
printf '#!/bin/sh\necho ran\n' >.ci/run
chmod +x tools/run.sh .ci/run
printf '# Notes\n' >README.md
printf '#!data that only looks like a script\n' >tools/sample
git add -A

failed=0
expect() { [ "$2" = "$3" ] || { echo "FAILED: $1: got [$2], wanted [$3]" >&2; failed=1; }; }

listed=$(bash "$spdx" check . 2>/dev/null | sort | tr '\n' ' ') && code=0 || code=$?
expect "check's exit code before add" "$code" 1
expect "what check lists" "$listed" ".ci/run CMakeLists.txt src/001_t.sql src/A.h tools/run.sh "

bash "$spdx" add .
expect "the header" "$(cat src/A.h)" $'// SPDX-License-Identifier: Apache-2.0\n#pragma once'
expect "the SQL" "$(head -n 1 src/001_t.sql)" "-- SPDX-License-Identifier: Apache-2.0"
expect "the CMake file" "$(head -n 1 CMakeLists.txt)" "# SPDX-License-Identifier: Apache-2.0"
expect "the script" "$(cat tools/run.sh)" \
  $'#!/usr/bin/env bash\n# SPDX-License-Identifier: Apache-2.0\necho ran'
expect "the script's run" "$(./tools/run.sh)" ran
expect "the CI script's run" "$(./.ci/run)" ran
expect "what already had the line" "$(cat src/B.cpp)" $'// SPDX-License-Identifier: Apache-2.0\nint b;'
expect "no source file" "$(cat README.md tools/sample)" $'# Notes\n#!data that only looks like a script'

bash "$spdx" check . && code=0 || code=$?
expect "check's exit code after add" "$code" 0
before=$(git diff --no-color | sha256sum)
bash "$spdx" add .
expect "a second add" "$(git diff --no-color | sha256sum)" "$before"
exit "$failed"
