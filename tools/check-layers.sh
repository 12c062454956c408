#!/usr/bin/env bash
# Fails on an include that goes up the layers. Between layers: platform < backbone < game < app
# (platform knows none of the others, backbone neither game nor app, game not app), and no
# shipped layer includes tests/. Inside platform/ by the folder order
#   core < json, time, random < reflect < assets < scene
#        < scene_data and the services < platform's own files < the output libraries
#        (render_gl, audio_al).
# Usage: tools/check-layers.sh [root]   (default: the repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

folders=()
for layer in platform backbone game app; do
    [[ -d $layer ]] && folders+=("$layer")
done
[[ ${#folders[@]} -gt 0 ]] || { echo "check-layers: no platform/, backbone/, game/ or app/ under $root" >&2; exit 2; }

# Both include forms: a project header reached with <...> is still a project header.
# (grep exits 1 when nothing matches, which is fine.)
{ grep -rnE --include='*.hpp' --include='*.cpp' --include='*.h' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](platform|backbone|game|app|tests)/' "${folders[@]}" || [[ $? == 1 ]]; } |
awk '
function layer(path) {
    if (path ~ /^platform\//) return 0
    if (path ~ /^backbone\//) return 1
    if (path ~ /^game\//) return 2
    if (path ~ /^app\//) return 3
    return 4                                                # tests/
}
function rank(path,    rest, folder) {
    if (path ~ /^platform\/(render_gl|audio_al)\//) return 7   # the output libraries
    rest = substr(path, length("platform/") + 1)
    if (index(rest, "/") == 0) return 6                     # platform/register_types.*
    folder = substr(rest, 1, index(rest, "/") - 1)
    if (folder == "core") return 0
    if (folder == "json" || folder == "time" || folder == "random") return 1
    if (folder == "reflect") return 2
    if (folder == "assets") return 3
    if (folder == "scene") return 4
    if (folder ~ /^(scene_data|tween|async|physics|ui|input|animation|particles|audio|render|localization)$/) return 5
    return -1
}
{
    file = $0; sub(/:.*/, "", file)
    line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number)
    target = line; sub(/^[^:]*:[^"<]*["<]/, "", target); sub(/[">].*/, "", target)
    where = file ":" number
    name = file; sub(/\/.*/, "", name)
    if (layer(target) > layer(file)) { print where ": " name " includes " target; bad = 1; next }
    if (file ~ /^platform\// && target ~ /^platform\//) {
        from = rank(file); to = rank(target)
        if (from < 0) { print where ": " file " is in a platform folder with no place in the order"; bad = 1; next }
        if (to < 0) { print where ": " target " is in a platform folder with no place in the order"; bad = 1; next }
        if (to > from) { print where ": upward include of " target; bad = 1 }
    }
}
END { exit bad }
' || { echo "check-layers: includes against the layer order (see above)" >&2; exit 1; }
