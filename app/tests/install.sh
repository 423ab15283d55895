#!/bin/sh
# Installs the build into a fresh prefix and plays the installed game from there: the
# executable, the content, the desktop entry and the icon are in place, and the game reads the
# installed content (a broken first scene there stops it, although the source tree's is fine).
set -u
build="$1"
prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }
for f in bin/comfort-station share/comfort-station/content/scenes/Bootstrap.scene.json \
         share/applications/comfort-station.desktop share/icons/hicolor/128x128/apps/comfort-station.png; do
    [ -s "$prefix/$f" ] || { echo "missing $f"; exit 1; }
done
grep -q '^Exec=comfort-station$' "$prefix/share/applications/comfort-station.desktop" || { echo "bad desktop entry"; exit 1; }
cd /
summary=$("$prefix/bin/comfort-station" --headless --seconds 1 --summary --data-dir "$prefix/data" 2>/dev/null) \
    || { echo "the installed game failed"; exit 1; }
echo "$summary" | grep -q '"activeScene":"Level1"' || { echo "unexpected summary: $summary"; exit 1; }
echo '{' > "$prefix/share/comfort-station/content/scenes/Bootstrap.scene.json"
"$prefix/bin/comfort-station" --headless --seconds 1 --data-dir "$prefix/data" >/dev/null 2>&1
rc=$?
[ "$rc" = 2 ] || { echo "the installed game did not read its installed content (exit $rc)"; exit 1; }
