#!/usr/bin/env bash
# Refreshes docs/main-window.png, the README's picture of the main window, from the gallery: the
# main window in English at scale 1.0. Run it when the look changes and commit the picture; the
# gallery test fails while the picture shows an older look.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
dir=build/test
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target quellix_gallery -j "$(nproc)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$dir/bin/quellix_gallery" "$out"
cp "$out/main-default@1.0.png" docs/main-window.png
echo "docs/main-window.png refreshed"
