#!/usr/bin/env bash
# The sample game client. It arrives with the client work; until then this says so.
set -euo pipefail
echo "The sample client is not built yet; run scripts/run-tests.sh for the test suite."
